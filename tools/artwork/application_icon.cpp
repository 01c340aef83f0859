/*
 * Builds the icon as a list of vector shapes on a 256-unit canvas and renders that list in two
 * ways. applicationIcon scales a painter and fills the shapes into an image, while
 * applicationIconSvg writes the same paths, gradients and outlines as text. Both walk the list
 * from back to front, so its order decides what covers what. A change to iconShapes therefore
 * shows in both results, but a change to how a shape is drawn has to be made in both functions.
 */
#include "application_icon.h"

#include "paint_helpers.h"

#include <QTransform>

namespace torvik::artwork {
namespace {

constexpr double kCanvas = 256.0;
const QColor kInk(0x24, 0x16, 0x06);

// One filled shape: a vertical gradient from `top` to `bottom` over the shape's height, ringed
// by an ink outline of `outline` units outside it.
struct IconShape {
    QPainterPath path;
    QColor top;
    QColor bottom;
    // Zero means no outline, and both renderers then skip that step.
    double outline;
};

QPainterPath bladePath() {
    // Upright, point at the top, centred on the origin.
    QPainterPath blade;
    blade.moveTo(0, -96);
    blade.lineTo(9, -80);
    blade.lineTo(9, 58);
    blade.lineTo(-9, 58);
    blade.lineTo(-9, -80);
    blade.closeSubpath();
    // The grip ends at y = 93 and the pommel starts at 89. Simplifying merges the overlap, which
    // the path's default odd-even rule would otherwise leave as a hole.
    QPainterPath guard;
    guard.addRect(QRectF(-26, 58, 52, 11));
    guard.addRect(QRectF(-6, 69, 12, 24));
    guard.addEllipse(QPointF(0, 98), 9, 9);
    return blade.united(guard.simplified());
}

// QTransform applies the last call first: the path turns about its own origin, then moves to (128,
// 120). At 38 degrees the blade's point (0, -96) lands near (187, 44), and at -38 near (69, 44),
// so the two swords cross.
QPainterPath placed(const QPainterPath& path, double angle) {
    QTransform transform;
    transform.translate(128, 120);
    transform.rotate(angle);
    return transform.map(path);
}

std::vector<IconShape> iconShapes() {
    const QPainterPath shield = heaterShield(QRectF(36, 20, 184, 220));
    const QPainterPath field = heaterShield(QRectF(52, 36, 152, 184));
    const QColor goldLight(0xff, 0xe8, 0x8a);
    const QColor goldDark(0xa0, 0x62, 0x08);
    const QColor steelLight(0xf6, 0xf6, 0xf2);
    const QColor steelDark(0x86, 0x8c, 0x94);
    // Back to front: the field covers the part of the rim's outline that runs inward, and the star
    // lies over the crossed swords.
    return {
        {shield.subtracted(field), goldLight, goldDark, 5},
        {field, QColor(0xb8, 0x26, 0x20), QColor(0x4e, 0x08, 0x0a), 0},
        {placed(bladePath(), -38), steelLight, steelDark, 3},
        {placed(bladePath(), 38), steelLight, steelDark, 3},
        {starPath(QPointF(128, 196), 20, 8.5, 5), goldLight, goldDark, 3},
    };
}

// QString::number ignores the user's locale, so the decimal sign is the point SVG requires, and
// the 'f' format rules out exponents.
QString number(double value) {
    return QString::number(value, 'f', 2);
}

// QPainterPath stores a cubic curve as one CurveToElement followed by two CurveToDataElements.
// Only the first writes a "C", so the three points come out as "Cx y x y x y", the form SVG
// expects.
QString svgPathData(const QPainterPath& path) {
    QString data;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        const QString point = number(element.x) + QLatin1Char(' ') + number(element.y);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            data += QStringLiteral("M") + point;
            break;
        case QPainterPath::LineToElement:
            data += QStringLiteral("L") + point;
            break;
        case QPainterPath::CurveToElement:
            data += QStringLiteral("C") + point;
            break;
        case QPainterPath::CurveToDataElement:
            data += QLatin1Char(' ') + point;
            break;
        }
    }
    return data + QLatin1Char('Z');
}

} // namespace

QImage applicationIcon(int size) {
    return paintedImage(size, size, [size](QPainter& painter) {
        // From here on, coordinates are canvas units: at size 48 the factor is 0.1875, and
        // outlines and gradients shrink with the shapes.
        painter.scale(size / kCanvas, size / kCanvas);
        for (const IconShape& shape : iconShapes()) {
            const QRectF bounds = shape.path.boundingRect();
            const QBrush fill =
                verticalGradient(bounds.top(), bounds.bottom(), shape.top, shape.bottom);
            if (shape.outline > 0) {
                drawOutlined(painter, shape.path, fill, kInk, shape.outline);
            } else {
                painter.fillPath(shape.path, fill);
            }
        }
    });
}

QByteArray applicationIconSvg() {
    QString defs;
    QString body;
    int index = 0;
    for (const IconShape& shape : iconShapes()) {
        const QRectF bounds = shape.path.boundingRect();
        // Each gradient needs its own id, since the fills below refer to it by name: g0 for the
        // rim, g1 for the field and so on.
        const QString id = QStringLiteral("g%1").arg(index++);
        // With userSpaceOnUse, y1 and y2 are canvas coordinates, the same bounds the painted
        // version uses. name() drops alpha, which loses nothing because the colours are opaque.
        defs += QStringLiteral(
                    "<linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"%2\" "
                    "x2=\"0\" y2=\"%3\"><stop offset=\"0\" stop-color=\"%4\"/>"
                    "<stop offset=\"1\" stop-color=\"%5\"/></linearGradient>\n")
                    .arg(id, number(bounds.top()), number(bounds.bottom()), shape.top.name(),
                         shape.bottom.name());
        const QString data = svgPathData(shape.path);
        // SVG assumes nonzero when no rule is given, while QPainterPath starts as odd-even, so the
        // rule is always written out.
        const QString rule = shape.path.fillRule() == Qt::OddEvenFill ? QStringLiteral("evenodd")
                                                                      : QStringLiteral("nonzero");
        if (shape.outline > 0) {
            // A stroke is centred on its path, so it is twice the outline's width and goes before
            // the fill, which hides the inner half. The rim's outline of 5 becomes a width of
            // 10.00 with 5 showing outside.
            body += QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\" "
                                   "stroke-linejoin=\"round\"/>\n")
                        .arg(data, kInk.name(), number(2 * shape.outline));
        }
        body += QStringLiteral("<path d=\"%1\" fill=\"url(#%2)\" fill-rule=\"%3\"/>\n")
                    .arg(data, id, rule);
    }
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                           "viewBox=\"0 0 256 256\">\n<defs>\n") +
            defs + QStringLiteral("</defs>\n") + body + QStringLiteral("</svg>\n"))
        .toUtf8();
}

} // namespace torvik::artwork
