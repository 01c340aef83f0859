/*
 * Paints the title and the small icons by laying filled vector shapes on a canvas from back to
 * front, so a later shape hides what lies under it. Each public function hands a lambda to
 * paintedImage, which supplies the transparent canvas and an open painter and returns the finished
 * picture. Coordinates are plain pixels of that canvas, so resizing a picture means moving the
 * numbers inside its lambda as well. Parts that overlap are merged into one path before they are
 * drawn, which gives them a common rim.
 */
#include "icons.h"

#include "paint_helpers.h"

#include <QFont>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace torvik::artwork {
namespace {

const QColor kGoldLight(0xff, 0xe8, 0x8a);
const QColor kGold(0xf0, 0xb4, 0x28);
const QColor kGoldDark(0xa0, 0x62, 0x08);
const QColor kInk(0x24, 0x16, 0x06);

// The stops sit at canvas heights, not relative to the shape, so callers pass the shape's own top
// and bottom. Beyond y0 and y1 the end colours simply continue.
QBrush goldBrush(double y0, double y1) {
    QLinearGradient gradient(0.0, y0, 0.0, y1);
    gradient.setColorAt(0.0, kGoldLight);
    gradient.setColorAt(0.5, kGold);
    gradient.setColorAt(1.0, kGoldDark);
    return QBrush(gradient);
}

void drawFlourish(QPainter& painter, double fromX, double toX, double y) {
    QPainterPath line;
    line.moveTo(fromX, y - 0.9);
    line.lineTo(toX, y - 0.9);
    line.lineTo(toX, y + 0.9);
    line.lineTo(fromX, y + 0.9);
    line.closeSubpath();
    drawOutlined(painter, line, goldBrush(y - 1, y + 1), kInk, 0.8);
    const double mid = (fromX + toX) / 2.0;
    QPainterPath diamond;
    diamond.moveTo(mid, y - 4.5);
    diamond.lineTo(mid + 4.5, y);
    diamond.lineTo(mid, y + 4.5);
    diamond.lineTo(mid - 4.5, y);
    diamond.closeSubpath();
    // Drawn after the bar so that it hides the bar's middle, outline included.
    drawOutlined(painter, diamond, goldBrush(y - 4.5, y + 4.5), kInk, 1.0);
}

// One blade of the crossed swords, drawn upright with its point at the top.
QPainterPath swordPath(double length) {
    // The sword is centred on the origin so callers can rotate it about its middle. With length
    // 17, half is 8.5: the blade runs from -8.5 to 3.9, the guard from 3.3 to 5.5 and the grip
    // from 5.1 to 8.5, each overlapping the next so that the union has no seam.
    const double half = length / 2.0;
    QPainterPath sword;
    sword.moveTo(0, -half);
    sword.lineTo(2.0, -half + 2.4);
    sword.lineTo(2.0, half - 4.6);
    sword.lineTo(-2.0, half - 4.6);
    sword.lineTo(-2.0, -half + 2.4);
    sword.closeSubpath();
    QPainterPath hilt;
    hilt.addRect(QRectF(-4.2, half - 5.2, 8.4, 2.2));
    hilt.addRect(QRectF(-1.1, half - 3.4, 2.2, 3.4));
    // A painter path fills by the odd-even rule by default, so overlapping pieces left unmerged
    // would show as holes.
    return sword.united(hilt.simplified());
}

} // namespace

QImage titlePicture() {
    return paintedImage(300, 32, [&](QPainter& painter) {
        QFont font("Liberation Sans");
        font.setStyleHint(QFont::SansSerif);
        font.setBold(true);
        font.setPixelSize(26);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 5.0);
        QPainterPath text;
        text.addText(0, 0, font, QStringLiteral("TORVIK"));
        const QRectF bounds = text.boundingRect();
        // The text was laid out from a baseline at the origin, so its measured outline, not the
        // font metrics, is what gets centred on (150, 16).
        text.translate(150.0 - bounds.center().x(), 16.0 - bounds.center().y());
        const QRectF placed = text.boundingRect();

        // The flourishes take up what the text leaves free, with 14 px of air beside the letters
        // and 18 px at the picture's edges. A wider font therefore shortens them.
        drawFlourish(painter, 18.0, placed.left() - 14.0, 16.0);
        drawFlourish(painter, placed.right() + 14.0, 282.0, 16.0);
        drawShadow(painter, text, 1.6, 120);
        drawOutlined(painter, text, goldBrush(placed.top(), placed.bottom()), kInk, 1.6);
    });
}

QImage upkeepIcon() {
    return paintedImage(16, 16, [&](QPainter& painter) {
        QPainterPath coin;
        coin.addEllipse(QPointF(8, 8), 6.6, 6.6);
        drawOutlined(painter, coin, goldBrush(1, 15), kInk, 0.8);
        QPainterPath inner;
        inner.addEllipse(QPointF(8, 8), 4.2, 4.2);
        painter.strokePath(inner, QPen(kGoldDark, 1.0));
        // The centre sits 0.2 px low because a five-pointed star reaches 2.8 px up but only about
        // 2.3 px down.
        painter.fillPath(starPath(QPointF(8, 8.2), 2.8, 1.2, 5), kGoldDark);
    });
}

QImage attackIcon() {
    return paintedImage(16, 16, [&](QPainter& painter) {
        const QPainterPath sword = swordPath(17.0);
        const QColor steelLight(0xf4, 0xf6, 0xfa);
        const QColor steelDark(0x6c, 0x78, 0x90);
        for (const double angle : {45.0, -45.0}) {
            // The transform rotates first and then moves, so both swords cross at (8, 8). At 45
            // degrees the point lands near (14, 2). Turning the path rather than the painter keeps
            // the steel gradient vertical on both blades.
            const QPainterPath turned = QTransform().translate(8, 8).rotate(angle).map(sword);
            drawOutlined(painter, turned, verticalGradient(0, 16, steelLight, steelDark),
                         QColor(0x12, 0x16, 0x22), 0.9);
        }
    });
}

QImage specialisationIcon() {
    return paintedImage(32, 32, [&](QPainter& painter) {
        const QPainterPath shield = heaterShield(QRectF(4, 3, 24, 27));
        drawShadow(painter, shield, 1.0, 90);
        drawOutlined(painter, shield, goldBrush(3, 30), kInk, 1.1);
        // Inset by 3 px at the top and sides, which leaves the gold shield visible as a border.
        const QPainterPath field = heaterShield(QRectF(7, 6, 18, 20.5));
        painter.fillPath(
            field, verticalGradient(6, 27, QColor(0x4a, 0x7c, 0xd8), QColor(0x14, 0x2a, 0x6a)));
        // A small tower on the field: the garrison's defender.
        QPainterPath keep;
        keep.addRect(QRectF(12, 12, 8, 9));
        for (int i = 0; i < 3; ++i) {
            // The battlements reach down to 12.5, half a pixel into the body that starts at 12;
            // simplified() below then joins them without a gap or a hole.
            keep.addRect(QRectF(11.5 + i * 3.5, 9.5, 2.2, 3));
        }
        drawOutlined(painter, keep.simplified(), QColor(0xf2, 0xf2, 0xf6), kInk, 0.6);
        painter.fillRect(QRectF(15, 17, 2, 4), kInk);
    });
}

QImage addBuildingIcon() {
    return paintedImage(32, 32, [&](QPainter& painter) {
        QPainterPath wall;
        wall.addRect(QRectF(2, 14, 24, 15));
        for (int i = 0; i < 4; ++i) {
            // The step is (24 - 4) / 3, so the fourth battlement ends flush with the wall's right
            // side at 26.
            wall.addRect(QRectF(2 + i * 6.67, 9, 4, 5.5));
        }
        wall = wall.simplified();
        drawOutlined(painter, wall,
                     verticalGradient(9, 29, QColor(0xa8, 0x9e, 0x8a), QColor(0x56, 0x4e, 0x42)),
                     QColor(0x1c, 0x18, 0x12), 1.0);
        painter.save();
        painter.setClipPath(wall);
        for (int row = 0; row < 3; ++row) {
            const double y = 18.5 + row * 4.5;
            painter.fillRect(QRectF(2, y, 24, 0.9), QColor(0x2e, 0x29, 0x22, 150));
        }
        // Drops the clip; otherwise the badge, which reaches past the wall above and to the right,
        // would be cut off.
        painter.restore();
        QPainterPath badge;
        // Radius 7 plus the 1 px outline just touches the top and right edges of the canvas.
        badge.addEllipse(QPointF(24, 8), 7, 7);
        drawOutlined(painter, badge,
                     verticalGradient(1, 15, QColor(0x6c, 0xcc, 0x5a), QColor(0x20, 0x74, 0x1c)),
                     Qt::white, 1.0);
        QPainterPath plus;
        plus.addRect(QRectF(22.7, 3.5, 2.6, 9));
        plus.addRect(QRectF(19.5, 6.7, 9, 2.6));
        painter.fillPath(plus.simplified(), Qt::white);
    });
}

QImage resetIcon() {
    return paintedImage(16, 16, [&](QPainter& painter) {
        QPainterPath arc;
        const QRectF ring(2.5, 2.5, 11, 11);
        arc.arcMoveTo(ring, 110);
        // Angles run anticlockwise from three o'clock: starting at 110 and sweeping 290 ends at
        // 400, that is 40 degrees, and leaves a 70 degree gap at the top for the arrowhead.
        arc.arcTo(ring, 110, 290);
        QPainterPathStroker stroker;
        stroker.setWidth(2.4);
        // A flat cap stops the band exactly at the arrowhead's base.
        stroker.setCapStyle(Qt::FlatCap);
        QPainterPath band = stroker.createStroke(arc);
        // Arrowhead at the arc's end, pointing along the turn.
        const double end = 40.0 * std::numbers::pi / 180.0;
        // The sine is negated because y grows downwards. The next vector is the derivative of this
        // one, so it points anticlockwise, the way the arc was swept.
        const QPointF outward(std::cos(end), -std::sin(end));
        const QPointF along(-std::sin(end), -std::cos(end));
        // This is the middle of the arrowhead's base, on the ring of radius 5.5; the point itself
        // lies 3.8 px further along. Changing the sweep above means changing the end angle too.
        const QPointF tip = ring.center() + outward * 5.5;
        QPainterPath head;
        head.moveTo(tip + along * 3.8);
        head.lineTo(tip + outward * 3.4);
        head.lineTo(tip - outward * 3.4);
        head.closeSubpath();
        const QPainterPath shape = band.united(head);
        drawOutlined(painter, shape,
                     verticalGradient(0, 16, QColor(0x4c, 0xa0, 0xf0), QColor(0x14, 0x4a, 0xa0)),
                     QColor(0x08, 0x16, 0x34), 0.7);
    });
}

} // namespace torvik::artwork
