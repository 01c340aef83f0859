#pragma once
// Changes the page makes to one side of its battle file: the magic list and siege means as the
// magic dialog edits them, and the army and magic list files the desktop program saves. Each
// takes the battle file's JSON text, reads only the side's object with the battle file reader
// (so a problem elsewhere in the battle never blocks an edit of this side), changes the side's
// model with the core's own functions, and gives back the side's object as the battle file
// writer writes it. Knows nothing of JavaScript; the bindings hand these to the page.

#include "data/game_types.h"
#include "magic/magic_editing.h"

#include <functional>
#include <string>
#include <string_view>

namespace torvik {
struct ArmyInput;
}

namespace torvik::web {

// "attacker" or "defender": the side's key in a battle file.
std::string_view sideKey(Side side);

struct SideResult {
    std::string error; // the reader's message ("attacker.magic[0].stat: ..."); then nothing else
    std::string side;  // JSON of the side's object after the change
};

// Reads `side` of `battleFile`, hands its model to `change` (which returns an empty text or a
// refusal that leaves the battle unchanged) and writes the side back.
SideResult changeSide(const std::string& battleFile, Side side,
                      const std::function<std::string(ArmyInput&)>& change);

// Reads `side` of `battleFile` into `army`; the reader's message when it is refused.
std::string readSide(const std::string& battleFile, Side side, ArmyInput& army);

// The siege fields as the dialog shows them: list indexes and the four edits' texts.
struct SiegeFields {
    int weapon = 0;
    int weaponLevel = 0;
    int trojanHorse = 0;
    std::string fortificationLoss;
    std::string magicTowerChange;
    std::string towerChange;
    std::string perRound;
};

// Stores the fields into `army`'s siege means as closing the dialog does (an empty edit
// counts as 0; the defender's weapon is always the ballista). A text that is not digits
// within the field's length, or a level outside 0..5, is refused with a message naming it.
std::string storeSiegeFields(ArmyInput& army, Side side, const SiegeFields& fields);

} // namespace torvik::web
