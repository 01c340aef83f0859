// A map's inputs are named to the player as the history's comparison names the same key paths.
#include "battle_generator.h"
#include "calculator/sweep/sweep_input_label.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace torvik {
namespace {

// A key path as the scenario is addressed in text, and the exact Russian label expected for it.
struct LabelCase {
    const char* keyPath;
    const char* label;
};

class SweepInputLabels : public testing::TestWithParam<LabelCase> {};

// parseSweepInput gives either an input or a problem text. The ASSERT keeps std::get from throwing
// on the wrong alternative, and the text is read only when the check fails.
TEST_P(SweepInputLabels, NameTheInputInTheComparisonsWords) {
    BattleScenario scenario = test::randomScenario(7);
    scenario.defender.magic.count = 2; // the entry the magic case names must exist
    const auto input = parseSweepInput(GetParam().keyPath, scenario);
    ASSERT_TRUE(std::holds_alternative<SweepInput>(input)) << std::get<std::string>(input);
    EXPECT_EQ(sweepInputLabel(std::get<SweepInput>(input)), GetParam().label);
}

// Indices in key paths start at 0 while the labels count levels and magic entries from 1, so
// tower[2] reads as level 3 and magic[1] as magic 2.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, SweepInputLabels,
    testing::Values(LabelCase{"attacker.counts[1]", "Атакующий: воин, количество"},
                    LabelCase{"defender.counts[7]", "Защитник: маг, количество"},
                    LabelCase{"defender.retreat", "Защитник: отступать при потерях, %"},
                    LabelCase{"buildings.tower[2]", "Обычная башня 3 ур., число"},
                    LabelCase{"buildings.magicTower[6]", "Магическая башня 7 ур., число"},
                    LabelCase{"specialisation", "Специализация Защитник"},
                    LabelCase{"defender.magic[1].amount", "Защитник: магия 2, количество"}));

// Twenty fixed seeds vary which inputs are offered, and a failure can be repeated. A label equal
// to its key path counts as unnamed.
TEST(SweepInputLabels, EveryInputAMapOffersHasARussianName) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const BattleScenario scenario = test::randomScenario(seed);
        for (const SweepInput& input : sweepInputsOf(scenario)) {
            const std::string label = sweepInputLabel(input);
            EXPECT_NE(label, sweepInputKeyPath(input)) << "no name for " << label;
            // These are the accepted label shapes; a new kind of input worded otherwise needs its
            // own alternative here.
            EXPECT_TRUE(label.starts_with("Атакующий: ") || label.starts_with("Защитник: ") ||
                        label.find(" ур., число") != std::string::npos || label == "Специализация Защитник")
                << label;
        }
    }
}

} // namespace
} // namespace torvik
