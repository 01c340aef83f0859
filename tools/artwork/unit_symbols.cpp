/*
 * Builds each unit symbol from simple vector outlines laid out in a 64-unit square. One switch
 * picks a builder by class code. The builder merges overlapping parts with united(), so that an
 * outline drawn round the shape doesn't show the joins inside it, and puts inner details in a
 * separate path. Symmetric symbols are centred on x = 32, and some get their right half by
 * mirroring the left. Nothing is cached or shared: each call builds its paths afresh and returns
 * them by value.
 */
#include "unit_symbols.h"

#include "paint_helpers.h"

#include <QTransform>

namespace torvik::artwork {
namespace {

// The radius is in drawing units, not a percentage of the side, so corners keep their size
// whatever the width and height.
QPainterPath roundedRect(double x, double y, double w, double h, double radius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
    return path;
}

QPainterPath ellipse(QPointF centre, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

// QTransform applies the last call to the points first, so read the steps upwards: move the pivot
// to the origin, turn, move back. The pivot itself therefore stays put. With y growing downwards,
// positive degrees turn clockwise on screen.
QPainterPath rotated(const QPainterPath& path, QPointF pivot, double degrees) {
    QTransform turn;
    turn.translate(pivot.x(), pivot.y());
    turn.rotate(degrees);
    turn.translate(-pivot.x(), -pivot.y());
    return turn.map(path);
}

// A covered wagon: the arched hood and the two spoked wheels read even at half size.
ClassSymbol carrier() {
    QPainterPath hood;
    hood.moveTo(11, 27);
    hood.lineTo(11, 15);
    hood.cubicTo(11, 4, 25, 4, 32, 8);
    hood.cubicTo(39, 4, 53, 4, 53, 15);
    hood.lineTo(53, 27);
    hood.closeSubpath();
    // The bed starts at y 25 while the hood ends at 27, and the wheels reach up to 30.5, above the
    // bed's lower edge at 36. These overlaps let the union fuse the parts into one outline.
    const QPainterPath bed = roundedRect(5, 25, 54, 11, 2);
    QPainterPath tongue;
    tongue.moveTo(58, 29);
    tongue.lineTo(63, 33);
    tongue.lineTo(62, 35.5);
    tongue.lineTo(57, 33);
    tongue.closeSubpath();
    const QPointF rearHub(18, 39);
    const QPointF frontHub(46, 39);
    const QPainterPath wheels = ellipse(rearHub, 8.5, 8.5).united(ellipse(frontHub, 8.5, 8.5));

    ClassSymbol symbol;
    symbol.shape = hood.united(bed).united(tongue).united(wheels);
    for (const QPointF& hub : {rearHub, frontHub}) {
        QPainterPath rim = ellipse(hub, 5.4, 5.4).subtracted(ellipse(hub, 1.8, 1.8));
        QPainterPath spokes;
        // The bars are 11 long against a rim diameter of 10.8, so subtracting them cuts right
        // through and leaves four dark wedges; the spokes appear in the fill colour. The bars
        // cross inside the hub hole of radius 1.8, which is already empty, so their overlap
        // doesn't affect the result.
        spokes.addRect(QRectF(hub.x() - 0.9, hub.y() - 5.5, 1.8, 11));
        spokes.addRect(QRectF(hub.x() - 5.5, hub.y() - 0.9, 11, 1.8));
        symbol.marks.addPath(rim.subtracted(spokes));
    }
    // The hood's hoops and the plank seam of the bed.
    symbol.marks.addRect(QRectF(21, 9, 2, 16));
    symbol.marks.addRect(QRectF(41, 9, 2, 16));
    symbol.marks.addRect(QRectF(8, 29.5, 48, 1.6));
    return symbol;
}

// An upright broad sword.
ClassSymbol warrior() {
    QPainterPath blade;
    blade.moveTo(32, 3);
    blade.lineTo(37.5, 10);
    blade.lineTo(37.5, 33);
    blade.lineTo(26.5, 33);
    blade.lineTo(26.5, 10);
    blade.closeSubpath();
    // The guard begins one unit above the blade's end at y 33, and grip and pommel overlap in the
    // same way, so no gap opens between the parts.
    QPainterPath guard = roundedRect(17, 32, 30, 6.5, 3);
    QPainterPath grip = roundedRect(28.5, 37, 7, 7, 1.5);
    QPainterPath pommel = ellipse(QPointF(32, 45.5), 4.2, 4.2);

    ClassSymbol symbol;
    symbol.shape = blade.united(guard).united(grip).united(pommel);
    symbol.marks.addRect(QRectF(31, 11, 2, 20)); // the fuller
    return symbol;
}

// A horse's head facing left, like a chess knight.
ClassSymbol rider() {
    QPainterPath head;
    head.moveTo(20, 47);
    head.cubicTo(21, 40, 26, 35, 28, 30);
    head.cubicTo(24, 31, 19, 33, 15, 35);
    head.cubicTo(11, 37, 7, 33, 9, 29);
    head.lineTo(22, 12);
    head.lineTo(24, 3);
    head.lineTo(29, 9);
    head.cubicTo(42, 9, 50, 20, 50, 34);
    head.lineTo(50, 47);
    head.closeSubpath();

    ClassSymbol symbol;
    symbol.shape = head;
    // This assignment replaces the whole path, so it has to come before the nostril and mane are
    // added.
    symbol.marks = ellipse(QPointF(26, 17), 2.6, 2.6);
    symbol.marks.addEllipse(QPointF(13.5, 31), 1.6, 1.6); // nostril
    QPainterPath mane;
    mane.moveTo(33, 10);
    mane.cubicTo(43, 14, 46, 24, 46, 35);
    mane.lineTo(43, 35);
    mane.cubicTo(43, 25, 40, 17, 32, 13);
    mane.closeSubpath();
    symbol.marks.addPath(mane);
    return symbol;
}

// One wing for the left side; the flyer shows it mirrored.
QPainterPath leftWing() {
    // The inner edge runs between x 30 and 31, behind the body's span of 27 to 37, which covers
    // the join with the mirrored wing.
    QPainterPath wing;
    wing.moveTo(30, 22);
    wing.cubicTo(24, 10, 14, 5, 4, 5);
    wing.cubicTo(6, 10, 7, 14, 9, 17);
    wing.lineTo(6, 17);
    wing.cubicTo(8, 22, 11, 25, 14, 27);
    wing.lineTo(11, 28);
    wing.cubicTo(14, 33, 18, 36, 22, 37);
    wing.lineTo(20, 39);
    wing.cubicTo(25, 42, 29, 40, 31, 36);
    wing.closeSubpath();
    return wing;
}

// Spread wings around a small body.
ClassSymbol flyer() {
    const QPainterPath left = leftWing();
    // The matrix maps x to 64 - x and leaves y alone, so the wing tip at x 4 lands at 60.
    const QPainterPath right = QTransform(-1, 0, 0, 1, 64, 0).map(left);
    QPainterPath body = ellipse(QPointF(32, 28), 5, 13);
    body.addEllipse(QPointF(32, 12), 4.5, 4.5);

    ClassSymbol symbol;
    symbol.shape = left.united(right).united(body);
    // Feather lines that separate the wing's tiers.
    QPainterPath lines;
    lines.moveTo(10, 16);
    lines.cubicTo(17, 17, 23, 20, 27, 25);
    lines.lineTo(26, 27);
    lines.cubicTo(22, 23, 16, 19, 10, 18);
    lines.closeSubpath();
    lines.moveTo(15, 27);
    lines.cubicTo(20, 28, 24, 30, 27, 33);
    lines.lineTo(26, 35);
    lines.cubicTo(23, 32, 19, 30, 15, 29);
    lines.closeSubpath();
    symbol.marks = lines;
    // The left lines end at x 27 and their mirror images start at 37. They can't overlap, so
    // appending is enough and no union is needed.
    symbol.marks.addPath(QTransform(-1, 0, 0, 1, 64, 0).map(lines));
    return symbol;
}

// A drawn bow with an arrow, laid on the diagonal.
ClassSymbol archer() {
    // Built pointing right along y = 26, then turned so the arrow points up-right. The bow's
    // belly faces the target and the string is pulled back to the arrow's nock.
    QPainterPath bow;
    bow.moveTo(24, 3);
    bow.cubicTo(40, 8, 46, 18, 46, 26);
    bow.cubicTo(46, 34, 40, 44, 24, 49);
    bow.lineTo(23, 45.5);
    bow.cubicTo(35, 41, 41, 33, 41, 26);
    bow.cubicTo(41, 19, 35, 11, 23, 6.5);
    bow.closeSubpath();
    QPainterPath string;
    // The string is a thin closed strip rather than an open line, because the shape gets filled
    // and a bare line has no area.
    string.moveTo(23.5, 4.5);
    string.lineTo(13, 26);
    string.lineTo(23.5, 47.5);
    string.lineTo(22, 48);
    string.lineTo(11, 26);
    string.lineTo(22, 4);
    string.closeSubpath();
    const QPainterPath shaft = roundedRect(12, 24.3, 40, 3.4, 1);
    QPainterPath head;
    head.moveTo(49, 19);
    head.lineTo(61, 26);
    head.lineTo(49, 33);
    head.lineTo(52, 26);
    head.closeSubpath();
    QPainterPath fletching;
    fletching.moveTo(9, 19);
    fletching.lineTo(15, 19);
    fletching.lineTo(21, 26);
    fletching.lineTo(15, 33);
    fletching.lineTo(9, 33);
    fletching.lineTo(14, 26);
    fletching.closeSubpath();

    const QPointF pivot(35, 26);
    ClassSymbol symbol;
    // Joining first and turning once keeps the arrow aligned with the bow. The tip at (61, 26)
    // lies 26 right of the pivot, so -40 degrees carries it to about (54.9, 9.3). The marks stay
    // empty.
    symbol.shape =
        rotated(bow.united(string).united(shaft).united(head).united(fletching), pivot, -40);
    return symbol;
}

// A bold cross with a small heart-shaped drop of healing in the middle.
ClassSymbol healer() {
    const QPainterPath upright = roundedRect(24.5, 4, 15, 43, 3.5);
    const QPainterPath beam = roundedRect(10.5, 18, 43, 15, 3.5);

    ClassSymbol symbol;
    symbol.shape = upright.united(beam);
    QPainterPath heart;
    // The outline runs from the bottom point up the left lobe, into the cleft at (32, 22) and back
    // down the right. Control points mirror about x = 32, such as 24 and 40, so change them in
    // pairs.
    heart.moveTo(32, 31.5);
    heart.cubicTo(24, 26, 26, 19.5, 29.5, 20);
    heart.cubicTo(31, 20.2, 32, 22, 32, 22);
    heart.cubicTo(32, 22, 33, 20.2, 34.5, 20);
    heart.cubicTo(38, 19.5, 40, 26, 32, 31.5);
    heart.closeSubpath();
    symbol.marks = heart;
    return symbol;
}

// A double-bitted war axe with a coin on its haft: the sellsword's tools.
ClassSymbol mercenary() {
    const QPainterPath haft = roundedRect(29.5, 4, 5, 44, 2);
    QPainterPath blade;
    blade.moveTo(30, 11);
    blade.cubicTo(24, 11, 16, 7, 12, 4);
    blade.cubicTo(7, 12, 7, 24, 12, 32);
    blade.cubicTo(16, 28, 24, 25, 30, 25);
    blade.closeSubpath();
    // The blade reaches x 30 and its mirror image starts at 34; the haft spans 29.5 to 34.5 and
    // bridges them.
    const QPainterPath otherBlade = QTransform(-1, 0, 0, 1, 64, 0).map(blade);
    const QPainterPath coin = ellipse(QPointF(45, 39.5), 8.5, 8.5);

    ClassSymbol symbol;
    symbol.shape = haft.united(blade).united(otherBlade).united(coin);
    // Subtracting the inner circle leaves a dark ring 1.8 wide, with the coin's edge and centre
    // still in the fill colour.
    symbol.marks =
        ellipse(QPointF(45, 39.5), 5.4, 5.4).subtracted(ellipse(QPointF(45, 39.5), 3.6, 3.6));
    return symbol;
}

// A staff crowned by a five-pointed star, with sparks around it.
ClassSymbol mage() {
    QPainterPath staff = roundedRect(29, 12, 5.5, 40, 2.5);
    // The turn carries the middle of the staff's top from (31.75, 12) to about (42.1, 15.3), close
    // to the star's centre. Changing the angle, pivot or length means moving the star too.
    staff = rotated(staff, QPointF(31.75, 30), 35);
    const QPainterPath star = starPath(QPointF(41.5, 14), 13, 5.6, 5, 10);
    QPainterPath sparks = sparklePath(QPointF(16, 14), 7);
    sparks.addPath(sparklePath(QPointF(50, 36), 6));

    ClassSymbol symbol;
    symbol.shape = staff.united(star).united(sparks);
    return symbol;
}

} // namespace

ClassSymbol classSymbol(int unitClass) {
    switch (unitClass) {
    case 1:
        return carrier();
    case 2:
        return warrior();
    case 3:
        return rider();
    case 4:
        return flyer();
    case 5:
        return archer();
    case 6:
        return healer();
    case 7:
        return mercenary();
    case 8:
        return mage();
    default:
        // Both paths are empty here, so filling them paints nothing.
        return {};
    }
}

} // namespace torvik::artwork
