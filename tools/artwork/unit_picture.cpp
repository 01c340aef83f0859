/*
 * Paints a unit's square tile in layers: coloured ground, dark band, class symbol, level stars and
 * frame. The faction selects the palette, the class selects the symbol and the level sets the
 * number of stars. The order matters, because the frame goes on last and covers whatever reaches
 * into the rim. Shapes are placed in fixed coordinates of a 64 px square.
 */
#include "unit_picture.h"

#include "faction_palette.h"
#include "paint_helpers.h"
#include "unit_symbols.h"

#include <QRadialGradient>

namespace torvik::artwork {
namespace {

const QColor kStarGold(0xff, 0xd6, 0x3c);
const QColor kStarShade(0xd8, 0x8c, 0x10);
const QColor kStarOutline(0x26, 0x16, 0x00);

// The band fills the space from here to the bottom edge, so the star position in unitPicture has
// to move with it.
constexpr double kBandTop = 50.0;

QPainterPath tilePath() {
    QPainterPath tile;
    // The inset of 1.5 is half the rim's pen width, so the rim's outer edge falls exactly on the
    // picture's edge.
    tile.addRoundedRect(QRectF(1.5, 1.5, 61.0, 61.0), 10.0, 10.0);
    return tile;
}

void drawTile(QPainter& painter, const FactionPalette& palette, const QPainterPath& tile) {
    painter.fillPath(tile, verticalGradient(2.0, 62.0, palette.light, palette.dark));
    // A soft light from the upper left gives the tile some body.
    QRadialGradient glow(QPointF(20.0, 14.0), 34.0);
    glow.setColorAt(0.0, QColor(255, 255, 255, 70));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillPath(tile, QBrush(glow));
}

void drawSymbol(QPainter& painter, const FactionPalette& palette, int unitClass) {
    const ClassSymbol symbol = classSymbol(unitClass);
    drawShadow(painter, symbol.shape, 2.0, 110);
    // The symbol is drawn without any transform, so its shape must already be in tile coordinates,
    // where this gradient runs from 4 to 48.
    drawOutlined(painter, symbol.shape,
                 verticalGradient(4.0, 48.0, palette.ink, mix(palette.ink, palette.light, 0.35)),
                 palette.outline, 2.2);
    // The marks come last, as the fill would hide them.
    painter.fillPath(symbol.marks, palette.outline);
}

void drawFrame(QPainter& painter, const FactionPalette& palette, const QPainterPath& tile) {
    painter.strokePath(tile, QPen(palette.rim, 3.0));
    QPainterPath edge;
    edge.addRoundedRect(QRectF(0.5, 0.5, 63.0, 63.0), 11.0, 11.0);
    // This line covers about the outer 1.1 px of the rim and leaves the rest of its 3 px visible,
    // so it must follow the rim.
    painter.strokePath(edge, QPen(palette.outline, 1.2));
}

} // namespace

void drawLevelStars(QPainter& painter, int level, double centreX, double centreY, double radius) {
    const double spacing = radius * 2.45;
    // Centres the row on centreX. With radius 5.6 the spacing is 13.72, so three stars stand at
    // 18.28, 32 and 45.72. Four still fit between the rims, and a level of 0 draws none.
    const double firstX = centreX - spacing * (level - 1) / 2.0;
    for (int i = 0; i < level; ++i) {
        const QPointF centre(firstX + spacing * i, centreY);
        const QPainterPath star = starPath(centre, radius, radius * 0.48, 5);
        drawOutlined(painter, star,
                     verticalGradient(centreY - radius, centreY + radius, kStarGold, kStarShade),
                     kStarOutline, 1.1);
    }
}

QImage unitPicture(int faction, int unitClass, int level) {
    const FactionPalette palette = factionPalette(faction);
    return paintedImage(kUnitPictureSize, kUnitPictureSize, [&](QPainter& painter) {
        const QPainterPath tile = tilePath();
        drawTile(painter, palette, tile);

        painter.save();
        // The band's rectangle spans the full width, so without the clip it would fill the rounded
        // corners. The clip is lifted before the frame, whose outer line lies outside the tile.
        painter.setClipPath(tile);
        painter.fillRect(QRectF(0.0, kBandTop, 64.0, 14.0), QColor(0, 0, 0, 130));
        painter.fillRect(QRectF(0.0, kBandTop, 64.0, 1.0), withAlpha(palette.rim, 160));
        painter.restore();

        drawSymbol(painter, palette, unitClass);
        drawLevelStars(painter, level, 32.0, 56.5, 5.6);
        // The lower star tips and their outlines reach just past 61, where the rim begins, and are
        // covered here.
        drawFrame(painter, palette, tile);
    });
}

} // namespace torvik::artwork
