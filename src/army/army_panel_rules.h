#pragma once
// What the army panel's handlers change in the side's model, apart from any widget: faction
// and monster levels, unit levels, resets, the retreat threshold, exact mode, and the names of
// the pictures to show.

#include "army/army_input.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

// A faction change: a "Руины" army takes monster level 6 (its composition's levels, absent
// slots emptied) and never retreats; other factions keep everything else.
void changeFaction(ArmyInput& army, Faction faction);

// Monster level `level` 1..7: the composition's levels; counts of absent slots become 0.
void chooseMonsterLevel(ArmyInput& army, int level);

// The slots whose count can be entered: all, or those the monster level has.
SlotArray<bool> enabledSlots(const ArmyInput& army);

// A level button click: 1 -> 2 -> 3 -> 1.
void cycleLevel(ArmyInput& army, int slot);
// A right click on any level button: all to 3, or all to 1 when all are 3 already.
void setAllLevelsByRightClick(ArmyInput& army);

// Units changed while exact values were in use: back to the level the army had before.
void leaveExactMode(ArmyInput& army, AttackLevel lastAttackLevel);

// Left button on the reset button: all counts 0.
void resetCounts(ArmyInput& army);
// Right button: counts 0, levels 1 (a monster army keeps its levels), no magic, no siege
// means but the weapon choice, and exact mode left.
void resetArmyFully(ArmyInput& army, AttackLevel lastAttackLevel);

// Enter in the retreat field: above 100 gives 100, below 50 gives 50. An empty field (or any
// text that is not a number) changes nothing and keeps the threshold it had: nullopt.
std::optional<int> clampRetreatOnEnter(std::string_view text);

// The hero picture: the faction's hero while the side has magic, else the empty hero.
std::string heroPictureName(const ArmyInput& army);
// After the magic dialog closes, siege means alone also call the faction's hero.
std::string heroPictureNameAfterMagicDialog(const ArmyInput& army);
// The hero `shown` once the army has another faction (an army file loaded): a called hero
// becomes the new faction's, the empty hero stays.
std::string heroPictureNameForFaction(const ArmyInput& army, const std::string& shown);

// "img" + faction + slot + level, ".jpg" then ".png": the later file wins when both exist.
std::vector<std::string> slotPictureNames(Faction faction, int slot, int level);

} // namespace torvik
