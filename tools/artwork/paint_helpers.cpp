/*
 * Supplies the canvas, path and colour building blocks that the picture code combines. A picture
 * starts with newCanvas and beginAntialiased, then paths made here or by the caller are painted
 * with drawShadow and drawOutlined, in that order. The path functions only build geometry and the
 * colour functions only return values, so nothing is shared between calls except the painter the
 * caller passes in.
 */
#include "paint_helpers.h"

#include <QLinearGradient>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torvik::artwork {

QImage newCanvas(int width, int height) {
    // Colours are stored premultiplied by alpha, which code reading the pixels directly must take
    // into account.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void beginAntialiased(QPainter& painter, QImage& image) {
    // begin() resets the painter's settings, so the hints must be set after it. The image has to
    // outlive the painting, and the caller ends the painter.
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void drawOutlined(QPainter& painter, const QPainterPath& path, const QBrush& fill,
                  const QColor& outline, double outlineWidth) {
    // The pen straddles the edge; the fill then covers its inner half.
    QPen pen(outline, 2.0 * outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.strokePath(path, pen);
    painter.fillPath(path, fill);
}

void drawShadow(QPainter& painter, const QPainterPath& path, double offset, int alpha) {
    const QPainterPath shifted = path.translated(offset, offset);
    const QColor shade(0, 0, 0, alpha);
    // The pen widens the shadow by 1.5 px on each side. With offset 2 it reaches 3.5 px right and
    // down, enough to show beyond an outline of 2.2.
    painter.strokePath(shifted, QPen(shade, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(shifted, shade);
}

QPainterPath starPath(QPointF centre, double outerRadius, double innerRadius, int points,
                      double rotationDegrees) {
    QPainterPath path;
    const int corners = 2 * points;
    for (int i = 0; i < corners; ++i) {
        const double radius = (i % 2 == 0) ? outerRadius : innerRadius;
        // Corners alternate between tip and notch, 180 / points degrees apart: 36 for five points.
        // Subtracting 90 puts the first tip upwards, since y grows downwards.
        const double angle =
            (rotationDegrees - 90.0) * std::numbers::pi / 180.0 + std::numbers::pi * i / points;
        const QPointF corner(centre.x() + radius * std::cos(angle),
                             centre.y() + radius * std::sin(angle));
        if (i == 0) {
            path.moveTo(corner);
        } else {
            path.lineTo(corner);
        }
    }
    path.closeSubpath();
    return path;
}

QPainterPath heaterShield(const QRectF& box) {
    const double left = box.left();
    const double right = box.right();
    const double top = box.top();
    const double w = box.width();
    const double h = box.height();
    QPainterPath shield;
    shield.moveTo(left, top);
    shield.lineTo(right, top);
    shield.lineTo(right, top + 0.46 * h);
    // The first control point lies straight below the side's end, so the side runs into the curve
    // without a kink. The second curve mirrors this one, and closing the path draws the left side.
    shield.cubicTo(right, top + 0.74 * h, left + 0.75 * w, top + 0.9 * h, left + 0.5 * w,
                   box.bottom());
    shield.cubicTo(left + 0.25 * w, top + 0.9 * h, left, top + 0.74 * h, left, top + 0.46 * h);
    shield.closeSubpath();
    return shield;
}

QPainterPath sparklePath(QPointF centre, double radius) {
    const double x = centre.x();
    const double y = centre.y();
    // The control points lie close to the centre and pull the sides inwards; a smaller factor
    // gives thinner arms. For radius 10 the pinch is 1.8 and a side's midpoint lies 3.4 px from
    // the centre on both axes, where a straight side would have 5.
    const double pinch = radius * 0.18;
    QPainterPath path;
    path.moveTo(x, y - radius);
    path.quadTo(x + pinch, y - pinch, x + radius, y);
    path.quadTo(x + pinch, y + pinch, x, y + radius);
    path.quadTo(x - pinch, y + pinch, x - radius, y);
    path.quadTo(x - pinch, y - pinch, x, y - radius);
    path.closeSubpath();
    return path;
}

static int blendChannel(int from, int to, double t) {
    // Rounding avoids a bias towards darker values: 100 to 200 at 0.35 gives 135.
    return static_cast<int>(std::lround(from + (to - from) * t));
}

QColor mix(const QColor& from, const QColor& to, double t) {
    // Clamping keeps the result between the two colours, so each channel stays a valid one.
    t = std::clamp(t, 0.0, 1.0);
    return QColor(blendChannel(from.red(), to.red(), t), blendChannel(from.green(), to.green(), t),
                  blendChannel(from.blue(), to.blue(), t),
                  blendChannel(from.alpha(), to.alpha(), t));
}

QColor withAlpha(const QColor& colour, int alpha) {
    QColor result = colour;
    result.setAlpha(alpha);
    return result;
}

QBrush verticalGradient(double y0, double y1, const QColor& top, const QColor& bottom) {
    // The heights are in the painter's coordinates, and the end colours continue beyond them.
    QLinearGradient gradient(0.0, y0, 0.0, y1);
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(1.0, bottom);
    return QBrush(gradient);
}

} // namespace torvik::artwork
