// Properties every battle keeps, checked over many generated battles with extreme settings:
// no NaN or infinity in the report, no negative count, loss share or loss value, the same
// input always gives the same report, and a quiet battle gives the reported one's result.

#include "battle_generator.h"
#include "engine/battle_command.h"
#include "engine/prepare_battle.h"
#include "engine/battle_course.h"
#include "engine/run_battle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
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

// The optimiser plays battles quietly and the window shows them reported: the two are one
// battle, down to the bits of every figure (a zero keeps its sign).
TEST(BattleProperties, AQuietBattleGivesTheReportedResultBitForBit) {
    const auto bits = [](double value) {
        std::uint64_t word = 0;
        std::memcpy(&word, &value, sizeof word);
        return word;
    };
    for (std::uint32_t seed = 2000; seed < 2400; ++seed) {
        const BattleScenario scenario = test::randomScenario(seed);
        Report report;
        BattleCourse course;
        const BattleResult reported = fightBattle(scenario, report, &course);
        const BattleResult quiet =
            runBattle(prepareBattle(scenario, nullptr), makeBattleContext(scenario), nullptr);
        ASSERT_EQ(quiet.roundsPlayed, reported.roundsPlayed) << "seed " << seed;
        ASSERT_EQ(quiet.outcome, reported.outcome) << "seed " << seed;
        for (std::size_t side = 0; side < 2; ++side) {
            for (std::size_t k = 0; k < kSlotCount; ++k) {
                ASSERT_EQ(bits(quiet.survivors[side][k]), bits(reported.survivors[side][k]))
                    << "seed " << seed << " side " << side << " slot " << k + 1;
            }
            ASSERT_EQ(bits(quiet.survivorValue[side]), bits(reported.survivorValue[side])) << "seed " << seed;
            ASSERT_EQ(bits(quiet.lossValue[side]), bits(reported.lossValue[side])) << "seed " << seed;
        }
    }
}

} // namespace
} // namespace torvik
