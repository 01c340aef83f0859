#pragma once
// Small drawing pieces every picture shares: canvases, outlined shapes, stars, colour mixing.

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace torvik::artwork {

// A fully transparent canvas ready for antialiased painting.
QImage newCanvas(int width, int height);

// Starts a painter on `image` with antialiasing on.
void beginAntialiased(QPainter& painter, QImage& image);

// A transparent width × height picture on which `draw(QPainter&)` has painted, antialiased.
template <typename Draw> QImage paintedImage(int width, int height, Draw&& draw) {
    QImage image = newCanvas(width, height);
    QPainter painter;
    beginAntialiased(painter, image);
    draw(painter);
    painter.end();
    return image;
}

// Fills `path` and rings it with an outline of `outlineWidth` outside the shape, so the shape
// reads over any background even when the picture is shown at half size.
void drawOutlined(QPainter& painter, const QPainterPath& path, const QBrush& fill,
                  const QColor& outline, double outlineWidth);

// A soft dark copy of `path` shifted down-right, drawn before the shape for depth.
void drawShadow(QPainter& painter, const QPainterPath& path, double offset, int alpha);

// A star of `points` tips; `rotationDegrees` 0 puts one tip straight up.
QPainterPath starPath(QPointF centre, double outerRadius, double innerRadius, int points,
                      double rotationDegrees = 0.0);

// A heater shield filling `box`: straight sides down to a little under half its height, then
// curving to a point at the bottom centre.
QPainterPath heaterShield(const QRectF& box);

// A four-pointed sparkle with concave sides.
QPainterPath sparklePath(QPointF centre, double radius);

// `from` moved towards `to` by `t` (0..1), alpha included.
QColor mix(const QColor& from, const QColor& to, double t);

// `colour` with its alpha replaced.
QColor withAlpha(const QColor& colour, int alpha);

// A vertical gradient brush from `top` at y = `y0` to `bottom` at y = `y1`.
QBrush verticalGradient(double y0, double y1, const QColor& top, const QColor& bottom);

} // namespace torvik::artwork
