/*
 * Paints one of three buildings from hand-placed coordinates; nothing here scales them to the
 * picture size. Each building first forms a single silhouette and passes it to drawStone, which
 * lays down shadow, body and masonry in that order. Doors, slits, runes and the orb are painted
 * afterwards, so that the mortar lines do not run across them. The path helpers only build
 * geometry and leave painting and clipping to their callers.
 */
#include "building_picture.h"

#include "paint_helpers.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace torvik::artwork {
namespace {

const QColor kOutline(0x1c, 0x18, 0x12);
const QColor kStoneLight(0x9a, 0x90, 0x7e);
const QColor kStoneDark(0x4c, 0x45, 0x3a);
// Partly transparent, so the stone's shading shows through the joints.
const QColor kMortar(0x2e, 0x29, 0x22, 150);

// Merlons of width `merlon` with gaps of `gap` along the top edge at `top`, from `left` to `right`.
QPainterPath crenellatedBlock(double left, double right, double top, double bottom,
                              double merlonHeight, double merlon, double gap) {
    QPainterPath block;
    block.addRect(QRectF(left, top + merlonHeight, right - left, bottom - top - merlonHeight));
    // The 0.01 absorbs rounding so that a last merlon ending right at the edge is kept. For the
    // wall (3 to 61, merlon 9, gap 7.33) they start at 3, 19.33, 35.66 and 51.99, the last ending
    // at 60.99. The sum of merlon and gap must be positive, or the loop never ends.
    for (double x = left; x + merlon <= right + 0.01; x += merlon + gap) {
        // The extra 0.5 sinks each merlon into the block below, so simplified() fuses them into
        // one outline without a seam.
        block.addRect(QRectF(x, top, merlon, merlonHeight + 0.5));
    }
    return block.simplified();
}

// Horizontal courses with staggered joints, clipped to `area` by the caller.
QPainterPath masonry(QRectF area, double course, double brick) {
    QPainterPath joints;
    int row = 0;
    // With the wall's area (top 21, bottom 58, course 7.5), lines fall at 28.5, 36, 43.5 and 51.
    // The upright joints of the last row reach 58.5, past the bottom, which is one reason the
    // caller must clip.
    for (double y = area.top() + course; y < area.bottom(); y += course, ++row) {
        joints.addRect(QRectF(area.left(), y - 0.6, area.width(), 1.2));
        // Odd rows move by half a brick. With bricks of 12 from x = 3, row 0 has joints at 15, 27,
        // 39 and 51, and row 1 at 21, 33, 45 and 57.
        const double shift = (row % 2 == 0) ? 0.0 : brick / 2.0;
        for (double x = area.left() + shift + brick; x < area.right(); x += brick) {
            joints.addRect(QRectF(x - 0.6, y, 1.2, course));
        }
    }
    return joints;
}

QBrush cylinderShade(double left, double right) {
    QLinearGradient shade(left, 0.0, right, 0.0);
    shade.setColorAt(0.0, kStoneDark);
    // The brightest line lies left of the middle, which makes the flat shape look round and lit
    // from the left.
    shade.setColorAt(0.35, kStoneLight);
    shade.setColorAt(1.0, kStoneDark);
    return QBrush(shade);
}

void drawStone(QPainter& painter, const QPainterPath& shape, const QBrush& fill, QRectF courses,
               double course, double brick) {
    drawShadow(painter, shape, 1.5, 100);
    drawOutlined(painter, shape, fill, kOutline, 1.6);
    // Without the save and restore, the clip would stay on the painter and cut off whatever is
    // drawn after the stone.
    painter.save();
    painter.setClipPath(shape);
    painter.fillPath(masonry(courses, course, brick), kMortar);
    painter.restore();
}

void drawFortification(QPainter& painter) {
    const QPainterPath wall = crenellatedBlock(3, 61, 12, 58, 9, 9, 7.33);
    // The courses start at 21, the foot of the merlons (12 + 9), so the merlons stay free of
    // joints.
    drawStone(painter, wall, verticalGradient(12, 58, kStoneLight, kStoneDark),
              QRectF(3, 21, 58, 37), 7.5, 12);
    QPainterPath gate;
    gate.moveTo(24, 58);
    gate.lineTo(24, 44);
    // The control points at y = 36 are not reached: the arch peaks at (44 + 3 * 36 + 3 * 36 + 44)
    // / 8 = 38, where the gate's gradient starts.
    gate.cubicTo(24, 36, 40, 36, 40, 44);
    gate.lineTo(40, 58);
    gate.closeSubpath();
    drawOutlined(painter, gate,
                 verticalGradient(38, 58, QColor(0x3a, 0x26, 0x14), QColor(0x1e, 0x12, 0x08)),
                 kOutline, 1.2);
    // The gap between the gate's two leaves, centred on x = 32 and starting one unit below the
    // arch's peak.
    painter.fillRect(QRectF(31.4, 39, 1.2, 19), QColor(0x0e, 0x08, 0x02));
}

void drawTower(QPainter& painter) {
    QPainterPath body;
    body.addRect(QRectF(18, 20, 28, 40));
    const QPainterPath top = crenellatedBlock(13, 51, 6, 22, 7, 7.6, 2.5);
    // The parapet overhangs the body by 5 units on each side. Uniting them gives one outline
    // instead of a line across the tower where they overlap.
    const QPainterPath shape = body.united(top);
    drawStone(painter, shape, cylinderShade(13, 51), QRectF(13, 13, 38, 47), 7, 10);
    // The parapet's ledge, an arrow slit and the door.
    painter.fillRect(QRectF(13, 21, 38, 2), kOutline);
    QPainterPath slit;
    slit.addRoundedRect(QRectF(30, 27, 4, 11), 2, 2);
    painter.fillPath(slit, QColor(0x0e, 0x0a, 0x06));
    QPainterPath door;
    door.moveTo(26, 60);
    door.lineTo(26, 50);
    door.cubicTo(26, 44, 38, 44, 38, 50);
    door.lineTo(38, 60);
    door.closeSubpath();
    drawOutlined(painter, door, QColor(0x3a, 0x26, 0x14), kOutline, 1.0);
    // A red pennant on a short pole.
    painter.fillRect(QRectF(31.2, 0.5, 1.6, 7), kOutline);
    QPainterPath pennant;
    pennant.moveTo(32.8, 1);
    pennant.lineTo(42, 3.2);
    pennant.lineTo(32.8, 5.6);
    pennant.closeSubpath();
    drawOutlined(painter, pennant, QColor(0xd8, 0x26, 0x20), kOutline, 0.6);
}

void drawMagicTower(QPainter& painter) {
    QPainterPath body;
    body.moveTo(22, 60);
    body.lineTo(25, 26);
    body.lineTo(39, 26);
    body.lineTo(42, 60);
    body.closeSubpath();
    QPainterPath cradle;
    cradle.moveTo(19, 20);
    cradle.lineTo(45, 20);
    cradle.lineTo(40, 28);
    cradle.lineTo(24, 28);
    cradle.closeSubpath();
    const QPainterPath shape = body.united(cradle);
    const QColor violetLight(0x8a, 0x7c, 0xa8);
    const QColor violetDark(0x3a, 0x30, 0x52);
    // The same stops as cylinderShade, in violet and across the cradle's full width, the widest
    // part of the shape.
    QLinearGradient shade(19, 0, 45, 0);
    shade.setColorAt(0.0, violetDark);
    shade.setColorAt(0.35, violetLight);
    shade.setColorAt(1.0, violetDark);
    drawStone(painter, shape, QBrush(shade), QRectF(19, 28, 26, 32), 6.5, 8);
    // Glowing runes up the tower.
    const QColor rune(0x8c, 0xf4, 0xff);
    // The runes sit at y = 35, 43.5 and 52, below the cradle, which ends at 28.
    for (int i = 0; i < 3; ++i) {
        drawOutlined(painter, sparklePath(QPointF(32, 35.0 + i * 8.5), 2.8), rune,
                     QColor(0x10, 0x20, 0x40), 0.5);
    }
    // The orb and its halo.
    const QPointF centre(32, 12);
    QRadialGradient halo(centre, 14);
    halo.setColorAt(0.0, QColor(0xc8, 0xfc, 0xff, 220));
    halo.setColorAt(0.5, QColor(0x60, 0xd8, 0xff, 110));
    // Fully transparent at radius 14, exactly where the ellipse ends, so the halo fades out
    // without a visible rim. It is drawn without a pen for the same reason.
    halo.setColorAt(1.0, QColor(0x60, 0xa0, 0xff, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(centre, 14, 14);
    QPainterPath orb;
    orb.addEllipse(centre, 7.5, 7.5);
    // Centred 2.5 units up and left of the orb's middle to give it a highlight. The orb's far edge
    // is about 11 units away, beyond the radius of 9, and takes the last colour.
    QRadialGradient core(QPointF(29.5, 9.5), 9);
    core.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    core.setColorAt(0.45, QColor(0x7c, 0xe8, 0xff));
    core.setColorAt(1.0, QColor(0x2a, 0x60, 0xd8));
    drawOutlined(painter, orb, QBrush(core), QColor(0x10, 0x1c, 0x48), 1.2);
}

} // namespace

QImage buildingPicture(int kind) {
    return paintedImage(kBuildingPictureSize, kBuildingPictureSize, [&](QPainter& painter) {
        switch (kind) {
        case 1:
            drawFortification(painter);
            break;
        case 2:
            drawTower(painter);
            break;
        // Any kind other than 1 or 2 gives the magic tower, so an out-of-range number still yields
        // a picture rather than an error.
        default:
            drawMagicTower(painter);
            break;
        }
    });
}

} // namespace torvik::artwork
