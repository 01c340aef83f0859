/*
 * Runs whole optimisations over small battles and checks what holds for any good result, not one
 * fixed army. The parameterised runs share a table of scenarios and options; each result is held
 * against an ordinary battle fought with the same counts, which scoreOfBattle turns into a score
 * of the optimiser's own kind. Further tests cover the minimum of slot 1, refused options,
 * cancelling through the candidate callback and an empty side. The last one, on Linux, narrows the
 * CPU affinity of the running thread and has to put it back.
 */
#include "optimiser/optimiser.h"

#include "army/army_cost.h"
#include "engine/battle_command.h"
#include "count_text.h"
#include "scenario_builders.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace torvik {
namespace {

using Counts = SlotArray<std::int32_t>;

using test::describe;

// Two small Knight armies on the steppe; every slot count is at most a few dozen so that a
// whole optimisation takes a few hundred short battles.
BattleScenario smallBattle() {
    BattleScenario scenario;
    scenario.terrain = test::kSteppe;
    test::setCounts(scenario.attacker, {0, 30, 20, 0, 25, 0, 0, 0});
    test::setCounts(scenario.defender, {0, 40, 0, 10, 20, 0, 0, 0});
    return scenario;
}

// Adds carriers, healers and mages, so that slot 1 and the slots pruning spares take part.
BattleScenario mixedBattle() {
    // Both rows of counts are replaced below, so the counts of smallBattle do not carry over,
    // while its terrain does. The attacker has 12 units in slot 1, a number the tests of the
    // minimum build on.
    BattleScenario scenario = smallBattle();
    test::setCounts(scenario.attacker, {12, 25, 0, 8, 18, 6, 0, 4});
    scenario.defender.faction = Faction::Elf;
    test::setCounts(scenario.defender, {0, 30, 15, 0, 25, 5, 0, 3});
    return scenario;
}

// By default both tie rules are on and slot 1 has no minimum, so a case spells out only what it
// changes.
OptimiserOptions optionsFor(Side side, std::int32_t step, bool smallerOwnLosses = true,
                            bool smallerUpkeep = true, std::int32_t slotOneMinimum = 0) {
    OptimiserOptions options;
    options.side = side;
    options.search.step = step;
    options.search.slotOneMinimum = slotOneMinimum;
    options.search.ties = {smallerOwnLosses, smallerUpkeep};
    return options;
}

// What the player sees after "Расчет боя" with these counts, as the optimiser scores it.
CandidateScore scoreOfBattle(BattleScenario scenario, Side side, const Counts& counts) {
    // The scenario is a copy, so writing the counts into it leaves the caller's battle as it was.
    scenario.army(side).counts = counts;
    Report report;
    const BattleResult battle = fightBattle(scenario, report);
    const ArmyInput& army = scenario.army(side);
    const ArmyCost cost = computeArmyCost(counts, army.levels, army.upkeepLevel);
    const std::size_t own = sideIndex(side);
    CandidateScore score;
    // The side index is 0 or 1, so 1 - own is the opponent: what the opponent lost is this side's
    // gain. Rounding to whole numbers lets the tests compare scores exactly, without a tolerance.
    score.enemyLoss = static_cast<std::int64_t>(std::nearbyint(battle.lossValue[1 - own]));
    score.ownLoss = static_cast<std::int64_t>(std::nearbyint(battle.lossValue[own]));
    score.ownUpkeep = static_cast<std::int64_t>(std::nearbyint(cost.upkeep));
    score.ownCost = static_cast<std::int64_t>(std::nearbyint(cost.cost));
    return score;
}

// The name ends up in the test's name, where googletest takes no spaces or punctuation, hence the
// run-together words.
struct RunCase {
    std::string name;
    BattleScenario scenario;
    OptimiserOptions options;
};

// The cases vary the side, the step (1, 10 and 100), the two tie rules and the minimum of slot 1.
// The last one sets a minimum of 15 above the 12 units entered, so its search starts from a raised
// count.
std::vector<RunCase> runCases() {
    return {
        {"AttackerBothBoxesStep10", smallBattle(), optionsFor(Side::Attacker, 10)},
        {"AttackerNoBoxesStep1", smallBattle(), optionsFor(Side::Attacker, 1, false, false)},
        {"DefenderOwnLossBoxStep10", smallBattle(), optionsFor(Side::Defender, 10, true, false)},
        {"DefenderUpkeepBoxStep100", smallBattle(), optionsFor(Side::Defender, 100, false, true)},
        {"MixedAttackerStep10", mixedBattle(), optionsFor(Side::Attacker, 10)},
        {"MixedDefenderStep1", mixedBattle(), optionsFor(Side::Defender, 1)},
        {"MixedAttackerWithMinimum", mixedBattle(), optionsFor(Side::Attacker, 10, true, true, 15)},
    };
}

// SetUp optimises anew for each test of each case, so no test sees a result that another one has
// touched.
class OptimiserRun : public testing::TestWithParam<RunCase> {
  protected:
    void SetUp() override { result = optimise(GetParam().scenario, GetParam().options); }

    const ArmyInput& entered() const { return GetParam().scenario.army(GetParam().options.side); }

    OptimiserResult result;
};

TEST_P(OptimiserRun, NeverExceedsTheEnteredCounts) {
    ASSERT_EQ(result.error, "");
    EXPECT_FALSE(result.cancelled);
    const std::int32_t minimum = GetParam().options.search.slotOneMinimum;
    Counts expectedStart = entered().counts;
    // The limit is the raised start, not the entered count: with 12 entered and a minimum of 15,
    // slot 1 may end at 15. The other slots start as entered.
    expectedStart[0] = std::max(expectedStart[0], minimum);
    EXPECT_EQ(describe(result.startCounts), describe(expectedStart));
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k + 1));
        EXPECT_GE(result.counts[k], 0);
        EXPECT_LE(result.counts[k], expectedStart[k]);
        if (expectedStart[k] == 0) {
            EXPECT_EQ(result.counts[k], 0);
        }
    }
    // Slot 1 may be dropped altogether, but may not stay between 1 and the minimum. With a minimum
    // of 0 this asks no more than a count that is not negative.
    EXPECT_TRUE(result.counts[0] == 0 || result.counts[0] >= minimum) << result.counts[0];
}

TEST_P(OptimiserRun, IsNotWorseThanTheStartArmy) {
    const RunCase& c = GetParam();
    // The start army is scored by a battle fought here, so the comparison does not lean on
    // anything the optimiser says about its start.
    const CandidateScore start = scoreOfBattle(c.scenario, c.options.side, result.startCounts);
    EXPECT_GE(result.finalScore.enemyLoss, start.enemyLoss);
    // The enemy's loss is compared on its own above; isWorse then applies the tie rules of this
    // case, so a loss that a rule leaves out does not count against the result.
    EXPECT_FALSE(isWorse(result.finalScore, start, c.options.search.ties))
        << "start " << start.enemyLoss << "/" << start.ownLoss << "/" << start.ownUpkeep
        << ", optimised " << result.finalScore.enemyLoss << "/" << result.finalScore.ownLoss << "/"
        << result.finalScore.ownUpkeep;
}

// Guards against a final score left over from another candidate: the counts returned are fought
// again from the entered scenario, and all four figures must agree.
TEST_P(OptimiserRun, ScoresTheOptimisedArmyAsItsOrdinaryBattle) {
    const RunCase& c = GetParam();
    const CandidateScore shown = scoreOfBattle(c.scenario, c.options.side, result.counts);
    EXPECT_EQ(result.finalScore.enemyLoss, shown.enemyLoss);
    EXPECT_EQ(result.finalScore.ownLoss, shown.ownLoss);
    EXPECT_EQ(result.finalScore.ownUpkeep, shown.ownUpkeep);
    EXPECT_EQ(result.finalScore.ownCost, shown.ownCost);
}

TEST_P(OptimiserRun, GivesTheSameResultTwice) {
    const OptimiserResult again = optimise(GetParam().scenario, GetParam().options);
    EXPECT_EQ(describe(again.counts), describe(result.counts));
    EXPECT_EQ(describe(again.startCounts), describe(result.startCounts));
    // The number of battles is compared too, so a second run that reached the same army by a
    // longer or shorter way would fail.
    EXPECT_EQ(again.battles, result.battles);
    EXPECT_EQ(again.finalScore, result.finalScore);
    EXPECT_EQ(again.offerStartCounts, result.offerStartCounts);
}

TEST_P(OptimiserRun, OffersTheStartCountsAfterANonEmptyResult) {
    // Summed in 64 bits, as eight 32-bit counts could overflow a sum of their own type.
    std::int64_t total = 0;
    for (std::int32_t count : result.counts) {
        total += count;
    }
    // Every army here does some damage, so the search keeps some units; the offer then follows.
    ASSERT_GT(total, 0);
    EXPECT_TRUE(result.offerStartCounts);
}

INSTANTIATE_TEST_SUITE_P(Optimiser, OptimiserRun, testing::ValuesIn(runCases()), test::CaseName{});

TEST(Optimiser, MinimumRaisesSlotOneBeforeTheSearch) {
    BattleScenario scenario = mixedBattle();
    // 3 units lie below the minimum of 40, so the start becomes 40. As start and minimum are then
    // equal, the search has nothing between them to try: slot 1 ends at 40 or at 0.
    scenario.attacker.counts[0] = 3;
    const BattleScenario entered = scenario;
    const OptimiserResult result =
        optimise(scenario, optionsFor(Side::Attacker, 10, true, true, 40));
    ASSERT_EQ(result.error, "");
    Counts expectedStart = entered.attacker.counts;
    expectedStart[0] = 40;
    EXPECT_EQ(describe(result.startCounts), describe(expectedStart));
    // Slot 1 either keeps at least the minimum or is pruned away as a whole.
    EXPECT_TRUE(result.counts[0] == 0 || result.counts[0] == 40) << result.counts[0];
    // The raise belongs to the result's start counts alone; the caller's scenario keeps its 3
    // units.
    EXPECT_EQ(scenario, entered);
}

// Here the 12 units entered exceed the minimum of 5, so the start stays 12 and slot 1 may end
// anywhere from 5 to 12, or at 0.
TEST(Optimiser, MinimumBelowTheEnteredCountChangesNothing) {
    const BattleScenario scenario = mixedBattle();
    const OptimiserResult result =
        optimise(scenario, optionsFor(Side::Attacker, 10, true, true, 5));
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(describe(result.startCounts), describe(scenario.attacker.counts));
    EXPECT_TRUE(result.counts[0] == 0 || result.counts[0] >= 5) << result.counts[0];
}

// An empty slot otherwise stays empty, as the run tests check; the minimum is what brings slot 1
// into the search here.
TEST(Optimiser, SlotOneRaisedFromZeroIsSearched) {
    BattleScenario scenario = smallBattle(); // no carriers entered
    const OptimiserResult result =
        optimise(scenario, optionsFor(Side::Attacker, 10, true, true, 50));
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.startCounts[0], 50);
    EXPECT_TRUE(result.counts[0] == 0 || result.counts[0] == 50) << result.counts[0];
}

// deepStarts comes last with a default of 0, so rows that refuse a step or a minimum can leave it
// out.
struct RefusedCase {
    std::string name;
    std::int32_t step;
    std::int32_t slotOneMinimum;
    int deepStarts = 0;
};

class OptimiserRefusal : public testing::TestWithParam<RefusedCase> {};

TEST_P(OptimiserRefusal, ExplainsAndChangesNothing) {
    const BattleScenario scenario = mixedBattle();
    OptimiserOptions options =
        optionsFor(Side::Attacker, GetParam().step, true, true, GetParam().slotOneMinimum);
    options.deepStarts = GetParam().deepStarts;
    bool judged = false;
    // The callback would note the first candidate judged, so a refusal that came only after the
    // search had begun would show here as well as in the count of battles.
    options.search.onCandidate = [&judged](const SearchProgress&) {
        judged = true;
        return true;
    };
    const OptimiserResult result = optimise(scenario, options);
    EXPECT_NE(result.error, "");
    EXPECT_FALSE(judged);
    EXPECT_EQ(result.battles, 0);
    EXPECT_FALSE(result.cancelled);
    EXPECT_FALSE(result.offerStartCounts);
    EXPECT_EQ(describe(result.counts), describe(scenario.attacker.counts));
    // A refused minimum must not have raised slot 1 either: the start counts equal the entered
    // ones, not those a valid minimum would give.
    EXPECT_EQ(describe(result.startCounts), describe(scenario.attacker.counts));
}

// Each row breaks one option and keeps the others valid, so the error can come from that option
// alone. The row of too many starts sits one above kMostDeepStarts, right at the limit.
INSTANTIATE_TEST_SUITE_P(Optimiser, OptimiserRefusal,
                         testing::Values(RefusedCase{"StepOfAHundredThousand", 100000, 0},
                                         RefusedCase{"StepOfTwenty", 20, 0},
                                         RefusedCase{"StepOfZero", 0, 0},
                                         RefusedCase{"NegativeStep", -10, 0},
                                         RefusedCase{"NegativeMinimum", 10, -1},
                                         RefusedCase{"MinimumOfEightDigits", 10, 10000000},
                                         RefusedCase{"DeepSearchOfMoreStartsThanTheMost", 10, 0, kMostDeepStarts + 1},
                                         RefusedCase{"DeepSearchOfNegativeStarts", 10, 0, -16}),
                         test::CaseName{});

class OptimiserCancel : public testing::TestWithParam<std::int64_t> {};

TEST_P(OptimiserCancel, ReturnsTheStartCounts) {
    const std::int64_t stopAfter = GetParam();
    BattleScenario scenario = mixedBattle();
    scenario.attacker.counts[0] = 2;
    OptimiserOptions options = optionsFor(Side::Attacker, 1, true, true, 20);
    std::int64_t reports = 0;
    // Answers false as soon as the count of battles reaches stopAfter, which asks the search to
    // stop. With stopAfter 3, progress at 1 and 2 battles lets it go on.
    options.search.onCandidate = [stopAfter, &reports](const SearchProgress& progress) {
        ++reports;
        return progress.battles < stopAfter;
    };
    const OptimiserResult result = optimise(scenario, options);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.error, "");
    EXPECT_GE(reports, stopAfter);
    Counts expectedStart = scenario.attacker.counts;
    expectedStart[0] = 20;
    EXPECT_EQ(describe(result.startCounts), describe(expectedStart));
    // What the search had improved before the stop is dropped: the counts are the start army, with
    // slot 1 raised from 2 to 20, and not a half-searched one.
    EXPECT_EQ(describe(result.counts), describe(expectedStart));
    EXPECT_FALSE(result.offerStartCounts);
}

INSTANTIATE_TEST_SUITE_P(Optimiser, OptimiserCancel, testing::Values(1, 3, 40));

TEST(Optimiser, EmptySideJudgesTheEmptyArmyEachPass) {
    BattleScenario scenario = smallBattle();
    scenario.attacker.counts = {};
    const OptimiserResult result = optimise(scenario, optionsFor(Side::Attacker, 10));
    ASSERT_EQ(result.error, "");
    // With no minimum and no units entered, there is nothing to remove and nothing that could be
    // added.
    EXPECT_EQ(describe(result.counts), describe(Counts{}));
    // Four passes of one judgement and one closing judgement each, then the final one.
    EXPECT_EQ(result.battles, 9);
    EXPECT_FALSE(result.offerStartCounts);
    EXPECT_EQ(result.finalScore.ownLoss, 0);
    EXPECT_EQ(result.finalScore.ownUpkeep, 0);
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

#if defined(__linux__)
// A program confined to two cores (taskset, a container's share) takes two threads by default,
// not one per core of the machine.
TEST(SearchThreads, TheCoresCountedAreThoseTheProgramMayRunOn) {
    // Process id 0 means the calling thread. The old mask is kept so that it can be put back
    // below.
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
    // With two cores or fewer, the narrowed mask would equal the old one and the test could not
    // tell the two counts apart.
    if (CPU_COUNT(&before) < 3) {
        GTEST_SKIP() << "needs three cores to confine the test to two";
    }
    cpu_set_t two;
    CPU_ZERO(&two);
    // Takes the first two cores of the present mask rather than cores 0 and 1, which a container
    // may not have been given.
    for (std::size_t cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
        if (CPU_ISSET(cpu, &before)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof(two), &two), 0);
    // Read while confined but checked only after the old mask is back, so that a wrong count does
    // not leave later tests on two cores.
    const int counted = coreCount();
    ASSERT_EQ(sched_setaffinity(0, sizeof(before), &before), 0);
    EXPECT_EQ(counted, 2);
    // A second count after the mask is restored: a number remembered from the first call would
    // fail here.
    EXPECT_EQ(coreCount(), CPU_COUNT(&before));
}
#endif

} // namespace
} // namespace torvik
