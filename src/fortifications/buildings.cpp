/*
 * Adds up the defender's buildings by kind and over all kinds, and supplies the figures of a
 * specialisation level and the picture name of a building kind.
 */
#include "fortifications/buildings.h"

#include <cassert>

namespace torvik {

int BuildingCounts::total(BuildingKind kind) const {
    int sum = 0;
    for (int level = 1; level <= kBuildingLevelCount; ++level) {
        sum += count(kind, level);
    }
    return sum;
}

int BuildingCounts::total() const {
    return total(BuildingKind::Fortification) + total(BuildingKind::Tower) +
           total(BuildingKind::MagicTower);
}

SpecialisationFigures defenderSpecialisation(int level) {
    static constexpr SpecialisationFigures kTable[kMaxSpecialisation + 1] = {
        {0, 0, 0}, {50, 10, 1}, {75, 20, 2}, {100, 30, 3}};
    // The level indexes the table directly, so level 2 gives {75, 20, 2}.
    assert(level >= 0 && level <= kMaxSpecialisation);
    return kTable[level];
}

std::string buildingPictureName(BuildingKind kind) {
    return "ob" + std::to_string(static_cast<int>(kind)) + ".png";
}

} // namespace torvik
