#pragma once
// One colour scheme per faction, so a picture's faction is known by its colours alone.

#include "data/game_types.h"

#include <QColor>

namespace torvik::artwork {

struct FactionPalette {
    QColor light;   // top of the tile gradient
    QColor dark;    // bottom of the tile gradient
    QColor rim;     // frame around the tile
    QColor ink;     // the symbol on the tile
    QColor outline; // dark edge around the symbol and the frame
    QColor accent;  // small details (plumes, glows)
};

// `faction` is the code 1..5; anything else gets the Ruins scheme.
FactionPalette factionPalette(int faction);

} // namespace torvik::artwork
