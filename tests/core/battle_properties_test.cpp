// Properties every battle keeps, checked over many generated battles with extreme settings:
// no NaN or infinity in the report, no negative count, loss share or loss value, and the same
// input always gives the same report.

#include "battle_generator.h"
#include "engine/battle_command.h"
#include "engine/prepare_battle.h"
#include "engine/run_battle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace torvik {
namespace {

bool mentionsNonNumber(const std::string& text) {
    return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

TEST(BattleProperties, NoNonNumbersAndNothingNegativeOverGeneratedBattles) {
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        const BattleScenario scenario = test::randomScenario(seed);
        Report report;
        const BattleResult result = fightBattle(scenario, report);
        const std::string text = report.text();
        ASSERT_FALSE(mentionsNonNumber(text)) << "seed " << seed << "\n" << text;
        EXPECT_EQ(text.find("потери: -"), std::string::npos) << "seed " << seed;
        EXPECT_EQ(text.find(",  -"), std::string::npos) << "seed " << seed << "\n" << text;
        for (std::size_t side = 0; side < 2; ++side) {
            for (double count : result.survivors[side]) {
                ASSERT_TRUE(std::isfinite(count) && count >= 0) << "seed " << seed;
            }
            EXPECT_TRUE(std::isfinite(result.lossValue[side])) << "seed " << seed;
            EXPECT_GE(result.lossValue[side], 0) << "seed " << seed;
        }
    }
}

TEST(BattleProperties, TheSameBattleTwiceGivesTheSameReport) {
    for (std::uint32_t seed = 1000; seed < 1020; ++seed) {
        const BattleScenario scenario = test::randomScenario(seed);
        Report first;
        Report second;
        fightBattle(scenario, first);
        fightBattle(scenario, second);
        EXPECT_EQ(first.lines(), second.lines()) << "seed " << seed;
    }
}

} // namespace
} // namespace torvik
