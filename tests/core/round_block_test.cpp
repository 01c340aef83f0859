/*
 * Checks the text of the round blocks in a battle report, from the smallest part upwards. First
 * come single side lines, which list eight counts and may add the loss against the given army.
 * Then writeRoundBlock is called directly to fix the header, the order of the two sides and the
 * empty lines around them. Last, whole battles run through runBattle show which blocks appear and
 * when block 0 carries losses. The strings are compared exactly, so even the two spaces after the
 * closing dot matter.
 */
#include "engine/round_block.h"

#include "engine/run_battle.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torvik {
namespace {

using test::makeSide;
using test::sideWithCounts;

// The given army is the base of the loss and the current one supplies the counts shown. Line is
// the whole expected text, with trailing spaces.
struct SideLineCase {
    const char* name;
    SlotArray<double> given;
    SlotArray<double> current;
    bool showLosses;
    std::string line;
};

class SideLine : public testing::TestWithParam<SideLineCase> {};

// Counts are rounded up for display, but the loss uses the exact ones. In Example 11.2, 39.5 and
// 6.1 show as 12, 40 and 7, and the loss is 1 - 59.8 / 70, shown as 15%. From the rounded 62 it
// would be 11.4 and show as 12%.
TEST_P(SideLine, ListsRoundedUpCountsAndTheLoss) {
    const SideLineCase& c = GetParam();
    EXPECT_EQ(sideLine(sideWithCounts(c.given), sideWithCounts(c.current), c.showLosses), c.line);
}

// The edge cases are a remnant as small as 1e-12, which still shows as 1; an army empty from the
// start, where the loss must be 0% and not a division by zero; and a count above a million, which
// is written without group marks.
INSTANTIATE_TEST_SUITE_P(
    Cases, SideLine,
    testing::Values(
        // 59.8 of 70 left: 14.57 % rounds up to 15.
        SideLineCase{"Example",
                     {12, 0, 40, 0, 0, 3, 0, 15},
                     {11.2, 0, 39.5, 0, 0, 3, 0, 6.1},
                     true,
                     "12,  0,  40,  0,  0,  3,  0,  7.  потери: 15%"},
        SideLineCase{"WithoutLosses",
                     {12, 0, 40, 0, 0, 3, 0, 10},
                     {11.2, 0, 39.5, 0, 0, 3, 0, 6.1},
                     false,
                     "12,  0,  40,  0,  0,  3,  0,  7.  "},
        SideLineCase{"ARemnantCountsAsAUnit",
                     {1, 0, 0, 0, 0, 0, 0, 0},
                     {0.3, 0, 0, 0, 0, 0, 1e-12, 0},
                     false,
                     "1,  0,  0,  0,  0,  0,  1,  0.  "},
        // 1 of 3 lost: 33.3 % rounds up to 34.
        SideLineCase{"LossIsRoundedUp",
                     {0, 3, 0, 0, 0, 0, 0, 0},
                     {0, 2, 0, 0, 0, 0, 0, 0},
                     true,
                     "0,  2,  0,  0,  0,  0,  0,  0.  потери: 34%"},
        SideLineCase{"NoLoss",
                     {5, 0, 0, 0, 0, 0, 0, 0},
                     {5, 0, 0, 0, 0, 0, 0, 0},
                     true,
                     "5,  0,  0,  0,  0,  0,  0,  0.  потери: 0%"},
        SideLineCase{"AllLost",
                     {5, 0, 0, 0, 0, 0, 0, 0},
                     {},
                     true,
                     "0,  0,  0,  0,  0,  0,  0,  0.  потери: 100%"},
        SideLineCase{"EmptyArmy", {}, {}, true, "0,  0,  0,  0,  0,  0,  0,  0.  потери: 0%"},
        SideLineCase{"LargeCounts",
                     {1234567, 0, 0, 0, 0, 0, 0, 0},
                     {1234567, 0, 0, 0, 0, 0, 0, 0},
                     false,
                     "1234567,  0,  0,  0,  0,  0,  0,  0.  "}),
    test::NameOfCase());

class WriteRoundBlock : public testing::Test {
  protected:
    // Attacker measured against its own given army (lost 1 of 4), defender against its own
    // (lost 1 of 2), so a swapped pair would show.
    const SideRecord givenAttacker = sideWithCounts({4, 0, 0, 0, 0, 0, 0, 0});
    const SideRecord givenDefender = sideWithCounts({0, 2, 0, 0, 0, 0, 0, 0});
    const SideRecord attacker = sideWithCounts({3, 0, 0, 0, 0, 0, 0, 0});
    const SideRecord defender = sideWithCounts({0, 1, 0, 0, 0, 0, 0, 0});
    // With the given armies swapped, the defender's 1 would be held against 4 and read 75% instead
    // of 50%.
    const std::string attackerLine = "3,  0,  0,  0,  0,  0,  0,  0.  потери: 25%";
    const std::string defenderLine = "0,  1,  0,  0,  0,  0,  0,  0.  потери: 50%";

    // Each call writes into a new report, so a test may ask for several blocks without their lines
    // piling up.
    std::vector<std::string> block(int round, bool showLosses = true) const {
        Report report;
        writeRoundBlock(report, round, givenAttacker, givenDefender, attacker, defender,
                        showLosses);
        return report.lines();
    }
};

// Block 0 has a bare rule in place of a round name, and an empty line follows it. With losses off,
// both side lines end in two spaces.
TEST_F(WriteRoundBlock, BlockZeroOpensWithSeventyHyphensAndAnEmptyLine) {
    const std::vector<std::string> expected = {
        "----------------------------------------------------------------------",
        "",
        "3,  0,  0,  0,  0,  0,  0,  0.  ",
        "против",
        "0,  1,  0,  0,  0,  0,  0,  0.  ",
        ""};
    EXPECT_EQ(block(0, false), expected);
}

// A numbered block starts directly with its header, so front() is enough to check rounds 20 and 1.
TEST_F(WriteRoundBlock, ARoundBlockNamesItsRound) {
    const std::vector<std::string> seven = {
        "-- Раунд 7 ------------------------------------------------------", attackerLine, "против",
        defenderLine, ""};
    EXPECT_EQ(block(7), seven);
    EXPECT_EQ(block(20).front(),
              "-- Раунд 20 ------------------------------------------------------");
    EXPECT_EQ(block(1).front(),
              "-- Раунд 1 ------------------------------------------------------");
}

// kResurrectionRound goes in through the ordinary round parameter but prints a word instead of a
// number and puts an empty line before the header.
TEST_F(WriteRoundBlock, TheResurrectionBlockFollowsAnEmptyLine) {
    const std::vector<std::string> expected = {
        "",           "-- Раунд Воскрешение ------------------------------------",
        attackerLine, "против",
        defenderLine, ""};
    EXPECT_EQ(block(kResurrectionRound), expected);
}

// Whole battles: which blocks are written and when block 0 shows losses.

std::vector<std::string> blockHeadersOf(const Report& report) {
    std::vector<std::string> headers;
    for (const std::string& line : report.lines()) {
        // Looking backwards from position 0 can match only at the start of the line. The test
        // catches the named headers as well as block 0's row of hyphens.
        if (line.rfind("--", 0) == 0) {
            headers.push_back(line);
        }
    }
    return headers;
}

TEST(BattleReport, ABattleEndingInRoundOneHasBlocksZeroOneAndResurrection) {
    BattleInput input = test::makeInput(makeSide({{.slot = 2, .count = 10, .attack = 100}}),
                                        makeSide({{.slot = 2, .count = 10, .attack = 100}}));
    Report report;
    runBattle(input, test::makeContext(), &report);
    // No second round may appear once both sides are dead, but the resurrection block is still
    // written after the last round.
    const std::vector<std::string> expected = {std::string(70, '-'), test::roundHeader(1),
                                               test::resurrectionHeader()};
    EXPECT_EQ(blockHeadersOf(report), expected);
}

// Block 0 hides the loss while block 1 of the same battle shows 0%, so the choice is made per
// block and not for the whole report.
TEST(BattleReport, BlockZeroShowsNoLossesWithoutFortificationOrTrojanHorse) {
    BattleInput input =
        test::makeInput(makeSide({{.slot = 2, .count = 10}}), makeSide({{.slot = 2, .count = 10}}));
    Report report;
    runBattle(input, test::makeContext(), &report);
    const test::SideLines zero = test::blockSideLines(report, 0);
    EXPECT_EQ(zero.attacker, "0,  10,  0,  0,  0,  0,  0,  0.  ");
    EXPECT_EQ(zero.defender, "0,  10,  0,  0,  0,  0,  0,  0.  ");
    EXPECT_EQ(test::blockSideLines(report, 1).attacker,
              "0,  10,  0,  0,  0,  0,  0,  0.  потери: 0%");
}

// The horse values are given per side, and zero means that the side has no horse.
struct LossesInBlockZero {
    const char* name;
    bool hasFortification;
    int attackerHorse;
    int defenderHorse;
};

class BlockZeroLosses : public testing::TestWithParam<LossesInBlockZero> {};

// Slot 7 is used because neither the walls nor a horse takes units from it. Both armies stay at
// 10, so the 0% shows that the siege setup alone turns the loss column on, even when nothing was
// lost.
TEST_P(BlockZeroLosses, AreShownWithAFortificationOrATrojanHorse) {
    const LossesInBlockZero& c = GetParam();
    BattleInput input =
        test::makeInput(makeSide({{.slot = 7, .count = 10}}), makeSide({{.slot = 7, .count = 10}}));
    BattleContext context = test::makeContext();
    context.hasFortification = c.hasFortification;
    context.siege[0].trojanHorse = static_cast<std::uint8_t>(c.attackerHorse);
    context.siege[1].trojanHorse = static_cast<std::uint8_t>(c.defenderHorse);
    Report report;
    runBattle(input, context, &report);
    const test::SideLines zero = test::blockSideLines(report, 0);
    EXPECT_EQ(zero.attacker, "0,  0,  0,  0,  0,  0,  10,  0.  потери: 0%");
    EXPECT_EQ(zero.defender, "0,  0,  0,  0,  0,  0,  10,  0.  потери: 0%");
}

// One cause at a time is enough, and a horse on either side turns the losses on for both lines.
INSTANTIATE_TEST_SUITE_P(Cases, BlockZeroLosses,
                         testing::Values(LossesInBlockZero{"Fortification", true, 0, 0},
                                         LossesInBlockZero{"AttackersHorse", false, 1, 0},
                                         LossesInBlockZero{"DefendersHorse", false, 0, 5}),
                         test::NameOfCase());

} // namespace
} // namespace torvik
