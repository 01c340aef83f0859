#pragma once
// The exact attack values of an army: what the "точн." button fills in, which tower fields
// can be typed, and how the building strip's handlers keep the defender's two tower values in
// step with its towers.
//
// `lastAttackLevel` is the one catalogue level (Min, Avg or Max) shared by both sides that an
// army had when it last entered exact mode; leaving exact mode through a change of units
// returns to it.

#include "engine/battle_scenario.h"
#include "fortifications/building_places.h"

#include <array>

namespace torvik {

// Attack of the first two ordinary towers, walking the places in order and counting each
// tower of a place once: (1 + tower bonus / 100) x the table attack at `level` (Min..Max) of
// the tower's level, one lower under `catapult`. A tower that is not there gives 0; towers
// beyond the second get nothing.
std::array<double, 2> exactTowerValues(const BuildingPlaces& places, int specialisation,
                                       bool catapult, AttackLevel level);

// The "точн." click of `side`: the army enters exact mode. Coming from a catalogue level it
// takes each slot's catalogue attack at that level and, for the defender, the tower values of
// its buildings; coming from exact mode it keeps what was typed. The attacker's tower values
// are always 0. Returns the new last attack level.
AttackLevel fillExactAttack(BattleScenario& scenario, Side side, AttackLevel lastAttackLevel);

// While the defender is in exact mode its two tower values are recomputed from the buildings
// at `lastAttackLevel`; otherwise nothing changes.
void refreshExactTowerValues(BattleScenario& scenario, AttackLevel lastAttackLevel);

// Which of the two exact tower fields can be typed: only the defender's, one per tower
// (`towerCount` as the hints counted them).
struct EditableTowerFields {
    bool first = false;
    bool second = false;

    friend bool operator==(const EditableTowerFields&, const EditableTowerFields&) = default;
};
EditableTowerFields editableTowerFields(Side side, int towerCount);

// The building dialog's "Добавить": adds the building if the limits allow; a new ordinary tower
// ends the defender's exact mode, anything else keeps its tower values in step. Returns
// whether a building was added.
bool addBuildingFromDialog(BattleScenario& scenario, BuildingKind kind, int level,
                           AttackLevel lastAttackLevel);

// A click on the strip's place `index` (0-based): one building of it less; the tower values
// are recomputed, then the defender leaves exact mode. Returns false for an empty place.
bool removeBuildingFromStrip(BattleScenario& scenario, int index, AttackLevel lastAttackLevel);

// A "Защитник" button `level` 0..3: the defender leaves exact mode.
void chooseSpecialisation(BattleScenario& scenario, int level, AttackLevel lastAttackLevel);

} // namespace torvik
