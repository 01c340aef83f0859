// The map of outcomes: every cell is the whole battle of the scenario with the cell's inputs
// written in, for every kind of input, lines and grids, on any number of threads; refused axes
// say what is wrong.

#include "battle_file/battle_file.h"
#include "battle_generator.h"
#include "calculator/sweep/outcome_map.h"
#include "engine/battle_command.h"
#include "engine/prepare_battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <atomic>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace torvik {
namespace {

// A generated battle as a battle file keeps it; nullopt for one the file refuses (a monster
// army that would retreat, say): a map is drawn only over battles the file takes.
std::optional<BattleScenario> battleFileOf(std::uint32_t seed) {
    const BattleScenario generated = test::randomScenario(seed);
    // The writer's text goes straight back through the reader, which leaves the scenario empty if
    // it refuses the battle. What the caller gets is therefore the battle as read, not as
    // generated.
    BattleFileResult read = parseBattleFile(writeBattleFile(generated), generated.settings);
    return read.scenario;
}

SweepAxis axisOf(SweepInput input, std::int64_t from, std::int64_t to, std::int64_t step) {
    return {input, from, to, step};
}

// Axes of every kind the generated `scenario` takes, each over a few values.
std::vector<SweepAxis> axesOfEveryKind(const BattleScenario& scenario, test::Dice& dice) {
    std::vector<SweepAxis> axes;
    for (Side side : {Side::Attacker, Side::Defender}) {
        const ArmyInput& army = scenario.army(side);
        const int slot = dice.upTo(kSlotCount - 1);
        // A monster army gets neither a count nor a retreat axis: its retreat may not go below
        // 100, while the retreat axes here start lower.
        if (army.faction != Faction::Ruins) {
            axes.push_back(axisOf({.kind = SweepInputKind::Count, .side = side, .index = slot}, 0,
                                  dice.between(1, 4) * 2500, dice.between(500, 2500)));
            axes.push_back(axisOf({.kind = SweepInputKind::Retreat, .side = side}, dice.between(50, 70), 100,
                                  dice.between(5, 15)));
        }
        // The index is drawn from the entries present, so an army without magic has none to draw
        // and is passed over.
        if (army.magic.count > 0) {
            axes.push_back(axisOf({.kind = SweepInputKind::MagicAmount, .side = side,
                                   .index = dice.upTo(army.magic.count - 1)},
                                  0, 300, dice.between(60, 150)));
        }
    }
    // Levels run from 1 here, while the axis wants an index from 0, hence level - 1 below;
    // buildings.count takes the level itself.
    const int level = dice.between(1, kBuildingLevelCount);
    axes.push_back(axisOf({.kind = SweepInputKind::Building, .index = level - 1,
                           .building = BuildingKind::Fortification},
                          0, 5, dice.between(1, 2)));
    // The towers of the other kind and levels leave room for this many of one tower.
    const BuildingKind tower = dice.chance(50) ? BuildingKind::Tower : BuildingKind::MagicTower;
    // The axis replaces the count of this tower at this level, so those towers are added back to
    // the room. With a limit of 2, two towers standing and one of them of this kind and level,
    // room is 2 - 2 + 1 = 1, and the axis runs from 0 to 1.
    const int room = kMaxTowersTogether - scenario.buildings.towersTogether() + scenario.buildings.count(tower, level);
    if (room > 0) {
        axes.push_back(axisOf({.kind = SweepInputKind::Building, .index = level - 1, .building = tower}, 0, room, 1));
    }
    // Added without a condition, like the fortification, so each scenario yields at least two axes
    // and a grid can be formed.
    axes.push_back(axisOf({.kind = SweepInputKind::Specialisation}, 0, kMaxSpecialisation, 1));
    return axes;
}

// Every cell against the battle of the changed scenario, played from scratch with its report.
void expectEveryCellIsTheWholeBattle(const BattleScenario& scenario, const SweepResult& result) {
    // A failed ASSERT returns from this helper but not from the test that called it; the caller
    // goes on to its next axis or pair.
    ASSERT_EQ(result.error, "");
    ASSERT_FALSE(result.cancelled);
    const OutcomeMap& map = result.map;
    for (std::int64_t y = 0; y < map.height(); ++y) {
        for (std::int64_t x = 0; x < map.width(); ++x) {
            // The map itself says which scenario belongs to a cell. The battle context below is
            // made from that changed scenario as well, since a cell is built from the battle's
            // result and its context together.
            const BattleScenario changed = map.cellScenario(scenario, x, y);
            Report report;
            const BattleResult whole = fightBattle(changed, report);
            // ASSERT rather than EXPECT, so that a map wrong throughout reports its first bad cell
            // and not one failure for each.
            ASSERT_EQ(map.cell(x, y), sweepCellOf(whole, makeBattleContext(changed)))
                << "cell " << x << ", " << y << " of " << sweepInputKeyPath(map.axes()[0].input)
                << (map.axes().size() > 1 ? " × " + sweepInputKeyPath(map.axes()[1].input) : "");
        }
    }
}

SweepOptions onThreads(int threads) {
    SweepOptions options;
    options.threads = threads;
    return options;
}

// The parameter is the number of threads. Each count is held against battles fought singly, not
// against the map of another thread count, so an error common to all of them would show too.
class EveryThreadCount : public testing::TestWithParam<int> {};

TEST_P(EveryThreadCount, EveryCellOfALineIsTheWholeBattleWithItsInputWrittenIn) {
    int battles = 0;
    std::set<SweepInputKind> kinds;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        const std::optional<BattleScenario> read = battleFileOf(seed);
        if (!read) {
            continue;
        }
        const BattleScenario& scenario = *read;
        ++battles;
        // The dice depend on the seed alone, so the seed named in a failure's trace is enough to
        // get the same axes again.
        test::Dice dice(seed * 7919);
        for (const SweepAxis& axis : axesOfEveryKind(scenario, dice)) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + sweepInputKeyPath(axis.input));
            ASSERT_EQ(checkSweepAxes(scenario, {axis}), "");
            kinds.insert(axis.input.kind);
            const SweepResult result = sweepOutcomes(scenario, {axis}, onThreads(GetParam()));
            EXPECT_EQ(result.map.width(), axis.valueCount());
            // A line is a map one row high: its cells are found at y = 0.
            EXPECT_EQ(result.map.height(), 1);
            expectEveryCellIsTheWholeBattle(scenario, result);
        }
    }
    // Refused seeds are skipped in silence, so this floor keeps the test from passing with hardly
    // a battle played: at least half of the twelve seeds must be taken.
    EXPECT_GE(battles, 6);
    // Counts, retreats, magic amounts, buildings and the specialisation: the set fills as axes are
    // played, so a kind the generated battles stopped offering would be noticed.
    EXPECT_EQ(kinds.size(), 5u) << "every kind of input";
}

TEST_P(EveryThreadCount, EveryCellOfAGridIsTheWholeBattleWithBothInputsWrittenIn) {
    int battles = 0;
    // Holds, for each grid played, whether the axis across and the axis down change the battle's
    // preparation.
    std::set<std::pair<bool, bool>> orders;
    for (std::uint32_t seed = 20; seed <= 27; ++seed) {
        const std::optional<BattleScenario> read = battleFileOf(seed);
        if (!read) {
            continue;
        }
        const BattleScenario& scenario = *read;
        ++battles;
        test::Dice dice(seed * 104729);
        const std::vector<SweepAxis> axes = axesOfEveryKind(scenario, dice);
        // Every pair in both orders: a count across, a building down; a building across, a
        // count down (played column after column); two that prepare; two that do not.
        for (std::size_t a = 0; a < axes.size(); ++a) {
            for (std::size_t b = 0; b < axes.size(); ++b) {
                // For seed 21, 21 % 4 is 1, so the pair a = 0, b = 1 is played (0 * 3 + 1 = 1),
                // while a = 1, b = 0 gives 3 and waits for seeds 23 and 27. The eight seeds go
                // through each remainder twice, so a pair left out by one seed has its turn with
                // another.
                if (a == b || (a * 3 + b) % 4 != seed % 4) {
                    continue; // a quarter of the pairs for each seed keeps the test quick
                }
                const std::vector<SweepAxis> grid{axes[a], axes[b]};
                SCOPED_TRACE("seed " + std::to_string(seed) + ", " + sweepInputKeyPath(axes[a].input) + " × " +
                             sweepInputKeyPath(axes[b].input));
                if (!checkSweepAxes(scenario, grid).empty()) {
                    continue; // two buildings whose corners hold too many together
                }
                const SweepResult result = sweepOutcomes(scenario, grid, onThreads(GetParam()));
                // Recorded only for grids that passed the check above, so a combination that was
                // refused does not count as covered.
                orders.insert({changesPreparation(axes[a].input), changesPreparation(axes[b].input)});
                EXPECT_EQ(result.map.cellCount(), axes[a].valueCount() * axes[b].valueCount());
                expectEveryCellIsTheWholeBattle(scenario, result);
            }
        }
    }
    // As in the test of lines, a floor for the seeds that are not skipped: four of the eight.
    EXPECT_GE(battles, 4);
    EXPECT_EQ(orders.size(), 4u) << "grids that prepare across, down, both ways and never";
}

INSTANTIATE_TEST_SUITE_P(Threads, EveryThreadCount, testing::Values(1, 2, 8));

TEST(OutcomeMap, ACellsScenarioIsABattleFileThatReadsBackWithItsInputs) {
    // Should seed 5 be refused, a default scenario takes its place; the checks below depend on the
    // axis values and not on the armies.
    const BattleScenario scenario = battleFileOf(5).value_or(BattleScenario{});
    // The counts are 100, 500 and 900, and the specialisation below takes 1 and 3. Cell (2, 1) is
    // thus the far corner: 900 units and specialisation 3.
    const SweepAxis count = axisOf({.kind = SweepInputKind::Count, .side = Side::Defender, .index = 4}, 100, 900, 400);
    const SweepAxis special = axisOf({.kind = SweepInputKind::Specialisation}, 1, 3, 2);
    const SweepResult result = sweepOutcomes(scenario, {count, special});
    ASSERT_EQ(result.error, "");
    const BattleScenario changed = result.map.cellScenario(scenario, 2, 1);
    const BattleFileResult read = parseBattleFile(writeBattleFile(changed), changed.settings);
    ASSERT_TRUE(read.scenario) << battleFileProblem(read.error);
    EXPECT_EQ(read.scenario->defender.counts[4], 900);
    EXPECT_EQ(read.scenario->specialisation, 3);
    // The first argument picks the axis, the other two the cell: axis 0 follows x, axis 1 follows
    // y.
    EXPECT_EQ(result.map.inputValue(0, 2, 1), 900);
    EXPECT_EQ(result.map.inputValue(1, 2, 1), 3);
}

TEST(OutcomeMap, AThreadTheSystemRefusesLeavesTheSameMapOnFewerThreads) {
    const BattleScenario scenario = test::randomScenario(3);
    const std::vector<SweepAxis> axes{
        axisOf({.kind = SweepInputKind::Count, .side = Side::Attacker, .index = 1}, 0, 60000, 1000),
        axisOf({.kind = SweepInputKind::Retreat, .side = Side::Attacker}, 50, 100, 10)};
    int started = 0;
    SweepOptions options{.threads = 8};
    // Stands in for the system: the first two threads start, and from the third on it throws the
    // std::system_error that std::thread throws when no thread can be had.
    options.startThread = [&started](std::function<void()> work) {
        if (++started > 2) {
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        return std::thread(std::move(work));
    };
    const SweepResult refused = sweepOutcomes(scenario, axes, options);
    // Two threads were started and three are reported, so the thread that called the sweep counts
    // as one that works.
    EXPECT_EQ(refused.threads, 3);
    EXPECT_FALSE(refused.cancelled);
    const SweepResult alone = sweepOutcomes(scenario, axes, {.threads = 1});
    // Checked first, because the loop below uses the coordinates of one map to read the other.
    ASSERT_EQ(refused.map.cellCount(), alone.map.cellCount());
    for (std::int64_t y = 0; y < alone.map.height(); ++y) {
        for (std::int64_t x = 0; x < alone.map.width(); ++x) {
            ASSERT_EQ(refused.map.cell(x, y), alone.map.cell(x, y)) << x << ", " << y;
        }
    }
}

TEST(OutcomeMap, ProgressCountsUpToEveryCellAndAFalseAnswerCancels) {
    const BattleScenario scenario = test::randomScenario(4);
    const std::vector<SweepAxis> axes{
        axisOf({.kind = SweepInputKind::Count, .side = Side::Defender, .index = 2}, 0, 99900, 100)};
    std::vector<SweepProgress> seen;
    SweepOptions options{.threads = 2};
    // The vector is filled without a lock, so this test relies on progress calls not overlapping
    // although two threads play.
    options.onProgress = [&seen](const SweepProgress& progress) {
        seen.push_back(progress);
        return true;
    };
    const SweepResult finished = sweepOutcomes(scenario, axes, options);
    EXPECT_FALSE(finished.cancelled);
    ASSERT_FALSE(seen.empty());
    // Progress may repeat a number but not fall back, whichever thread finishes its cells first.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end(),
                               [](const SweepProgress& a, const SweepProgress& b) { return a.cellsDone < b.cellsDone; }));
    // From 0 to 99900 in steps of 100 makes 1000 values, the most an axis may have. The last
    // report must name all of them as done.
    EXPECT_EQ(seen.back().cellCount, 1000);
    EXPECT_EQ(seen.back().cellsDone, 1000);

    int calls = 0;
    // True on the first call, false on the second. Exactly two calls are expected below, so the
    // callback is not asked again after a false answer, even with a second thread still at work.
    options.onProgress = [&calls](const SweepProgress&) { return ++calls < 2; };
    const SweepResult stopped = sweepOutcomes(scenario, axes, options);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(calls, 2);
}

TEST(OutcomeMap, ACancelFlagSetBeforehandPlaysNothing) {
    const BattleScenario scenario = test::randomScenario(4);
    // The sweep gets a pointer to this flag, so the flag has to outlive the call; being const
    // here, it can only be read.
    const std::atomic<bool> cancel{true};
    int calls = 0;
    SweepOptions options{.threads = 4, .cancel = &cancel};
    // This answer is true on each call, so the cancelling can come from the flag alone.
    options.onProgress = [&calls](const SweepProgress&) { return ++calls > 0; };
    const SweepResult result = sweepOutcomes(
        scenario, {axisOf({.kind = SweepInputKind::Specialisation}, 0, 3, 1)}, options);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(calls, 0);
}

TEST(OutcomeMap, TheCellsOfAMillionCellMapTakeFortyBytesEach) {
    // The map is made straight from its axes and no battle is played. Two axes of 1000 values each
    // give the million cells, which at 40 bytes a cell stay within 40 million bytes.
    const OutcomeMap map({axisOf({.kind = SweepInputKind::Count}, 0, 999, 1),
                          axisOf({.kind = SweepInputKind::Count, .side = Side::Defender}, 0, 999, 1)});
    EXPECT_EQ(map.cellCount(), 1000000);
    EXPECT_LE(sizeof(SweepCell), 40u);
    EXPECT_EQ(map.cellBytes(), 1000000 * sizeof(SweepCell));
}

// A row holds the axis texts as a user types them and a piece of the expected message; a piece is
// enough, as the test searches for it within the whole text.
struct RefusedAxis {
    const char* x;
    const char* y; // empty for a line
    const char* says;
};

// The battle of examples/knight-storms-elf-fortress.json: five magic entries for the attacker and four for the defender,
// an ordinary tower of level 5 and a magic tower of level 4 (two towers: no room for more).
const RefusedAxis kRefusedAxes[] = {
    {"attacker.count[3]=0:5", "", "attacker.count[3]: не входное значение карты"},
    {"terrain=0:8", "", "terrain: не входное значение карты"},
    {"attackerX.counts[1]=0:5", "", "не входное значение карты"},
    {"attacker.counts[8]=0:5", "", "attacker.counts[8]: номер слота в скобках должен быть от 0 до 7"},
    {"attacker.counts[01]=0:5", "", "номер слота"},
    {"buildings.tower[7]=0:1", "", "buildings.tower[7]: уровень здания в скобках должен быть от 0 до 6"},
    {"attacker.magic[5].amount=0:9", "", "attacker.magic[5].amount: ожидалось magic[N].amount, N от 0 до 4"},
    {"defender.magic[4].amount=0:9", "", "defender.magic[4].amount: ожидалось magic[N].amount, N от 0 до 3"},
    {"attacker.magic[0].stat=0:9", "", "ожидалось magic[N].amount"},
    {"attacker.counts[3]", "", "ожидалось ключ=от:до:шаг"},
    {"attacker.counts[3]=0", "", "диапазон записывается целыми числами от:до или от:до:шаг, найдено: 0"},
    {"attacker.counts[3]=0:10:2:3", "", "диапазон записывается"},
    {"attacker.counts[3]=0:ten", "", "диапазон записывается"},
    {"attacker.counts[3]=0:10:0", "", "attacker.counts[3]: шаг должен быть не меньше 1, найдено: 0"},
    {"attacker.counts[3]=0:10:-5", "", "шаг должен быть не меньше 1, найдено: -5"},
    {"attacker.counts[3]=10:0", "", "attacker.counts[3]: начало диапазона 10 больше конца 0"},
    {"attacker.counts[3]=0:20000000:500000", "", "диапазон 0:20000000 выходит за пределы файла боя: ожидались целые числа от 0 до 9999999"},
    {"attacker.counts[3]=-5:10", "", "выходит за пределы файла боя"},
    {"defender.retreat=0:100:10", "", "defender.retreat: диапазон 0:100 выходит за пределы файла боя: ожидались целые числа от 50 до 100"},
    {"specialisation=0:4", "", "ожидались целые числа от 0 до 3"},
    {"buildings.fortification[0]=0:52", "", "ожидались целые числа от 0 до 51"},
    {"buildings.tower[0]=0:1", "", "при buildings.tower[0] = 1 файл боя не принимается: buildings: обычных и магических башен вместе должно быть не больше 2, найдено: 3"},
    {"attacker.counts[3]=0:100000", "", "attacker.counts[3]: значений на оси 100001, можно не больше 1000"},
    {"attacker.counts[3]=0:999", "defender.counts[2]=0:1000", "defender.counts[2]: значений на оси 1001"},
    {"attacker.counts[3]=0:10", "attacker.counts[3]=0:5", "обе оси заданы по одному значению attacker.counts[3]"},
    {"buildings.fortification[0]=0:51", "buildings.fortification[1]=0:51", "всех зданий вместе должно быть не больше 51"},
};

class RefusedAxes : public testing::TestWithParam<RefusedAxis> {};

// A text can be refused at two stages: parseSweepAxis turns down what it cannot read or place in
// this battle, and checkSweepAxes judges the axes that were read, together. The test takes the
// first refusal from either and looks for the row's words in it.
TEST_P(RefusedAxes, AreRefusedWithWhatIsWrongAndPlayNothing) {
    const BattleFileResult read =
        loadBattleFile(std::string(TORVIK_EXAMPLES_DIR) + "/knight-storms-elf-fortress.json", builtInEffectSettings());
    ASSERT_TRUE(read.scenario);
    const BattleScenario& scenario = *read.scenario;
    std::string problem;
    std::vector<SweepAxis> axes;
    for (const char* axisText : {GetParam().x, GetParam().y}) {
        if (*axisText == '\0') {
            continue;
        }
        std::variant<SweepAxis, std::string> axis = parseSweepAxis(axisText, scenario);
        // The variant holds the message in place of an axis. The first refusal ends the loop, so a
        // bad second axis is reported only if the first was read.
        if (auto* refused = std::get_if<std::string>(&axis)) {
            problem = *refused;
            break;
        }
        axes.push_back(std::get<SweepAxis>(axis));
    }
    if (problem.empty()) {
        problem = checkSweepAxes(scenario, axes);
        // The sweep is run on axes already known to be wrong: it must refuse them by itself, with
        // the same words as the check, and return a map without cells.
        const SweepResult result = sweepOutcomes(scenario, axes);
        EXPECT_EQ(result.error, problem);
        EXPECT_EQ(result.map.cellCount(), 0);
    }
    // This also fails when nothing was refused: the problem is then empty and the row's words
    // cannot be found in it.
    EXPECT_NE(problem.find(GetParam().says), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(Axes, RefusedAxes, testing::ValuesIn(kRefusedAxes));

TEST(OutcomeMap, AMonsterArmysRetreatIsRefusedBelowAHundredAsTheBattleFileRefusesIt) {
    const BattleFileResult read =
        loadBattleFile(std::string(TORVIK_EXAMPLES_DIR) + "/monsters.json", builtInEffectSettings());
    ASSERT_TRUE(read.scenario);
    // The example may have its monsters on either side; the one whose faction is Ruins gets the
    // axis.
    const Side monsters = read.scenario->attacker.faction == Faction::Ruins ? Side::Attacker : Side::Defender;
    // The values are 90, 95 and 100. Although 100 would be accepted, the lower ones are not, and
    // the axis is refused as a whole.
    const SweepAxis retreat = axisOf({.kind = SweepInputKind::Retreat, .side = monsters}, 90, 100, 5);
    const std::string problem = checkSweepAxes(*read.scenario, {retreat});
    EXPECT_NE(problem.find("монстры не отступают"), std::string::npos) << problem;
}

} // namespace
} // namespace torvik
