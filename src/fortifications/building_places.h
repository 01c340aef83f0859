#pragma once
// The defender's building strip as data: which kind and level each of its nine places shows,
// what the building dialog still offers, and adding or removing a building within the limits.

#include "fortifications/buildings.h"

#include <array>

namespace torvik {

inline constexpr int kBuildingPlaceCount = 9;

struct BuildingPlace {
    BuildingKind kind = BuildingKind::Fortification;
    int level = 0;
    int count = 0;
};

// Magic towers first, then ordinary towers, then fortifications, each from the highest level
// down; a kind and level with several buildings takes one place.
struct BuildingPlaces {
    std::array<BuildingPlace, kBuildingPlaceCount> places{};
    int size = 0;

    const BuildingPlace& operator[](int index) const { return places[static_cast<std::size_t>(index)]; }
};

BuildingPlaces placesFor(const BuildingCounts& counts);

// What the building dialog offers: nothing at 51 buildings, only fortifications at two towers.
struct BuildingChoices {
    bool fortification = true;
    bool towers = true;
    int preselectedKind = 1; // 0 when nothing can be added
};
BuildingChoices choicesFor(const BuildingCounts& counts);

// Adds one building unless a limit forbids it; returns whether it was added.
bool addBuilding(BuildingCounts& counts, BuildingKind kind, int level);

// Removes one building of the place `index` (0-based) of `places`.
void removeBuildingAt(BuildingCounts& counts, const BuildingPlaces& places, int index);

} // namespace torvik
