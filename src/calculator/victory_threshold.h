#pragma once
// "Что нужно для победы": for one side, how many of each slot's troops (and what share of the
// whole army) it takes to win, everything else kept as it is. "Wins" means the side Won and the
// enemy Lost.
//
// Each answer is a boundary found by doubling from today's value and then bisecting, on quiet
// battles; the outcome need not be monotonic in a count (terror, retreat thresholds), so it is
// the boundary this search meets, not necessarily the only one. Every boundary is then confirmed
// by battles prepared afresh from the changed scenario: at the value the side wins and one below
// it does not. A boundary those battles do not confirm is never given as an answer.

#include "engine/battle_records.h"
#include "engine/battle_scenario.h"

#include <cstdint>

namespace torvik {

inline constexpr std::int32_t kLowestArmyPercent = 1;
inline constexpr std::int32_t kHighestArmyPercent = 1000;
inline constexpr std::int32_t kTodaysPercent = 100;

enum class ThresholdStatus : std::uint8_t {
    Found,
    Unreachable, // losing today, and still losing at the largest value
    Unconfirmed, // the search met a boundary the confirming battles disagreed with
};

struct ThresholdAnswer {
    ThresholdStatus status = ThresholdStatus::Unreachable;
    std::int32_t value = 0;    // the count or percentage, when Found
    double cost = 0;           // the army value's change at `value` (negative: money saved)
    double enemyLossValue = 0; // the enemy's losses in money at `value`
};

struct SlotThreshold {
    bool holdsTroops = true; // false for the slots a monster army does not have
    std::int32_t count = 0;  // today's
    ThresholdAnswer answer;  // meaningful only when holdsTroops
};

struct VictoryThreshold {
    Side side = Side::Attacker;
    bool winsNow = false;
    SlotArray<SlotThreshold> slots{};
    // The smallest whole percentage 1..1000 of every count (rounded up, at most kMaxCount).
    ThresholdAnswer percent;
};

// True when `side` Won and its enemy Lost.
bool sideWins(const BattleResult& result, Side side);

// All eight slots and the percentage for `side` of `scenario`.
VictoryThreshold findVictoryThreshold(const BattleScenario& scenario, Side side);

// `counts` scaled by `percent` / 100, each rounded up and kept at most kMaxCount.
SlotArray<std::int32_t> scaledCounts(const SlotArray<std::int32_t>& counts, std::int32_t percent);

} // namespace torvik
