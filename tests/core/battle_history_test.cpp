// The history of fought battles: entries keep the whole battle with the figures and report the
// engine gives for it, oldest first, at most a hundred.

#include "calculator/battle_history.h"
#include "engine/battle_command.h"
#include "engine/prepare_battle.h"
#include "scenario_builders.h"
#include "text/number_format.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace torvik {
namespace {

using test::setCounts;

// Only the attacker's count at index 1 varies, so the tests below can tell one battle from another
// by that single number.
BattleScenario knightsAgainstElves(std::int32_t warriors) {
    BattleScenario scenario;
    scenario.defender.faction = Faction::Elf;
    setCounts(scenario.attacker, {0, warriors, 200, 0, 300, 50, 0, 20});
    setCounts(scenario.defender, {100, 600, 0, 150, 400, 80, 0, 30});
    return scenario;
}

// Every battle gets the same time text, so the order of entries in these tests can come only from
// the order in which they were added.
FoughtBattle fought(const BattleScenario& scenario, int wave = 1) {
    return {scenario, "2026-12-15 20:10:35", wave};
}

// Fights the scenario a second time outside the history and compares the entry with that. It holds
// only while the same scenario gives the same result each time it is fought, so a random element
// in the engine would break it.
TEST(BattleHistory, AnEntryHoldsTheFiguresAndReportOfItsBattle) {
    const BattleScenario scenario = knightsAgainstElves(900);
    BattleHistory history;
    history.add(fought(scenario, 3));

    ASSERT_EQ(history.size(), 1u);
    const HistoryEntry& entry = history.entry(0);
    EXPECT_EQ(entry.battle.scenario, scenario);
    EXPECT_EQ(entry.battle.wave, 3);
    Report report;
    const BattleResult result = fightBattle(scenario, report);
    // The army values come from the context made before the fight, as the result holds only losses
    // and survivors.
    const BattleContext context = makeBattleContext(scenario);
    EXPECT_EQ(entry.report.lines(), report.lines());
    for (Side side : {Side::Attacker, Side::Defender}) {
        const std::size_t i = sideIndex(side);
        const SideFigures& figures = entry.figures.side(side);
        EXPECT_EQ(figures.survivors, result.survivors[i]);
        EXPECT_EQ(figures.outcome, result.outcome[i]);
        EXPECT_EQ(figures.lossValue, result.lossValue[i]);
        EXPECT_EQ(figures.survivorValue, result.survivorValue[i]);
        EXPECT_EQ(figures.armyValue, context.armyValue[i]);
        // The share is the lost value against the value the army started with: 250 lost out of
        // 1000 gives 25. This one figure goes through a division and a multiplication, so it is
        // compared with a few units of rounding allowed, while the others must match exactly.
        EXPECT_DOUBLE_EQ(figures.lossPercent, result.lossValue[i] / context.armyValue[i] * 100);
    }
    EXPECT_EQ(entry.figures.rounds, result.roundsPlayed);
}

TEST(BattleHistory, KeepsTheNewestHundredOldestFirst) {
    BattleHistory history;
    // The loop adds five battles more than the hundred that fit, with the warriors numbering them
    // from 1 to 105.
    for (std::int32_t warriors = 1; warriors <= 105; ++warriors) {
        history.add(fought(knightsAgainstElves(warriors)));
    }
    ASSERT_EQ(history.size(), kHistoryCapacity);
    // Battles 1 to 5 have been pushed out, so the oldest one left has 6 warriors and the last
    // index holds the newest, 105.
    EXPECT_EQ(history.entry(0).battle.scenario.attacker.counts[1], 6);
    EXPECT_EQ(history.entry(kHistoryCapacity - 1).battle.scenario.attacker.counts[1], 105);
}

TEST(BattleHistory, ReplacingGivesBackTheSameBattlesInOrder) {
    const std::vector<FoughtBattle> battles{fought(knightsAgainstElves(10), 1),
                                            fought(knightsAgainstElves(20), 2),
                                            fought(knightsAgainstElves(30), 2)};
    BattleHistory history;
    // An entry that is already there shows that replaceWith drops the old content: if it only
    // appended, battles() would return four battles, starting with the one of 99.
    history.add(fought(knightsAgainstElves(99)));
    history.replaceWith(battles);
    EXPECT_EQ(history.battles(), battles);
    // The list passed in carries scenarios but no reports, so the history has to work out each
    // report again while replacing.
    EXPECT_EQ(history.entry(2).report.lines(), playBattle(battles[2].scenario).report.lines());
}

// The rating and experience lines of the report are the figures' own.
struct RewardCase {
    const char* name;
    Faction attacker;
    Faction defender;
};

// Each case fights the same counts with another pair of factions, which is what decides whether
// rating is gained, lost or left alone.
class HeroRewardsInTheReport : public ::testing::TestWithParam<RewardCase> {};

TEST_P(HeroRewardsInTheReport, AreTheFiguresRewards) {
    BattleScenario scenario = knightsAgainstElves(900);
    scenario.attacker.faction = GetParam().attacker;
    scenario.defender.faction = GetParam().defender;
    if (GetParam().defender == Faction::Ruins) {
        scenario.defender.monsterLevel = 7;
        scenario.defender.levels.fill(3);
    }
    const PlayedBattle played = playBattle(scenario);
    const std::vector<std::string>& lines = played.report.lines();
    // The expected line is built from the figures of the same played battle, so this checks that
    // report and figures agree, not that the amount is right. The amounts are checked in the
    // HeroRewards test below.
    const std::string rating = "Фракционный рейтинг " + ratingText(played.figures.rewards);
    EXPECT_NE(std::find(lines.begin(), lines.end(), rating), lines.end()) << rating;
    const auto attackerLine = std::find(lines.begin(), lines.end(), "Атакующая армия 1:");
    const auto defenderLine = std::find(lines.begin(), lines.end(), "Защищающаяся армия 1:");
    // These two must stop the test on failure, because the offsets below would otherwise step past
    // the end of the list.
    ASSERT_NE(attackerLine, lines.end());
    ASSERT_NE(defenderLine, lines.end());
    // The attacker's experience stands two lines under its heading, the defender's directly under
    // its own. A line added to either block of the report moves these offsets.
    EXPECT_EQ(*(attackerLine + 2),
              "Опыт герою +" + formatGrouped(played.figures.rewards.experience[0]));
    EXPECT_EQ(*(defenderLine + 1),
              "Опыт герою +" + formatGrouped(played.figures.rewards.experience[1]));
}

INSTANTIATE_TEST_SUITE_P(
    Factions, HeroRewardsInTheReport,
    ::testing::Values(RewardCase{"Enemies", Faction::Knight, Faction::DarkElf},
                      RewardCase{"Allies", Faction::Knight, Faction::Elf},
                      RewardCase{"SameFaction", Faction::Demon, Faction::Demon},
                      RewardCase{"Monsters", Faction::Knight, Faction::Ruins}),
    test::CaseName{});

// The first two arguments are faction numbers, attacker first. The amount is the defender's loss
// value, 12345.6, cut to 12345 rather than rounded up; the attacker's 1000 appears in none of the
// texts. A loss is written with a space after the minus, a gain without one after the plus.
TEST(HeroRewards, RatingIsLostToFriendsGainedFromEnemiesAndNoneWithMonsters) {
    BattleResult result;
    result.lossValue = {1000, 12345.6};
    EXPECT_EQ(ratingText(heroRewards(1, 3, result)), "+12'345");
    EXPECT_EQ(ratingText(heroRewards(1, 2, result)), "- 12'345");
    EXPECT_EQ(ratingText(heroRewards(4, 4, result)), "- 12'345");
    // Faction 5 on either side gives zero, and zero is written with a plus.
    EXPECT_EQ(ratingText(heroRewards(1, 5, result)), "+0");
    EXPECT_EQ(ratingText(heroRewards(5, 1, result)), "+0");
}

TEST(BattleFigures, PercentTextHasOneDecimalWithAComma) {
    // 12.34 and 12.36 lie on either side of a rounding step, and 99.96 must carry over into the
    // whole part to give 100,0.
    const std::vector<std::pair<double, std::string>> cases{
        {0, "0,0 %"}, {37.5, "37,5 %"}, {12.34, "12,3 %"}, {12.36, "12,4 %"}, {99.96, "100,0 %"},
        {100, "100,0 %"}};
    for (const auto& [percent, text] : cases) {
        EXPECT_EQ(percentText(percent), text) << percent;
    }
}

TEST(BattleFigures, OutcomeAndLossTextsNameTheWinnerAndBothLossForms) {
    BattleFigures figures;
    figures.sides[0].outcome = Outcome::Won;
    figures.sides[1].outcome = Outcome::Lost;
    EXPECT_EQ(outcomeText(figures), "победил атакующий");
    figures.sides[0].outcome = Outcome::Lost;
    figures.sides[1].outcome = Outcome::Won;
    EXPECT_EQ(outcomeText(figures), "победил защитник");
    // The value is grouped by apostrophes and the share follows in brackets in the same form as
    // percentText gives.
    figures.sides[1].lossValue = 12000;
    figures.sides[1].lossPercent = 37.5;
    EXPECT_EQ(lossText(figures.sides[1]), "12'000 (37,5 %)");
}

} // namespace
} // namespace torvik
