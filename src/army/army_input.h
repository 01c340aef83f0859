#pragma once
// What an army panel holds for one side: the model behind its controls.

#include "data/game_types.h"
#include "magic/magic_list.h"

#include <array>
#include <cstdint>

namespace torvik {

inline constexpr std::int32_t kMaxCount = 9999999;
inline constexpr int kMinRetreat = 50;
inline constexpr int kMaxRetreat = 100;
inline constexpr int kMaxUpkeepLevel = 7;
// Values 1..8 are the slots' attack, 9 and 10 the defender's two ordinary towers.
inline constexpr int kExactAttackCount = 10;
using ExactAttackValues = std::array<double, kExactAttackCount>;
// The monster level a "Руины" army takes when the faction is chosen.
inline constexpr int kStartMonsterLevel = 6;

struct ArmyInput {
    Faction faction = Faction::Knight;
    int monsterLevel = kStartMonsterLevel; // "Руины" only
    bool renegade = false;
    SlotArray<std::int32_t> counts{};
    SlotArray<std::uint8_t> levels{1, 1, 1, 1, 1, 1, 1, 1};
    int retreatThreshold = kMaxRetreat;
    AttackLevel attackLevel = AttackLevel::Avg;
    ExactAttackValues exactAttack{};
    // Kept in 8 bits as the upkeep combo keeps it; levels above 7 mean no discount.
    std::uint8_t upkeepLevel = 0;
    MagicList magic;
    SiegeInput siege;

    int level(int slot) const { return levels[static_cast<std::size_t>(slot - 1)]; }
    std::int32_t count(int slot) const { return counts[static_cast<std::size_t>(slot - 1)]; }

    friend bool operator==(const ArmyInput&, const ArmyInput&) = default;
};

} // namespace torvik
