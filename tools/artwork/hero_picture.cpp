/*
 * Draws a hero as a shield in faction colours with an emblem on it, or as a grey dashed shield
 * with a plus when the faction is 0. Each emblem function only builds paths, sorted into layers by
 * the colour they will get; heroPicture alone does the colouring, so one set of painting steps
 * serves every faction. The layers go on from back to front, and later ones are meant to cover
 * earlier ones. All coordinates are absolute, laid out around a centre at (32, 32), so shapes must
 * be changed with that grid in mind.
 */
#include "hero_picture.h"

#include "faction_palette.h"
#include "paint_helpers.h"

#include <QRadialGradient>
#include <QTransform>

namespace torvik::artwork {
namespace {

// The hero's shield, shrunk by `inset` on every side.
QPainterPath shieldPath(double inset) {
    // The size shrinks by twice the inset, which keeps the centre at (32, 32): an inset of 1.5
    // gives a 49 x 55 rectangle at (7.5, 4.5).
    return heaterShield(QRectF(6.0 + inset, 3.0 + inset, 52.0 - 2 * inset, 58.0 - 2 * inset));
}

QPainterPath circle(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// An emblem's layers, painted in the order face, shape, marks, highlights. Any path may stay
// empty; the painting code tests only the face for that.
struct Emblem {
    QPainterPath shape;
    QPainterPath marks;      // in the outline colour
    QPainterPath highlights; // in the accent colour
    QPainterPath face;       // drawn under the shape in a deep shade of the faction
};

// Knight: a great helm with a red plume.
Emblem knightHelm() {
    Emblem emblem;
    QPainterPath helm;
    helm.moveTo(18, 48);
    helm.lineTo(18, 24);
    helm.cubicTo(18, 12, 46, 12, 46, 24);
    helm.lineTo(46, 48);
    helm.closeSubpath();
    emblem.shape = helm;
    emblem.marks.addRect(QRectF(21, 27, 22, 4)); // eye slit
    emblem.marks.addRect(QRectF(31, 31, 2, 13)); // the slit's bar down the face
    // Two groups of four breathing holes, mirrored about x = 32: columns 24.5 and 29 on the left,
    // 35 and 39.5 on the right.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            emblem.marks.addEllipse(QPointF(24.5 + column * 4.5, 36.0 + row * 4.5), 1.2, 1.2);
            emblem.marks.addEllipse(QPointF(35.0 + column * 4.5, 36.0 + row * 4.5), 1.2, 1.2);
        }
    }
    // The plume's foot at y = 16 reaches just below the helm's crown, which peaks at y = 15, so no
    // gap shows between them.
    QPainterPath plume;
    plume.moveTo(30, 16);
    plume.cubicTo(28, 6, 38, 4, 46, 8);
    plume.cubicTo(40, 9, 36, 12, 35, 16);
    plume.closeSubpath();
    emblem.highlights = plume;
    return emblem;
}

// Elf: a leaf with its veins.
Emblem elfLeaf() {
    Emblem emblem;
    QPainterPath leaf;
    leaf.moveTo(32, 8);
    leaf.cubicTo(48, 16, 50, 38, 32, 52);
    leaf.cubicTo(14, 38, 16, 16, 32, 8);
    leaf.closeSubpath();
    QPainterPath veins;
    veins.addRect(QRectF(31, 14, 2, 38));
    for (int i = 0; i < 3; ++i) {
        // The side veins sit at y = 22, 30 and 38, each rising 6 pixels from the middle vein
        // outwards.
        const double y = 22.0 + i * 8.0;
        QPainterPath vein;
        vein.moveTo(32, y + 6);
        vein.lineTo(41, y);
        vein.lineTo(41.8, y + 1.6);
        vein.lineTo(32, y + 8.5);
        vein.closeSubpath();
        veins.addPath(vein);
        // Mirrors about x = 32 by mapping x to 64 - x, so a vein ending at 41 ends at 23 on the
        // other side.
        veins.addPath(QTransform(-1, 0, 0, 1, 64, 0).map(vein));
    }
    QPainterPath stem;
    stem.addRoundedRect(QRectF(30.5, 48, 3, 8), 1.5, 1.5);
    // Turns by 25 degrees about the picture's centre. Shape and marks must share this transform,
    // or the veins would slip off the leaf.
    const QTransform tilt = QTransform().translate(32, 32).rotate(25).translate(-32, -32);
    // Uniting leaf and stem gives a single outline, with no line across the joint.
    emblem.shape = tilt.map(leaf.united(stem));
    emblem.marks = tilt.map(veins);
    return emblem;
}

// Dark elf: a crescent moon with a star.
Emblem darkElfMoon() {
    Emblem emblem;
    // The circle cut away lies 9 to the right and 6 up, so the crescent opens to the upper right.
    // The star and the sparkle are centred inside that opening.
    emblem.shape = circle(QPointF(30, 30), 18).subtracted(circle(QPointF(39, 24), 15));
    emblem.highlights = starPath(QPointF(42, 38), 7.5, 3.2, 5, 15);
    emblem.highlights.addPath(sparklePath(QPointF(46, 14), 4.5));
    return emblem;
}

// Demon: a dark red face under great curved horns, with burning eyes.
Emblem demonHead() {
    Emblem emblem;
    QPainterPath face;
    face.moveTo(21, 24);
    face.cubicTo(21, 15, 43, 15, 43, 24);
    face.cubicTo(43, 36, 38, 46, 32, 53);
    face.cubicTo(26, 46, 21, 36, 21, 24);
    face.closeSubpath();
    // A horn rises from the temple, sweeps outwards and hooks back in at the tip.
    QPainterPath horn;
    horn.moveTo(24, 21);
    horn.cubicTo(16, 22, 8, 18, 8, 10);
    horn.cubicTo(8, 6, 10, 3, 14, 2);
    horn.cubicTo(12, 6, 13, 11, 18, 13);
    horn.cubicTo(22, 14, 26, 14, 28, 16);
    horn.closeSubpath();
    // Only the horns are the shape and so take the ink colour; the face goes in its own layer to
    // get the faction's shade. The horns' roots overlap the face and are drawn over it.
    emblem.shape = horn.united(QTransform(-1, 0, 0, 1, 64, 0).map(horn));
    emblem.face = face;
    QPainterPath eye;
    // The eye's inner end lies lower than its outer end, which gives the scowl once mirrored.
    eye.moveTo(23.5, 27);
    eye.lineTo(30.5, 30);
    eye.lineTo(29, 33);
    eye.lineTo(24.5, 31);
    eye.closeSubpath();
    emblem.highlights = eye;
    emblem.highlights.addPath(QTransform(-1, 0, 0, 1, 64, 0).map(eye));
    QPainterPath mouth;
    mouth.moveTo(26, 39);
    mouth.lineTo(38, 39);
    mouth.lineTo(32, 45);
    mouth.closeSubpath();
    emblem.marks = mouth;
    return emblem;
}

// Ruins: a skull.
Emblem ruinsSkull() {
    Emblem emblem;
    QPainterPath jaw;
    jaw.addRoundedRect(QRectF(23, 34, 18, 14), 4, 4);
    emblem.shape = circle(QPointF(32, 26), 16).united(jaw);
    emblem.marks = circle(QPointF(25.5, 28), 4.6).united(circle(QPointF(38.5, 28), 4.6));
    QPainterPath nose;
    nose.moveTo(32, 33);
    nose.lineTo(35, 38);
    nose.lineTo(29, 38);
    nose.closeSubpath();
    emblem.marks.addPath(nose);
    for (int i = 0; i < 3; ++i) {
        // Dark gaps that divide the jaw's lower edge into teeth, spanning 27.5 to 36.5 and so
        // centred on 32.
        emblem.marks.addRect(QRectF(27.5 + i * 3.8, 42, 1.4, 6));
    }
    // Glints in the middle of the sockets; they show because highlights are painted after marks.
    emblem.highlights = circle(QPointF(25.5, 28), 1.4).united(circle(QPointF(38.5, 28), 1.4));
    return emblem;
}

// Code 5 and any unknown code give the skull, in line with factionPalette, which falls back to the
// Ruins colours.
Emblem factionEmblem(int faction) {
    switch (faction) {
    case 1:
        return knightHelm();
    case 2:
        return elfLeaf();
    case 3:
        return darkElfMoon();
    case 4:
        return demonHead();
    default:
        return ruinsSkull();
    }
}

QImage emptyHero() {
    return paintedImage(kHeroPictureSize, kHeroPictureSize, [&](QPainter& painter) {
        const QPainterPath shield = shieldPath(1.0);
        painter.fillPath(shield, QColor(0xe4, 0xe0, 0xd6, 200));
        painter.strokePath(
            shield, QPen(QColor(0x6e, 0x6a, 0x62), 2.4, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
        // A faceless bust: nobody has taken this place yet.
        QPainterPath bust = circle(QPointF(32, 22), 8.5);
        QPainterPath shoulders;
        shoulders.moveTo(16, 48);
        shoulders.cubicTo(16, 36, 24, 32, 32, 32);
        shoulders.cubicTo(40, 32, 48, 36, 48, 48);
        shoulders.closeSubpath();
        // The head ends at y = 30.5 and the shoulders start at 32, so the two subpaths do not
        // overlap.
        bust.addPath(shoulders);
        painter.fillPath(bust, QColor(0xa8, 0xa3, 0x98));
        // The plus says "add magic here".
        const QPointF centre(44, 44);
        drawOutlined(painter, circle(centre, 9.5),
                     verticalGradient(34, 54, QColor(0x5c, 0xb8, 0x4c), QColor(0x23, 0x6e, 0x1e)),
                     QColor(0xff, 0xff, 0xff), 1.5);
        QPainterPath plus;
        plus.addRect(QRectF(centre.x() - 1.8, centre.y() - 6, 3.6, 12));
        plus.addRect(QRectF(centre.x() - 6, centre.y() - 1.8, 12, 3.6));
        // The bars cross in the middle. A painter path fills by the odd-even rule by default, so
        // without simplified() the crossing would be left as a hole.
        painter.fillPath(plus.simplified(), Qt::white);
    });
}

} // namespace

QImage heroPicture(int faction) {
    // Must come before the palette lookup, which would give 0 the Ruins colours.
    if (faction == 0) {
        return emptyHero();
    }
    const FactionPalette palette = factionPalette(faction);
    return paintedImage(kHeroPictureSize, kHeroPictureSize, [&](QPainter& painter) {
        const QPainterPath shield = shieldPath(1.5);
        drawShadow(painter, shield, 1.5, 90);
        painter.fillPath(shield, verticalGradient(3, 61, palette.light, palette.dark));
        // A soft light from the upper left: white at alpha 80 in its centre, about 40 at 18 pixels
        // away and nothing from 36 on. Filling the shield's path keeps it inside the shield.
        QRadialGradient glow(QPointF(22, 14), 36);
        glow.setColorAt(0.0, QColor(255, 255, 255, 80));
        glow.setColorAt(1.0, QColor(255, 255, 255, 0));
        painter.fillPath(shield, QBrush(glow));

        const Emblem emblem = factionEmblem(faction);
        // Of the emblems here only the demon has a face. It goes first so that horns, eyes and
        // mouth lie on top.
        if (!emblem.face.isEmpty()) {
            drawShadow(painter, emblem.face, 1.8, 110);
            drawOutlined(
                painter, emblem.face,
                verticalGradient(16, 53, mix(palette.light, palette.dark, 0.35), palette.dark),
                palette.outline, 2.0);
        }
        drawShadow(painter, emblem.shape, 1.8, 110);
        drawOutlined(painter, emblem.shape,
                     verticalGradient(6, 54, palette.ink, mix(palette.ink, palette.light, 0.35)),
                     palette.outline, 2.0);
        painter.fillPath(emblem.marks, palette.outline);
        drawOutlined(painter, emblem.highlights, palette.accent, palette.outline, 1.0);

        // The rim follows the emblem so that it stays unbroken where a shape reaches the edge, as
        // the demon's horns do. A 3-pixel pen on the path inset by 1.5 covers insets 0 to 3, and
        // the thin outline at inset 0 then darkens the rim's outer edge.
        painter.strokePath(shield,
                           QPen(palette.rim, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.strokePath(shieldPath(0.0), QPen(palette.outline, 1.2));
    });
}

} // namespace torvik::artwork
