// The optimiser plays the quiet battle millions of times: it must not touch the heap.
// This binary replaces the global allocator with one that counts calls.

#include "benchmark_scenarios.h"
#include "engine/prepare_battle.h"
#include "engine/quiet_battle.h"
#include "engine/run_battle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Grows with each call of the operator below, from anywhere in the binary. Its absolute value
// means nothing, as the test framework allocates too; the tests compare two readings.
std::atomic<long> allocations{0};
}

// The library's default array and nothrow forms end up here as well, so containers and new[] are
// counted.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, but operator new must return a usable pointer, so a request for 0
    // bytes asks for 1.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
// Both forms must use free(), because the memory came from malloc().
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace torvik {
namespace {

// The parameter is a function, so a scenario is built inside the test and not when the tests are
// registered.
class QuietBattleAllocation : public ::testing::TestWithParam<BattleScenario (*)()> {};

TEST_P(QuietBattleAllocation, PlaysWithoutAllocating) {
    const BattleScenario scenario = GetParam()();
    const BattleInput input = prepareBattle(scenario, nullptr);
    const BattleContext context = makeBattleContext(scenario);

    // Preparing may allocate; only the battle itself lies between the two readings.
    const long before = allocations.load();
    const BattleResult result = runBattle(input, context, nullptr);
    const long after = allocations.load();

    EXPECT_EQ(after - before, 0);
    // A battle that returned at once would allocate nothing either, so at least one round must
    // have been played.
    EXPECT_GE(result.roundsPlayed, 1);
}

// The optimiser and the threshold search replay one side's counts the same way.
TEST_P(QuietBattleAllocation, ReplaysOneSidesCountsWithoutAllocating) {
    const BattleScenario scenario = GetParam()();
    QuietBattle battle(scenario, Side::Attacker);
    SlotArray<std::int32_t> counts = scenario.attacker.counts;
    // Makes the replayed counts differ from those the object was built with.
    counts[1] += 1000;

    const long before = allocations.load();
    const QuietPlay played = battle.play(counts);
    const long after = allocations.load();

    EXPECT_EQ(after - before, 0);
    EXPECT_GE(played.battle.roundsPlayed, 1);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, QuietBattleAllocation,
                         ::testing::Values(&bench::longSiege, &bench::massResurrection,
                                           &bench::fullMagicLists));

// The control for the tests above: a battle that writes a report must raise the counter, or a zero
// there would prove nothing.
TEST(ReportedBattleAllocation, CountsAllocationsSoTheQuietCheckCanFail) {
    const BattleScenario scenario = bench::longSiege();
    const BattleInput input = prepareBattle(scenario, nullptr);
    Report report;
    const long before = allocations.load();
    runBattle(input, makeBattleContext(scenario), &report);
    EXPECT_GT(allocations.load() - before, 0);
}

} // namespace
} // namespace torvik
