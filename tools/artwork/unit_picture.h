#pragma once
// The 64 x 64 picture of one unit: a tile in the faction's colours, the class symbol on it and
// one to three gold stars in the bottom band for the level.

#include "data/game_types.h"

#include <QImage>
#include <QPainter>

namespace torvik::artwork {

inline constexpr int kUnitPictureSize = 64;

// `faction` 1..5, `unitClass` 1..8, `level` 1..3.
QImage unitPicture(int faction, int unitClass, int level);

// The stars of `level` drawn centred on (centreX, centreY), shared with other level displays.
void drawLevelStars(QPainter& painter, int level, double centreX, double centreY, double radius);

} // namespace torvik::artwork
