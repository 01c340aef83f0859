#pragma once
// The defender's buildings, its "Защитник" specialisation and the limits on what it may hold.

#include "data/game_types.h"

#include <array>
#include <cstdint>
#include <string>

namespace torvik {

enum class BuildingKind : std::uint8_t { Fortification = 1, Tower = 2, MagicTower = 3 };
inline constexpr int kBuildingKindCount = 3;

inline constexpr int kMaxTowersTogether = 2;
inline constexpr int kMaxBuildings = 51;
inline constexpr int kMaxSpecialisation = 3;

struct BuildingCounts {
    // counts[kind - 1][level - 1]
    std::array<std::array<std::uint8_t, kBuildingLevelCount>, kBuildingKindCount> counts{};

    int count(BuildingKind kind, int level) const {
        return counts[static_cast<std::size_t>(kind) - 1][static_cast<std::size_t>(level - 1)];
    }
    void set(BuildingKind kind, int level, int value) {
        counts[static_cast<std::size_t>(kind) - 1][static_cast<std::size_t>(level - 1)] =
            static_cast<std::uint8_t>(value);
    }
    int total(BuildingKind kind) const;
    int towersTogether() const { return total(BuildingKind::Tower) + total(BuildingKind::MagicTower); }
    int total() const;
    bool hasAny(BuildingKind kind) const { return total(kind) > 0; }

    friend bool operator==(const BuildingCounts&, const BuildingCounts&) = default;
};

struct SpecialisationFigures {
    int towerBonusPercent = 0;
    int fortificationLossBonus = 0;
    int fortificationDefenceBonus = 0;
};
// `level` 0..3.
SpecialisationFigures defenderSpecialisation(int level);

// The picture of a kind of building in the `img` folder: "ob1.png" .. "ob3.png".
std::string buildingPictureName(BuildingKind kind);

} // namespace torvik
