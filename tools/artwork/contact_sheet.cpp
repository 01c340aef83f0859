/*
 * Paints a single tall image as a stack of bands, each under a heading. Every band function takes
 * the y where it starts and returns the y where it ends, and contactSheet threads that value
 * through them, adding 18 pixels before the next heading and 6 between a heading's baseline and
 * its band. Changing a band's height therefore moves everything below it, while the sheet's own
 * size is fixed and has to be kept large enough by hand. The pictures come from the other artwork
 * functions; here they are placed and scaled.
 */
#include "contact_sheet.h"

#include "building_picture.h"
#include "faction_palette.h"
#include "hero_picture.h"
#include "icons.h"
#include "magic_animation.h"
#include "parchment.h"
#include "unit_picture.h"
#include "unit_symbols.h"

#include <QFont>
#include <QPainter>

namespace torvik::artwork {
namespace {

// The army panels' colours: attacker light pink, defender light green.
const QColor kAttackerPanel(0xff, 0xd7, 0xd7);
const QColor kDefenderPanel(0xb0, 0xff, 0xb0);

constexpr int kSheetWidth = 1130;
constexpr int kUnitShown = 33;
// Leaves a gap of 4 pixels between neighbouring 33-pixel units.
constexpr int kUnitPitch = 37;

// The size is in pixels, not points, so text keeps its place in the layout whatever the screen's
// resolution. The style hint picks another sans serif face where Arial is absent.
QFont labelFont(int pixels, bool bold) {
    QFont font("Arial");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// `y` is the text's baseline, so the letters rise above it.
void drawHeading(QPainter& painter, int y, const QString& text) {
    painter.setFont(labelFont(13, true));
    painter.setPen(Qt::black);
    painter.drawText(QPoint(10, y), text);
}

// Five faction rows of 24 units (class by class, levels 1..3) over one panel colour.
int drawUnitGrid(QPainter& painter, int top, const QColor& panel) {
    // Five rows give 5 * 37 + 8 = 193 pixels; the 8 leaves a margin around the rows.
    const int height = kFactionCount * kUnitPitch + 8;
    painter.fillRect(QRect(6, top, kSheetWidth - 12, height), panel);
    for (int faction = 1; faction <= kFactionCount; ++faction) {
        for (int unitClass = 1; unitClass <= kSlotCount; ++unitClass) {
            for (int level = 1; level <= kUnitLevelCount; ++level) {
                const int column = (unitClass - 1) * kUnitLevelCount + (level - 1);
                // Each class is set off by 6 extra pixels. Class 2 at level 1 is column 3, so x =
                // 12 + 3 * 37 + 6 = 129.
                const int x = 12 + column * kUnitPitch + (unitClass - 1) * 6;
                const int y = top + 4 + (faction - 1) * kUnitPitch;
                painter.drawImage(QRect(x, y, kUnitShown, kUnitShown),
                                  unitPicture(faction, unitClass, level));
            }
        }
    }
    return top + height;
}

int drawLargeUnits(QPainter& painter, int top) {
    for (int faction = 1; faction <= kFactionCount; ++faction) {
        for (int unitClass = 1; unitClass <= kSlotCount; ++unitClass) {
            // Integer division puts factions 1 to 3 in a left block and the rest in a right block
            // 556 pixels further on. Faction 4 starts at x = 568, back on the first row.
            const int x = 12 + (unitClass - 1) * 68 + (faction - 1) / 3 * 556;
            const int y = top + ((faction - 1) % 3) * 68;
            // Shows one level per unit, cycling along the row: faction 1 gets levels 3, 1, 2, 3
            // and so on, and the next faction starts one step later.
            painter.drawImage(QPoint(x, y),
                              unitPicture(faction, unitClass, 1 + (faction + unitClass) % 3));
        }
    }
    return top + 3 * 68;
}

int drawHeroesAndBuildings(QPainter& painter, int top) {
    // Starts at 0 to include the picture of a hero place nobody has taken.
    for (int faction = 0; faction <= kFactionCount; ++faction) {
        const QImage hero = heroPicture(faction);
        painter.drawImage(QPoint(12 + faction * 70, top), hero);
        painter.drawImage(QRect(12 + faction * 70 + 16, top + 68, 33, 33), hero);
    }
    // Buildings as on the strip (37 x 40 with the level digit) and in the dialog (44 x 44).
    for (int kind = 1; kind <= 3; ++kind) {
        const QImage building = buildingPicture(kind);
        // The 120-pixel step holds the full-size picture and, 68 pixels to its right, the scaled
        // copies.
        const int x = 450 + (kind - 1) * 120;
        painter.drawImage(QPoint(x, top), building);
        painter.drawImage(QRect(x + 68, top, 44, 44), building);
        const QRect place(x + 70, top + 56, 37, 40);
        painter.drawImage(place, building);
        QFont digit = labelFont(21, true); // 16 points on the program's screen
        painter.setFont(digit);
        painter.setPen(QColor(0xff, 0xff, 0x00));
        // The point is the baseline's left end: 39 pixels down a 40-pixel picture, so the digit
        // stands at its bottom. The sample levels are 5, 6 and 7.
        painter.drawText(QPoint(place.x() + 14, place.y() + 22 + 17), QString::number(kind + 4));
    }
    return top + 104;
}

int drawIconsAndFrames(QPainter& painter, int top) {
    painter.drawImage(QPoint(12, top), titlePicture());
    const QImage icons[] = {upkeepIcon(), attackIcon(), specialisationIcon(), addBuildingIcon(),
                            resetIcon()};
    int x = 330;
    for (const QImage& icon : icons) {
        painter.drawImage(QPoint(x, top), icon);
        painter.drawImage(QRect(x, top + 36, icon.width() * 2, icon.height() * 2), icon);
        // Steps by the doubled width, since the enlarged copy below is the wider of the two.
        x += icon.width() * 2 + 14;
    }
    x += 10;
    for (const QImage& frame : magicAnimationFrames()) {
        painter.drawImage(QPoint(x, top), frame);
        x += 44;
    }
    return top + 104;
}

int drawBackgrounds(QPainter& painter, int top) {
    const QImage main = mainBackground();
    // The main window's background as the magic dialog stretches it, with a line of text.
    const QRect dialog(12, top, 586, 422);
    painter.drawImage(dialog, main);
    painter.setFont(labelFont(13, false));
    painter.setPen(Qt::black);
    painter.drawText(QPoint(dialog.x() + 10, dialog.y() + 20),
                     QStringLiteral("Добавить магию: атака 15 %, защита 3 ед., все юниты"));
    painter.drawText(QPoint(dialog.x() + 10, dialog.bottom() - 10),
                     QStringLiteral("Атакующий   Гл. защитник   Расчет боя"));
    // QRect::right() is x + width - 1, here 597, so the next picture starts at 611.
    painter.drawImage(QPoint(dialog.right() + 14, top), buildingDialogBackground());
    painter.drawText(QPoint(dialog.right() + 24, top + 20), QStringLiteral("Уровень здания"));
    const QImage exact = exactValuesBackground();
    painter.drawImage(QRect(dialog.right() + 14, top + 160, exact.width() / 2, exact.height() / 2),
                      exact);
    return top + 430;
}

} // namespace

QImage contactSheet() {
    // A new QImage has undefined contents, so the background must cover it all before anything
    // else is drawn. The bands end at y = 1372; a new or taller one may need more than these 1420
    // rows.
    QImage sheet(kSheetWidth, 1420, QImage::Format_RGB32);
    QPainter painter(&sheet);
    // Most pictures here are drawn scaled, and without smooth scaling they would look rougher.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawImage(sheet.rect(), mainBackground());

    int y = 18;
    drawHeading(painter, y, QStringLiteral("Units at 33 x 33, attacker panel"));
    y = drawUnitGrid(painter, y + 6, kAttackerPanel) + 18;
    drawHeading(painter, y, QStringLiteral("Units at 33 x 33, defender panel"));
    y = drawUnitGrid(painter, y + 6, kDefenderPanel) + 18;
    drawHeading(painter, y, QStringLiteral("Units at full size"));
    y = drawLargeUnits(painter, y + 6) + 18;
    drawHeading(painter, y, QStringLiteral("Heroes; buildings at 64, 44 and 37 x 40 with level"));
    y = drawHeroesAndBuildings(painter, y + 6) + 18;
    drawHeading(painter, y, QStringLiteral("Title, icons (1x, 2x), dm.gif frames"));
    y = drawIconsAndFrames(painter, y + 6) + 18;
    drawHeading(painter, y,
                QStringLiteral("Backgrounds: png1 at 586 x 422, png2, png3 at half size"));
    drawBackgrounds(painter, y + 6);
    // The painter has to let go of the image before it is returned.
    painter.end();
    return sheet;
}

} // namespace torvik::artwork
