// The optimiser on several threads gives the answer of one thread: the same counts, scores,
// number of battles, progress after every battle and final report.

#include "engine/battle_command.h"
#include "optimiser/optimiser.h"
#include "optimiser/progress_text.h"
#include "count_text.h"
#include "scenario_builders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace torvik {
namespace {

using Counts = SlotArray<std::int32_t>;

using test::describe;

BattleScenario skirmish() { return test::optimiserSkirmish(); }

// The eight listed counts overwrite the skirmish defender's from slot 0 up, zeros included, so
// slot 1 falls from 35 to 0. Terrain and attacker stay those of the skirmish.
BattleScenario ruinsDefender() {
    BattleScenario scenario = skirmish();
    scenario.defender.faction = Faction::Ruins;
    scenario.defender.monsterLevel = 3;
    test::setCounts(scenario.defender, {20, 0, 18, 40, 0, 0, 11, 0});
    return scenario;
}

// Counts in the thousands give the steps of 100, 1000 and 10000 room to move. The attacker's 1200
// in slot 5 is smaller than the 10000 step, so that case also covers a slot holding less than one
// step.
BattleScenario largeCounts() {
    BattleScenario scenario = skirmish();
    test::setCounts(scenario.attacker, {0, 23000, 0, 0, 41000, 1200, 0, 0});
    test::setCounts(scenario.defender, {0, 30000, 5000, 0, 20000, 800, 0, 300});
    return scenario;
}

// Only the counts become zero; the rest of the attacker stays as in the skirmish. It covers a
// search that starts from an army with no units.
BattleScenario emptyAttacker() {
    BattleScenario scenario = skirmish();
    scenario.attacker.counts = {};
    return scenario;
}

// Rows are filled by position and may stop early, taking the defaults for the rest, so a field
// added or moved here changes what the rows of parallelCases() mean. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits or underscores.
struct ParallelCase {
    std::string name;
    BattleScenario scenario;
    Side side;
    std::int32_t step;
    bool smallerOwnLosses = true;
    bool smallerUpkeep = true;
    std::int32_t slotOneMinimum = 0;
};

std::vector<ParallelCase> parallelCases() {
    return {
        {"AttackerStep1BothBoxes", skirmish(), Side::Attacker, 1},
        {"AttackerStep1NoBoxes", skirmish(), Side::Attacker, 1, false, false},
        {"AttackerStep10OwnLossBox", skirmish(), Side::Attacker, 10, true, false},
        {"DefenderStep1UpkeepBox", skirmish(), Side::Defender, 1, false, true},
        {"DefenderStep10BothBoxes", skirmish(), Side::Defender, 10},
        {"AttackerStep1WithMinimum", skirmish(), Side::Attacker, 1, true, true, 20},
        {"RuinsDefenderStep1", ruinsDefender(), Side::Defender, 1},
        {"AttackerAgainstRuinsStep1", ruinsDefender(), Side::Attacker, 1, false, true},
        {"LargeAttackerStep100", largeCounts(), Side::Attacker, 100},
        {"LargeDefenderStep1000", largeCounts(), Side::Defender, 1000, false, true},
        {"LargeAttackerStep10000", largeCounts(), Side::Attacker, 10000},
        {"AllZeroAttackerStep1", emptyAttacker(), Side::Attacker, 1},
    };
}

// Everything a player or a script can see of one run.
struct SeenRun {
    OptimiserResult result;
    std::vector<std::string> report;
    std::vector<std::string> progress; // one line per battle judged
};

// Runs one search and gathers what the tests compare. With deepStarts at 0 it is the classic
// search, recorded battle by battle; above 0 the progress lines are built afterwards from the
// finished starts. A test passes its own startThread to control which helper threads come up.
SeenRun runWith(const ParallelCase& c, int threads, const ThreadStarter& startThread = torvik::startThread,
                int deepStarts = 0) {
    OptimiserOptions options;
    options.side = c.side;
    options.threads = threads;
    options.startThread = startThread;
    options.deepStarts = deepStarts;
    options.search.step = c.step;
    options.search.slotOneMinimum = c.slotOneMinimum;
    options.search.ties = {c.smallerOwnLosses, c.smallerUpkeep};
    SeenRun seen;
    // The lambda writes to seen by reference and without a lock, so it relies on reports arriving
    // one at a time. Joining all fields into one line lets a plain vector comparison catch a
    // changed value, a changed order or a missing battle.
    options.search.onCandidate = [&seen](const SearchProgress& progress) {
        seen.progress.push_back(std::to_string(progress.battles) + " " + std::to_string(progress.pass) + " " +
                                std::to_string(progress.passStep) + " " + std::to_string(progress.best.enemyLoss) +
                                " " + std::to_string(progress.best.ownLoss) + " " +
                                std::to_string(progress.best.ownUpkeep) + " " + describe(progress.bestCounts));
        return true;
    };
    if (deepStarts > 0) {
        // A deep search's reports sum up the starts as they stand: when is up to the threads.
        options.search.onCandidate = nullptr;
    }
    seen.result = optimise(c.scenario, options);
    if (deepStarts > 0) {
        seen.progress = deepSearchLines(seen.result.deepStarts, seen.result.deepWinner);
    }
    // The report comes from a fresh battle fought with the answer's counts on the searched side.
    // The case's own scenario stays untouched for the next run.
    BattleScenario optimised = c.scenario;
    optimised.army(c.side).counts = seen.result.counts;
    Report report;
    fightBattle(optimised, report);
    seen.report = report.lines();
    return seen;
}

class ParallelOptimiser : public testing::TestWithParam<ParallelCase> {};

TEST_P(ParallelOptimiser, AnyNumberOfThreadsGivesTheAnswerOfOne) {
    const SeenRun single = runWith(GetParam(), 1);
    ASSERT_EQ(single.result.error, "");
    // One line per battle must hold for the single thread first, or equal progress lists further
    // down would prove little.
    ASSERT_EQ(single.progress.size(), static_cast<std::size_t>(single.result.battles));
    for (int threads : {2, 3, 8}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const SeenRun parallel = runWith(GetParam(), threads);
        EXPECT_EQ(parallel.result.error, "");
        // More threads than gain are not started.
        EXPECT_EQ(parallel.result.threads, std::min(threads, kMostUsefulSearchThreads));
        EXPECT_FALSE(parallel.result.cancelled);
        EXPECT_EQ(describe(parallel.result.counts), describe(single.result.counts));
        EXPECT_EQ(describe(parallel.result.startCounts), describe(single.result.startCounts));
        EXPECT_EQ(parallel.result.battles, single.result.battles);
        EXPECT_EQ(parallel.result.finalScore, single.result.finalScore);
        EXPECT_EQ(parallel.result.offerStartCounts, single.result.offerStartCounts);
        EXPECT_EQ(parallel.report, single.report);
        EXPECT_EQ(parallel.progress, single.progress);
    }
}

// The starter hands out a set number of threads and then throws std::system_error, as std::thread
// does when the system has none to give. The search must carry on with the threads it got, down to
// the calling thread alone.
TEST_P(ParallelOptimiser, ThreadsTheSystemRefusesLeaveTheAnswerOfOne) {
    const SeenRun single = runWith(GetParam(), 1);
    for (int granted : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(granted) + " helper threads granted of 3");
        int started = 0;
        // started is fresh for each value of granted and stops rising once it reaches it, so later
        // calls are refused too. With granted at 1, the first call sees 0 and starts a thread, the
        // second sees 1 and throws.
        const ThreadStarter refusing = [&started, granted](std::function<void()> work) {
            if (started == granted) {
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            }
            ++started;
            return std::thread(std::move(work));
        };
        const SeenRun parallel = runWith(GetParam(), 8, refusing);
        EXPECT_EQ(parallel.result.error, "");
        // The calling thread counts as well: 0 helpers give 1 thread, 2 helpers give 3.
        EXPECT_EQ(parallel.result.threads, granted + 1);
        EXPECT_EQ(describe(parallel.result.counts), describe(single.result.counts));
        EXPECT_EQ(parallel.result.battles, single.result.battles);
        EXPECT_EQ(parallel.result.finalScore, single.result.finalScore);
        EXPECT_EQ(parallel.report, single.report);
        EXPECT_EQ(parallel.progress, single.progress);
    }
}

TEST_P(ParallelOptimiser, DeepSearchGivesTheSameAnswerOnAnyNumberOfThreadsAndNeverWorseThanClassic) {
    const ParallelCase& c = GetParam();
    // These must be the same tie rules runWith gives the search, or isBetter would rank scores
    // here by a different order than the one that chose the answer.
    const TieBreaks ties{c.smallerOwnLosses, c.smallerUpkeep};
    const SeenRun classic = runWith(c, 1);
    const SeenRun single = runWith(c, 1, torvik::startThread, kDefaultDeepStarts);
    ASSERT_EQ(single.result.error, "");
    ASSERT_EQ(single.result.deepStarts.size(), static_cast<std::size_t>(kDefaultDeepStarts));
    EXPECT_FALSE(single.result.cancelled);
    // Asking that classic is not better, instead of that deep is better, lets equal scores pass.
    EXPECT_FALSE(isBetter(classic.result.finalScore, single.result.finalScore, ties))
        << describe(classic.result.finalScore) << " beats " << describe(single.result.finalScore);
    // The first start is the classic search itself.
    const DeepStartResult& entered = single.result.deepStarts.front();
    EXPECT_EQ(describe(entered.start), describe(single.result.startCounts));
    EXPECT_EQ(entered.battles, classic.result.battles);
    // The total must be the sum over the starts: starts of 40, 35 and 50 battles would have to
    // report 125.
    std::int64_t battles = 0;
    for (const DeepStartResult& start : single.result.deepStarts) {
        EXPECT_TRUE(start.finished);
        battles += start.battles;
    }
    EXPECT_EQ(single.result.battles, battles);
    // The winner's best is the answer; earlier starts found worse, later ones nothing better.
    const int winner = single.result.deepWinner;
    // A negative winner would become a huge index in the casts below, so the test stops here.
    ASSERT_GE(winner, 0);
    EXPECT_EQ(single.result.finalScore, single.result.deepStarts[static_cast<std::size_t>(winner)].best);
    EXPECT_EQ(describe(single.result.counts),
              describe(single.result.deepStarts[static_cast<std::size_t>(winner)].bestCounts));
    // Equal bests go to the earliest start. If indices 1 and 3 share the best score, the winner
    // must be 1: naming 3 would fail, as index 1 would not be strictly worse. The winner itself
    // takes the else branch, where a score is not better than itself.
    for (std::size_t index = 0; index < single.result.deepStarts.size(); ++index) {
        const CandidateScore& best = single.result.deepStarts[index].best;
        if (static_cast<int>(index) < winner) {
            EXPECT_TRUE(isBetter(single.result.finalScore, best, ties)) << "start " << index + 1;
        } else {
            EXPECT_FALSE(isBetter(best, single.result.finalScore, ties)) << "start " << index + 1;
        }
    }
    for (int threads : {2, 3, 8}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const SeenRun parallel = runWith(c, threads, torvik::startThread, kDefaultDeepStarts);
        EXPECT_EQ(describe(parallel.result.counts), describe(single.result.counts));
        EXPECT_EQ(parallel.result.battles, single.result.battles);
        EXPECT_EQ(parallel.result.finalScore, single.result.finalScore);
        EXPECT_EQ(parallel.result.deepWinner, single.result.deepWinner);
        EXPECT_EQ(parallel.result.offerStartCounts, single.result.offerStartCounts);
        EXPECT_EQ(parallel.progress, single.progress); // every start's best and battles
        EXPECT_EQ(parallel.report, single.report);
    }
}

INSTANTIATE_TEST_SUITE_P(Optimiser, ParallelOptimiser, testing::ValuesIn(parallelCases()), test::CaseName{});

// The callback returns true for battles 1 to 56 and false at 57, which ends the search. Battles
// that helper threads may have fought ahead must show neither in the total nor as further reports.
TEST(ParallelOptimiser, CancellingStopsAtTheSameBattleAsOneThread) {
    const ParallelCase c{"Cancelled", skirmish(), Side::Attacker, 1};
    for (int threads : {1, 2, 8}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        OptimiserOptions options;
        options.side = c.side;
        options.threads = threads;
        options.search.step = 1;
        std::int64_t reports = 0;
        options.search.onCandidate = [&reports](const SearchProgress& progress) {
            ++reports;
            return progress.battles < 57;
        };
        const OptimiserResult result = optimise(c.scenario, options);
        EXPECT_TRUE(result.cancelled);
        EXPECT_EQ(result.battles, 57);
        EXPECT_EQ(reports, 57);
        // A cancelled search hands back the counts it was given, not the best found so far.
        EXPECT_EQ(describe(result.counts), describe(c.scenario.attacker.counts));
    }
}

} // namespace
} // namespace torvik
