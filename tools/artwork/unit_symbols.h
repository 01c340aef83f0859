#pragma once
// The symbol of each unit class, drawn as vector shapes in a 64 x 64 picture. The shapes stay
// inside x 6..58, y 4..48, leaving the bottom band free for the level marks.

#include "data/game_types.h"

#include <QPainterPath>

namespace torvik::artwork {

struct ClassSymbol {
    QPainterPath shape; // filled with the faction's ink and outlined
    QPainterPath marks; // details filled with the outline colour over the shape
};

// `unitClass` is the code 1..8: 1 carrier (cart), 2 warrior (sword), 3 rider (horse head),
// 4 flyer (wings), 5 archer (bow and arrow), 6 healer (cross), 7 mercenary (axe), 8 mage
// (staff with a star). Anything else gives an empty symbol.
ClassSymbol classSymbol(int unitClass);

} // namespace torvik::artwork
