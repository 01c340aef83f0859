// The line of states undo and redo can reach, as a page saves it to build the same history
// again: oldest first, the step names between neighbours, and where the current state stands.

#include "calculator/undo_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torvik {
namespace {

CalculatorSnapshot withCount(std::int32_t count) {
    CalculatorSnapshot snapshot;
    snapshot.scenario.attacker.counts[1] = count;
    return snapshot;
}

std::vector<std::int32_t> countsOf(const UndoHistory::Line& line) {
    std::vector<std::int32_t> counts;
    for (const CalculatorSnapshot* state : line.states) {
        counts.push_back(state->scenario.attacker.counts[1]);
    }
    return counts;
}

TEST(UndoHistoryLine, HoldsTheUndoneAndTheRedoableStatesInOrder) {
    UndoHistory history;
    history.start(withCount(0));
    history.record("численность", "", withCount(1));
    history.record("уровень", "", withCount(2));
    history.record("фракция", "", withCount(3));
    history.undo();
    history.undo();

    const UndoHistory::Line line = history.line();
    EXPECT_EQ(countsOf(line), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(line.names, (std::vector<std::string>{"численность", "уровень", "фракция"}));
    EXPECT_EQ(line.current, 1u);
    EXPECT_EQ(line.states[line.current], &history.current());
}

TEST(UndoHistoryLine, OfAFreshHistoryIsItsStartAlone) {
    UndoHistory history;
    history.start(withCount(7));
    const UndoHistory::Line line = history.line();
    EXPECT_EQ(countsOf(line), (std::vector<std::int32_t>{7}));
    EXPECT_TRUE(line.names.empty());
    EXPECT_EQ(line.current, 0u);
}

} // namespace
} // namespace torvik
