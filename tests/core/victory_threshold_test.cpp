// "Что нужно для победы": every answer is a boundary that whole battles confirm, and where the
// outcome changes only once the answer is the count a plain count-by-count scan finds.

#include "army/army_cost.h"
#include "battle_file/battle_file.h"
#include "battle_generator.h"
#include "calculator/victory_threshold.h"
#include "engine/battle_command.h"
#include "scenario_builders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace torvik {
namespace {

// The macro has to expand to a string literal; the slash is added here so that callers pass bare
// file names.
const std::string kExamples = std::string(TORVIK_EXAMPLES_DIR) + "/";

// A file that fails to load is reported under its name, and the test goes on with an empty
// scenario, as reading an empty optional would be undefined behaviour.
BattleScenario example(const std::string& name) {
    BattleFileResult parsed = loadBattleFile(kExamples + name, builtInEffectSettings());
    EXPECT_TRUE(parsed.scenario) << name;
    return parsed.scenario.value_or(BattleScenario{});
}

// Takes the scenario by value, so the counts can be replaced without changing the caller's. Other
// troops, effects and the enemy stay as they are; the report is needed for the call but not read.
bool winsWith(BattleScenario scenario, Side side, const SlotArray<std::int32_t>& counts) {
    scenario.army(side).counts = counts;
    Report report;
    return sideWins(fightBattle(scenario, report), side);
}

// Works on its own copy of the counts. The slot is an index from 0 here, so warriors are 1.
SlotArray<std::int32_t> withSlot(SlotArray<std::int32_t> counts, std::size_t slot,
                                 std::int32_t count) {
    counts[slot] = count;
    return counts;
}

// The first count, going away from today's in steps of one, at which the outcome flips: upwards
// to the first win, or downwards to the last count before the first loss.
std::int32_t scannedBoundary(const BattleScenario& scenario, Side side, std::size_t slot) {
    // Today's outcome sets the direction. If the side wins with 40 and 39 but loses with 38, the
    // scan returns 39; if it loses with 40 and first wins with 43, it returns 43.
    const SlotArray<std::int32_t>& today = scenario.army(side).counts;
    std::int32_t count = today[slot];
    if (winsWith(scenario, side, today)) {
        // Testing for 0 first keeps the scan from trying a negative count; a side that wins
        // without the slot gets 0.
        while (count > 0 && winsWith(scenario, side, withSlot(today, slot, count - 1))) {
            --count;
        }
        return count;
    }
    // Has no upper limit, so it ends only if some count wins. Callers make sure of that by
    // requiring the status Found beforehand.
    while (!winsWith(scenario, side, withSlot(today, slot, count))) {
        ++count;
    }
    return count;
}

// At the answer the side wins, one below it does not, each in a battle of its own.
void expectConfirmed(const BattleScenario& scenario, Side side, const SlotArray<std::int32_t>& at,
                     const SlotArray<std::int32_t>& below, bool lowest, const std::string& where) {
    EXPECT_TRUE(winsWith(scenario, side, at)) << where;
    // At the lowest possible answer there is nothing beneath it to lose with, so `below`, which
    // may then hold a count of -1, is not fought.
    if (!lowest) {
        EXPECT_FALSE(winsWith(scenario, side, below)) << where;
    }
}

// Checks every answer of `side`; returns how many were boundaries found.
int expectEveryAnswerConfirmed(const BattleScenario& scenario, Side side,
                               const std::string& where) {
    int found = 0;
    const VictoryThreshold threshold = findVictoryThreshold(scenario, side);
    const SlotArray<std::int32_t>& today = scenario.army(side).counts;
    EXPECT_EQ(threshold.winsNow, winsWith(scenario, side, today)) << where;
    const ArmyInput& army = scenario.army(side);
    // The baseline for the cost of an answer: the value of the army as it stands today.
    const double todaysValue =
        shownArmyValue(computeArmyCost(today, army.levels, army.upkeepLevel).cost);
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        const SlotThreshold& slot = threshold.slots[k];
        const std::string at = where + " slot " + std::to_string(k + 1);
        if (!slot.holdsTroops) {
            continue;
        }
        // Unreachable is accepted only for a side that loses now, and one battle with kMaxCount in
        // the slot has to be lost too.
        if (slot.answer.status == ThresholdStatus::Unreachable) {
            EXPECT_FALSE(threshold.winsNow) << at;
            EXPECT_FALSE(winsWith(scenario, side, withSlot(today, k, kMaxCount))) << at;
            continue;
        }
        if (slot.answer.status != ThresholdStatus::Found) {
            continue;
        }
        ++found;
        const std::int32_t needed = slot.answer.value;
        // A winner's answer may equal today's count, when no unit can be spared; a loser's must be
        // higher, as today's count is already known to lose.
        EXPECT_TRUE(threshold.winsNow ? needed <= today[k] : needed > today[k]) << at;
        expectConfirmed(scenario, side, withSlot(today, k, needed), withSlot(today, k, needed - 1),
                        needed == 0, at);
        const SlotArray<std::int32_t> counts = withSlot(today, k, needed);
        // The cost is the difference between two shown army values, not the shown value of a
        // difference; if showing rounds, the two could disagree. It is negative when fewer troops
        // are needed.
        EXPECT_EQ(slot.answer.cost,
                  shownArmyValue(computeArmyCost(counts, army.levels, army.upkeepLevel).cost) -
                      todaysValue)
            << at;
    }
    if (threshold.percent.status == ThresholdStatus::Found) {
        const std::int32_t percent = threshold.percent.value;
        // The same pair of battles for the army as a whole: the side wins at this percentage and
        // loses one percent lower, unless it is already the lowest one allowed.
        expectConfirmed(scenario, side, scaledCounts(today, percent),
                        scaledCounts(today, percent - 1), percent == kLowestArmyPercent,
                        where + " percent");
        ++found;
    }
    return found;
}

// The minimal battle: warriors alone on both sides, so the warriors' count decides. The
// attacker loses today and needs more; the defender wins and can leave some at home.
struct OneSlotCase {
    const char* name;
    Side side;
    bool winsNow;
};

class OneSlotDecides : public ::testing::TestWithParam<OneSlotCase> {};

// Compares the search with the slow scan, which is exact here because a single slot decides the
// battle.
TEST_P(OneSlotDecides, TheAnswerIsTheCountACountByCountScanFinds) {
    const Side side = GetParam().side;
    const BattleScenario scenario = example("minimal.json");
    const VictoryThreshold threshold = findVictoryThreshold(scenario, side);
    ASSERT_EQ(threshold.winsNow, GetParam().winsNow);
    const SlotThreshold& warriors = threshold.slots[1];
    // ASSERT and not EXPECT: for a losing side without a winning count the scan below would not
    // end.
    ASSERT_EQ(warriors.answer.status, ThresholdStatus::Found);
    EXPECT_EQ(warriors.answer.value, scannedBoundary(scenario, side, 1));
    // More troops cost money; those left at home save it.
    EXPECT_EQ(warriors.answer.cost > 0, !GetParam().winsNow);
    EXPECT_NE(warriors.answer.cost, 0);
    BattleScenario changed = scenario;
    changed.army(side).counts[1] = warriors.answer.value;
    Report report;
    // Fought again with the answer in place, because the loss must belong to that battle and not
    // to today's. One minus the side's index selects the enemy.
    EXPECT_EQ(warriors.answer.enemyLossValue,
              fightBattle(changed, report).lossValue[1 - sideIndex(side)]);
    expectEveryAnswerConfirmed(scenario, side, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(MinimalBattle, OneSlotDecides,
                         ::testing::Values(OneSlotCase{"LosingAttacker", Side::Attacker, false},
                                           OneSlotCase{"WinningDefender", Side::Defender, true}),
                         test::CaseName());

// The first slot is empty in this battle and the defender wins regardless, so the search answers 0
// at no cost where it could have reported nothing.
TEST(VictoryThreshold, AWinningSideNeedsNoneOfAnEmptySlotAndLessThanItsWholeArmy) {
    const VictoryThreshold threshold =
        findVictoryThreshold(example("minimal.json"), Side::Defender);
    ASSERT_TRUE(threshold.winsNow);
    EXPECT_EQ(threshold.slots[0].answer.status, ThresholdStatus::Found);
    EXPECT_EQ(threshold.slots[0].answer.value, 0);
    EXPECT_EQ(threshold.slots[0].answer.cost, 0);
    EXPECT_LT(threshold.percent.value, kTodaysPercent);
}

TEST(VictoryThreshold, TheWholeArmyNeedsTheFirstPercentageThatWins) {
    const BattleScenario scenario = example("minimal.json");
    const VictoryThreshold threshold = findVictoryThreshold(scenario, Side::Attacker);
    // Guards the loop below, which would run without end if no percentage won.
    ASSERT_EQ(threshold.percent.status, ThresholdStatus::Found);
    std::int32_t percent = kTodaysPercent;
    // Starts at today's percentage, which is known to lose, and goes up by one, so the first win
    // is the boundary itself.
    while (!winsWith(scenario, Side::Attacker, scaledCounts(scenario.attacker.counts, percent))) {
        ++percent;
    }
    EXPECT_EQ(threshold.percent.value, percent);
}

// The defender keeps its default counts. Slots in which the attacker has no troops are also
// expected to be Unreachable, since no number in them changes the outcome.
TEST(VictoryThreshold, AnEmptyDefenderIsNeverBeatenSoEveryAnswerIsUnreachable) {
    BattleScenario scenario;
    test::setCounts(scenario.attacker, {0, 100, 0, 0, 0, 0, 0, 0});
    const VictoryThreshold threshold = findVictoryThreshold(scenario, Side::Attacker);
    EXPECT_FALSE(threshold.winsNow);
    for (const SlotThreshold& slot : threshold.slots) {
        EXPECT_EQ(slot.answer.status, ThresholdStatus::Unreachable);
    }
    EXPECT_EQ(threshold.percent.status, ThresholdStatus::Unreachable);
    expectEveryAnswerConfirmed(scenario, Side::Attacker, "empty defender");
}

TEST(VictoryThreshold, AMonsterArmyIsAskedOnlyAboutTheSlotsItHas) {
    const BattleScenario scenario = example("monsters.json");
    // The test depends on the example having a monster defender; a changed file stops it here with
    // a clear reason.
    ASSERT_EQ(scenario.defender.faction, Faction::Ruins);
    const VictoryThreshold threshold = findVictoryThreshold(scenario, Side::Defender);
    int absent = 0;
    for (const SlotThreshold& slot : threshold.slots) {
        absent += slot.holdsTroops ? 0 : 1;
    }
    // Without at least one absent slot the case would prove nothing about leaving slots out.
    EXPECT_GT(absent, 0);
    expectEveryAnswerConfirmed(scenario, Side::Defender, "monsters defender");
}

// Uses the check of neighbouring battles instead of the full scan, because with several slots the
// outcome may change more than once along the way. The label carries seed and side, so a failing
// battle can be generated again.
TEST(VictoryThreshold, EveryBoundaryOverGeneratedBattlesIsConfirmedOnBothSides) {
    int found = 0;
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        const BattleScenario scenario = test::randomScenario(seed);
        for (Side side : {Side::Attacker, Side::Defender}) {
            found += expectEveryAnswerConfirmed(
                scenario, side,
                "seed " + std::to_string(seed) +
                    (side == Side::Attacker ? " attacker" : " defender"));
        }
    }
    // The generated battles give boundaries to confirm, not only unreachable answers.
    EXPECT_GT(found, 100);
}

} // namespace
} // namespace torvik
