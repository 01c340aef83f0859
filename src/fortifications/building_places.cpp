/*
 * Turns building counts into an ordered list of places and changes the counts within the limits on
 * all buildings and on towers.
 */
#include "fortifications/building_places.h"

namespace torvik {

// Magic towers come first, then towers, then fortifications, each from the highest level down.
// Empty levels take no place, and the list stops when it is full.
BuildingPlaces placesFor(const BuildingCounts& counts) {
    BuildingPlaces result;
    for (BuildingKind kind :
         {BuildingKind::MagicTower, BuildingKind::Tower, BuildingKind::Fortification}) {
        for (int level = kBuildingLevelCount; level >= 1; --level) {
            const int count = counts.count(kind, level);
            if (count != 0 && result.size < kBuildingPlaceCount) {
                result.places[static_cast<std::size_t>(result.size++)] = {kind, level, count};
            }
        }
    }
    return result;
}

BuildingDialogChoices dialogChoicesFor(const BuildingCounts& counts) {
    if (counts.total() >= kMaxBuildings) {
        return {false, false, 0};
    }
    if (counts.towersTogether() >= kMaxTowersTogether) {
        return {true, false, 1};
    }
    return {true, true, 1};
}

// Both kinds of tower share one limit, while fortifications are held by the total alone. A refusal
// leaves the counts unchanged.
bool addBuilding(BuildingCounts& counts, BuildingKind kind, int level) {
    const bool tower = kind != BuildingKind::Fortification;
    if (level < 1 || level > kBuildingLevelCount || counts.total() >= kMaxBuildings ||
        (tower && counts.towersTogether() >= kMaxTowersTogether)) {
        return false;
    }
    counts.set(kind, level, counts.count(kind, level) + 1);
    return true;
}

// The index refers to the list as built from the current counts. Taking the last building of a
// place moves later places down by one, so old indices must not be reused.
bool removeBuildingAt(BuildingCounts& counts, int index) {
    const BuildingPlaces places = placesFor(counts);
    if (index < 0 || index >= places.size) {
        return false;
    }
    const BuildingPlace& place = places[index];
    counts.set(place.kind, place.level, place.count - 1);
    return true;
}

} // namespace torvik
