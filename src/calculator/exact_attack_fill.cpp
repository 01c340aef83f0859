/*
 * Fills and maintains the array of exact attack values, where the unit slots come first and two
 * tower values follow. fillExactAttack copies catalogue figures into it when an army enters exact
 * mode, and the building handlers recompute the tower pair or take the defender out of that mode.
 * Once an army is in exact mode its attackLevel no longer tells which catalogue level it came
 * from, so callers keep the level returned by fillExactAttack and pass it back in as
 * lastAttackLevel.
 */
#include "calculator/exact_attack_fill.h"

#include "army/army_panel_rules.h"
#include "data/battle_tables.h"
#include "data/unit_catalogue.h"

namespace torvik {
namespace {

constexpr std::size_t kFirstTowerValue = 8; // values 9 and 10

void setTowerValues(ArmyInput& army, const std::array<double, 2>& values) {
    army.exactAttack[kFirstTowerValue] = values[0];
    army.exactAttack[kFirstTowerValue + 1] = values[1];
}

// The catapult is read from the attacker's siege input, so the defender's tower values depend on
// both sides of the scenario.
std::array<double, 2> defenderTowerValues(const BattleScenario& scenario, AttackLevel level) {
    return exactTowerValues(placesFor(scenario.buildings), scenario.specialisation,
                            catapultLowersTowers(scenario.attacker.siege), level);
}

} // namespace

std::array<double, 2> exactTowerValues(const BuildingPlaces& places, int specialisation,
                                       bool catapult, AttackLevel level) {
    // A bonus of 20 percent gives a factor of 1.2.
    const double factor = 1 + defenderSpecialisation(specialisation).towerBonusPercent / 100.0;
    const int lowering = catapult ? 1 : 0;
    std::array<double, 2> values{};
    std::size_t next = 0;
    for (int i = 0; i < places.size; ++i) {
        const BuildingPlace& place = places[i];
        if (place.kind != BuildingKind::Tower) {
            continue;
        }
        // Both values may come from one place: a place with three towers fills the pair and its
        // third tower is ignored. Under a catapult a level 4 tower is looked up at level 3.
        // Entries not reached keep their initial 0.
        for (int tower = 0; tower < place.count && next < values.size(); ++tower) {
            values[next++] = factor * towerAttack(place.level - lowering, level);
        }
    }
    return values;
}

AttackLevel fillExactAttack(BattleScenario& scenario, Side side, AttackLevel lastAttackLevel) {
    ArmyInput& army = scenario.army(side);
    // Saved before the next line overwrites it; the catalogue look-ups and the return value need
    // the old level.
    const AttackLevel entered = army.attackLevel;
    army.attackLevel = AttackLevel::Exact;
    // A repeated click has no catalogue level to read from, so the slot values stay and the caller
    // gets its own level back.
    if (entered == AttackLevel::Exact) {
        if (side == Side::Attacker) {
            setTowerValues(army, {0, 0});
        }
        return lastAttackLevel;
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const UnitStats& stats =
            unitStats(army.faction, static_cast<UnitClass>(slot), army.level(slot));
        army.exactAttack[static_cast<std::size_t>(slot - 1)] = catalogueAttack(stats, entered);
    }
    setTowerValues(army, side == Side::Defender ? defenderTowerValues(scenario, entered)
                                                : std::array<double, 2>{});
    return entered;
}

void refreshExactTowerValues(BattleScenario& scenario, AttackLevel lastAttackLevel) {
    if (scenario.defender.attackLevel == AttackLevel::Exact) {
        // The defender's own level is Exact here, so the table is read at the remembered level.
        setTowerValues(scenario.defender, defenderTowerValues(scenario, lastAttackLevel));
    }
}

EditableTowerFields editableTowerFields(Side side, int towerCount) {
    if (side != Side::Defender) {
        return {};
    }
    return {towerCount >= 1, towerCount >= 2};
}

bool addBuildingFromDialog(BattleScenario& scenario, BuildingKind kind, int level,
                           AttackLevel lastAttackLevel) {
    const bool added = addBuilding(scenario.buildings, kind, level);
    if (added && kind == BuildingKind::Tower) {
        leaveExactMode(scenario.defender, lastAttackLevel);
    }
    // Also runs when the limits refused the building. After a new tower the defender has left
    // exact mode, and the call changes nothing.
    refreshExactTowerValues(scenario, lastAttackLevel);
    return added;
}

bool removeBuildingFromStrip(BattleScenario& scenario, int index, AttackLevel lastAttackLevel) {
    if (!removeBuildingAt(scenario.buildings, index)) {
        return false;
    }
    // Must come before leaveExactMode: the refresh acts only while the defender is in exact mode,
    // so in the reverse order the old tower values would stay in the array.
    refreshExactTowerValues(scenario, lastAttackLevel);
    leaveExactMode(scenario.defender, lastAttackLevel);
    return true;
}

void chooseSpecialisation(BattleScenario& scenario, int level, AttackLevel lastAttackLevel) {
    scenario.specialisation = level;
    // The tower pair is not recomputed here; the new specialisation enters it the next time the
    // defender is filled from a catalogue level.
    leaveExactMode(scenario.defender, lastAttackLevel);
}

} // namespace torvik
