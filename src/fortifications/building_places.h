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

    friend bool operator==(const BuildingPlace&, const BuildingPlace&) = default;
};

// Magic towers first, then ordinary towers, then fortifications, each from the highest level
// down; a kind and level with several buildings takes one place. Places are 0-based here;
// the strip numbers them 1..9.
struct BuildingPlaces {
    std::array<BuildingPlace, kBuildingPlaceCount> places{};
    int size = 0;

    const BuildingPlace& operator[](int index) const {
        return places[static_cast<std::size_t>(index)];
    }
};

// Within the limits at most nine combinations exist; counts beyond them (only a file can hold
// such) show their first nine combinations.
BuildingPlaces placesFor(const BuildingCounts& counts);

// What the building dialog offers: nothing at 51 buildings, only fortifications at two towers.
struct BuildingDialogChoices {
    bool fortification = true;
    bool towers = true;      // ordinary and magic tower together
    int preselectedKind = 1; // BuildingKind code; 0 when nothing can be added

    friend bool operator==(const BuildingDialogChoices&, const BuildingDialogChoices&) = default;
};
BuildingDialogChoices dialogChoicesFor(const BuildingCounts& counts);

// Adds one building of `level` 1..7 unless a limit forbids it (towers and magic towers at most
// two together, 51 buildings in all); returns whether it was added.
bool addBuilding(BuildingCounts& counts, BuildingKind kind, int level);

// Removes one building of place `index` (0-based) of placesFor(counts); returns false, changing
// nothing, for a place that shows nothing.
bool removeBuildingAt(BuildingCounts& counts, int index);

} // namespace torvik
