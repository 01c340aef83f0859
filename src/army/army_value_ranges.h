#pragma once
// The ranges an army's values keep, whatever a field, a file or a command hands in: exactly
// the values a battle file takes back. The calculator's commands put every value through these
// before it enters the state, so that a battle the window or the page holds can always be
// saved and opened again.

#include "army/army_input.h"

#include <cstdint>

namespace torvik {

// 0..9999999; 0 in a slot that the army's monster level has no unit for.
std::int32_t countInRange(const ArmyInput& army, int slot, std::int64_t count);
// 1..3.
std::uint8_t unitLevelInRange(std::int64_t level);
// 1..7.
int monsterLevelInRange(std::int64_t level);
// 50..100; a monster army always 100 (monsters do not retreat).
int retreatInRange(const ArmyInput& army, std::int64_t threshold);
// 0..7.
std::uint8_t upkeepLevelInRange(std::int64_t level);
// 0..9999999; a value that is no number keeps `inForce`.
double exactValueInRange(double value, double inForce);
// Weapon 0..1, levels 0..5, percentages 0..9999, "в каждом раунде" 0..99999.
SiegeInput siegeInRange(const SiegeInput& siege);

} // namespace torvik
