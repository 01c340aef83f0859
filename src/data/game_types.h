#pragma once
// The game's small shared vocabulary: factions, unit classes, levels, terrains and sides.
//
// Codes follow the player's lists: a faction or terrain is stored as the item index of its
// choice list (0-based) and converted to the game's 1-based code where the rules ask for it.
// Slot k of an army always holds unit class k, so slot and class numbers are one thing.

#include <array>
#include <cstdint>

namespace torvik {

inline constexpr int kSlotCount = 8;
inline constexpr int kFactionCount = 5;
inline constexpr int kTerrainCount = 9;
inline constexpr int kUnitLevelCount = 3;
inline constexpr int kMonsterLevelCount = 7;
inline constexpr int kBuildingLevelCount = 7;

// Item index of a faction box; `+ 1` gives the game's faction code.
enum class Faction : std::uint8_t { Knight = 0, Elf = 1, DarkElf = 2, Demon = 3, Ruins = 4 };

// 1-based like the slots; slot k holds class k.
enum class UnitClass : std::uint8_t {
    Carrier = 1,
    Warrior = 2,
    Rider = 3,
    Flyer = 4,
    Archer = 5,
    Healer = 6,
    Mercenary = 7,
    Mage = 8
};

enum class AttackLevel : std::uint8_t { Min = 1, Avg = 2, Max = 3, Exact = 4 };

enum class Side : std::uint8_t { Attacker = 1, Defender = 2 };

// Per-slot values indexed 0..7 for slots 1..8.
template <typename T> using SlotArray = std::array<T, kSlotCount>;

inline constexpr int slotIndex(UnitClass unitClass) { return static_cast<int>(unitClass) - 1; }
// Class codes 1..8 as the magic lists and the slots number them.
inline constexpr int kHealerClass = static_cast<int>(UnitClass::Healer);
inline constexpr int kMageClass = static_cast<int>(UnitClass::Mage);
// Warriors, riders, flyers and archers pursue a fleeing enemy; carriers, healers, mercenaries
// and mages never do.
inline constexpr bool pursues(int unitClass) {
    return unitClass >= static_cast<int>(UnitClass::Warrior) && unitClass <= static_cast<int>(UnitClass::Archer);
}

inline constexpr int factionCode(Faction faction) { return static_cast<int>(faction) + 1; }
inline constexpr int kRuinsCode = factionCode(Faction::Ruins);
// Knights and elves are allies, and so are dark elves and demons (faction codes 1-2, 3-4).
inline constexpr bool alliedFactions(int a, int b) { return a != b && (a + 1) / 2 == (b + 1) / 2; }

inline constexpr bool isValidUnitLevel(int level) { return level >= 1 && level <= kUnitLevelCount; }

} // namespace torvik
