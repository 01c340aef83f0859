/*
 * Forces values into the ranges an army may hold, correcting them silently instead of refusing
 * them. Most go through one clamp on a wide integer; counts and the retreat threshold also depend
 * on the army's faction, so that has to be set before they are checked.
 */
#include "army/army_value_ranges.h"

#include "army/army_panel_rules.h"
#include "magic/magic_editing.h"

#include <algorithm>
#include <cmath>

namespace torvik {
namespace {

template <typename Value> Value inRange(std::int64_t value, std::int64_t lowest, std::int64_t highest) {
    // Clamping comes before the cast, as a narrow type would wrap first: 257 as a unit level gives
    // 3, whereas cast to 8 bits it would pass as 1.
    return static_cast<Value>(std::clamp(value, lowest, highest));
}

} // namespace

std::int32_t countInRange(const ArmyInput& army, int slot, std::int64_t count) {
    // This reads the army's current monster level too, so a count checked before that level
    // changes may no longer fit.
    if (!enabledSlots(army)[static_cast<std::size_t>(slot - 1)]) {
        return 0;
    }
    return inRange<std::int32_t>(count, 0, kMaxCount);
}

std::uint8_t unitLevelInRange(std::int64_t level) { return inRange<std::uint8_t>(level, 1, kUnitLevelCount); }

int monsterLevelInRange(std::int64_t level) { return inRange<int>(level, 1, kMonsterLevelCount); }

int retreatInRange(const ArmyInput& army, std::int64_t threshold) {
    if (army.faction == Faction::Ruins) {
        return kMaxRetreat;
    }
    return inRange<int>(threshold, kMinRetreat, kMaxRetreat);
}

std::uint8_t upkeepLevelInRange(std::int64_t level) { return inRange<std::uint8_t>(level, 0, kMaxUpkeepLevel); }

double exactValueInRange(double value, double inForce) {
    // NaN compares false with both bounds and would pass through the clamp unchanged. Infinities
    // need no such test, as they end at the nearer bound.
    if (std::isnan(value)) {
        return inForce;
    }
    return std::clamp(value, 0.0, static_cast<double>(kMaxCount));
}

SiegeInput siegeInRange(const SiegeInput& siege) {
    SiegeInput kept = siege;
    // Any weapon value other than the ballista, even one outside the enumeration, becomes the
    // catapult.
    kept.weapon = siege.weapon == SiegeWeapon::Ballista ? SiegeWeapon::Ballista : SiegeWeapon::Catapult;
    kept.weaponLevel = inRange<std::uint8_t>(siege.weaponLevel, 0, kMaxSiegeLevel);
    kept.trojanHorse = inRange<std::uint8_t>(siege.trojanHorse, 0, kMaxSiegeLevel);
    kept.fortificationLoss = inRange<std::int32_t>(siege.fortificationLoss, 0, kMaxSiegePercent);
    kept.magicTowerChange = inRange<std::int32_t>(siege.magicTowerChange, 0, kMaxSiegePercent);
    kept.towerChange = inRange<std::int32_t>(siege.towerChange, 0, kMaxSiegePercent);
    kept.perRound = inRange<std::int32_t>(siege.perRound, 0, kMaxPerRound);
    return kept;
}

} // namespace torvik
