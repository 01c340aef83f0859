/*
 * Searches for the point at which one side starts to win, first in the count of each slot and then
 * in a percentage of the whole army. Both searches go through findAnswer, which is handed a
 * function that turns a number into a full set of counts, so it need not know which kind of number
 * it is varying. searchBoundary probes with the quiet battle; findAnswer then checks its result
 * with at most two fresh battles before filling in the value, cost and enemy losses.
 */
#include "calculator/victory_threshold.h"

#include "army/army_cost.h"
#include "army/army_panel_rules.h"
#include "engine/prepare_battle.h"
#include "engine/quiet_battle.h"
#include "engine/run_battle.h"

#include <algorithm>
#include <optional>

namespace torvik {
namespace {

// The probes of one side's search: quiet battles to search with, and battles prepared afresh
// from a copy of the scenario to confirm what the search found.
class WinProbe {
  public:
    WinProbe(const BattleScenario& scenario, Side side)
        : side_(side), quiet_(scenario, side), trial_(scenario),
          todaysValue_(armyValue(scenario.army(side).counts)) {}

    bool winsQuietly(const SlotArray<std::int32_t>& counts) {
        return sideWins(quiet_.play(counts).battle, side_);
    }

    // Replaces the side's whole set of counts, so nothing from an earlier trial is left in the
    // scenario copy when the battle is prepared again.
    BattleResult playAfresh(const SlotArray<std::int32_t>& counts) {
        trial_.army(side_).counts = counts;
        return runBattle(prepareBattle(trial_, nullptr), makeBattleContext(trial_), nullptr);
    }

    Side side() const { return side_; }
    // The change of the army value, as the cost field shows it, from today's counts to `counts`.
    double costOf(const SlotArray<std::int32_t>& counts) const {
        return armyValue(counts) - todaysValue_;
    }

  private:
    double armyValue(const SlotArray<std::int32_t>& counts) const {
        const ArmyInput& army = quiet_.army();
        return shownArmyValue(computeArmyCost(counts, army.levels, army.upkeepLevel).cost);
    }

    // The order of these fields matters: todaysValue_ is computed through armyValue(), which reads
    // quiet_, so quiet_ must be declared, and thus built, before it.
    Side side_;
    QuietBattle quiet_;
    BattleScenario trial_;
    double todaysValue_;
};

// Doubling away from `start` until the outcome flips, then bisecting: the smallest value of
// the bracket that wins, with the value just below it losing. Losing at `start` the search goes
// up to `high`; winning, down to `low`. nullopt when even `high` loses.
template <typename CountsAt>
std::optional<std::int32_t> searchBoundary(WinProbe& probe, CountsAt countsAt, std::int32_t start,
                                           std::int32_t low, std::int32_t high, bool winsAtStart) {
    // The outcome at `start` is taken from the caller and not probed again. If 61 is the least
    // that wins and the start is 100, the probes 99, 98, 96, 92, 84 and 68 win and 36 loses.
    // Bisecting 36 to 68 then tries 52, 60, 64, 62 and 61, and returns 61.
    std::int32_t losing = 0;
    std::int32_t winning = 0;
    std::int32_t step = 1;
    if (winsAtStart) {
        winning = start;
        for (;;) {
            if (winning == low) {
                return low;
            }
            // Steps are measured from `start`, not from the last probe, and are cut off at `low`,
            // so the loop ends there at the latest.
            const std::int32_t next = std::max(low, start - step);
            if (!probe.winsQuietly(countsAt(next))) {
                losing = next;
                break;
            }
            winning = next;
            step *= 2;
        }
    } else {
        losing = start;
        for (;;) {
            if (losing == high) {
                return std::nullopt;
            }
            // Compares before adding, so the sum cannot pass `high` or overflow. The step is
            // capped in the same way below, and once it equals `high` the next probe is `high`
            // itself.
            const std::int32_t next = start > high - step ? high : start + step;
            if (probe.winsQuietly(countsAt(next))) {
                winning = next;
                break;
            }
            losing = next;
            step = step > high / 2 ? high : step * 2;
        }
    }
    // `losing` stays below `winning` and each keeps its outcome, so when they are neighbours
    // `winning` is the boundary.
    while (winning - losing > 1) {
        const std::int32_t middle = losing + (winning - losing) / 2;
        (probe.winsQuietly(countsAt(middle)) ? winning : losing) = middle;
    }
    return winning;
}

template <typename CountsAt>
ThresholdAnswer findAnswer(WinProbe& probe, CountsAt countsAt, std::int32_t start, std::int32_t low,
                           std::int32_t high, bool winsNow) {
    ThresholdAnswer answer;
    const std::optional<std::int32_t> boundary =
        searchBoundary(probe, countsAt, start, low, high, winsNow);
    if (!boundary) {
        // Unreachable only if the largest value loses in a battle of its own as well.
        answer.status = sideWins(probe.playAfresh(countsAt(high)), probe.side())
                            ? ThresholdStatus::Unconfirmed
                            : ThresholdStatus::Unreachable;
        return answer;
    }
    const SlotArray<std::int32_t> counts = countsAt(*boundary);
    const BattleResult atBoundary = probe.playAfresh(counts);
    // At `low` there is no smaller value to test, so a win there is enough. Otherwise the value
    // just below must fail to win in a fresh battle too.
    const bool confirmed =
        sideWins(atBoundary, probe.side()) &&
        (*boundary == low || !sideWins(probe.playAfresh(countsAt(*boundary - 1)), probe.side()));
    if (!confirmed) {
        answer.status = ThresholdStatus::Unconfirmed;
        return answer;
    }
    answer.status = ThresholdStatus::Found;
    answer.value = *boundary;
    answer.cost = probe.costOf(counts);
    answer.enemyLossValue = atBoundary.lossValue[1 - sideIndex(probe.side())];
    return answer;
}

} // namespace

bool sideWins(const BattleResult& result, Side side) {
    const std::size_t own = sideIndex(side);
    return result.outcome[own] == Outcome::Won && result.outcome[1 - own] == Outcome::Lost;
}

SlotArray<std::int32_t> scaledCounts(const SlotArray<std::int32_t>& counts, std::int32_t percent) {
    SlotArray<std::int32_t> scaled{};
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        // Adding 99 before the division rounds up: 7 troops at 150 percent give 1149 / 100 = 11. A
        // slot with troops thus keeps at least one at 1 percent, an empty slot stays empty, and
        // 100 percent changes nothing. The product is taken in 64 bits so that it cannot overflow
        // before the cap.
        const std::int64_t raised = (std::int64_t{counts[k]} * percent + 99) / 100;
        scaled[k] = static_cast<std::int32_t>(std::min<std::int64_t>(raised, kMaxCount));
    }
    return scaled;
}

VictoryThreshold findVictoryThreshold(const BattleScenario& scenario, Side side) {
    VictoryThreshold threshold;
    threshold.side = side;
    const ArmyInput& army = scenario.army(side);
    WinProbe probe(scenario, side);
    // Fought once and used as the starting outcome of every search, since each of them starts from
    // today's army.
    threshold.winsNow = sideWins(probe.playAfresh(army.counts), side);
    const SlotArray<bool> holdsTroops = enabledSlots(army);
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        SlotThreshold& slot = threshold.slots[k];
        slot.holdsTroops = holdsTroops[k];
        slot.count = army.counts[k];
        if (!slot.holdsTroops) {
            continue;
        }
        // Each call starts from today's counts and changes slot k alone, so one slot's search does
        // not affect the next.
        const auto countsAt = [&army, k](std::int32_t count) {
            SlotArray<std::int32_t> counts = army.counts;
            counts[k] = count;
            return counts;
        };
        slot.answer = findAnswer(probe, countsAt, slot.count, 0, kMaxCount, threshold.winsNow);
    }
    const auto percentOf = [&army](std::int32_t percent) {
        return scaledCounts(army.counts, percent);
    };
    threshold.percent = findAnswer(probe, percentOf, kTodaysPercent, kLowestArmyPercent,
                                   kHighestArmyPercent, threshold.winsNow);
    return threshold;
}

} // namespace torvik
