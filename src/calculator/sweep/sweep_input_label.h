#pragma once
// How a map of outcomes names an input to the player: the comparison's own labels of the battle
// file's key paths ("Атакующий: воин, количество", "Обычная башня 3 ур., число", "Защитник:
// отступать при потерях, %"), so a map's axes read as the history's differences do.

#include "calculator/sweep/sweep_input.h"

#include <string>

namespace torvik {

// The Russian name of `input`; a magic entry's amount is "Атакующий: магия 2, количество".
std::string sweepInputLabel(const SweepInput& input);

} // namespace torvik
