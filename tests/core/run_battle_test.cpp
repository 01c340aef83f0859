/*
 * Plays whole battles through runBattle and checks the result and the report together. Most tests
 * build two sides and a context, hand them to play, which fights the battle twice and compares the
 * runs, and then read counts or sentences from the report. The groups follow the course of a
 * battle: how it ends, tower fire in each round, losses before the first round, units held back by
 * terror, and finally rating and experience. Counts stay fractional while the battle runs and are
 * rounded for display and for the survivors, so many expected numbers depend on when that rounding
 * happens.
 */
#include "engine/run_battle.h"

#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace torvik {
namespace {

using test::makeContext;
using test::makeInput;
using test::makeSide;
using test::SlotSetup;

// Index of each side in the per-side arrays of the context and the result. Lists written in
// braces, such as the retreat thresholds, follow the same order: attacker, then defender.
constexpr std::size_t kAttacker = 0;
constexpr std::size_t kDefender = 1;

// Keeps the report beside the result, since most tests need lines from one and values from the
// other.
struct Played {
    BattleResult result;
    Report report;
};

// Plays the battle with a report and again quietly: both must give the same result, and no
// survivor count may be fractional or negative.
Played play(const BattleInput& input, const BattleContext& context) {
    Played played;
    // The report is filled in this first run, so its lines and the result returned to the test
    // come from the same battle.
    played.result = runBattle(input, context, &played.report);
    // A null report is allowed and means that nothing is written. Input and context are const
    // here, so both runs start from the same data.
    const BattleResult quiet = runBattle(input, context, nullptr);
    // Doubles are compared without a tolerance: the same steps on the same input must give the
    // same bits, and any difference means that writing the report changed the battle.
    EXPECT_EQ(quiet.survivors, played.result.survivors);
    EXPECT_EQ(quiet.outcome, played.result.outcome);
    EXPECT_EQ(quiet.survivorValue, played.result.survivorValue);
    EXPECT_EQ(quiet.lossValue, played.result.lossValue);
    EXPECT_EQ(quiet.roundsPlayed, played.result.roundsPlayed);
    for (const auto& side : played.result.survivors) {
        for (double count : side) {
            EXPECT_GE(count, 0);
            // A whole number equals its own floor, so 0.05 left unrounded in the survivors would
            // fail here.
            EXPECT_EQ(count, std::floor(count));
        }
    }
    return played;
}

// Takes the count of slot 1, the text before the first comma: "99908,  0,  ..." gives "99908".
std::string firstCount(const std::string& sideLine) {
    return sideLine.substr(0, sideLine.find(','));
}

// Tests name slots from 1, while the arrays count from 0, so slot 8 is read at index 7.
double survivor(const BattleResult& result, std::size_t side, int slot) {
    return result.survivors[side][static_cast<std::size_t>(slot - 1)];
}

// Outcomes

struct OutcomeCase {
    const char* name;
    SideRecord attacker;
    SideRecord defender;
    int attackerThreshold;
    int defenderThreshold;
    std::vector<std::string> lines;
    Outcome attackerOutcome;
    Outcome defenderOutcome;
    int rounds;
};

class BattleOutcome : public testing::TestWithParam<OutcomeCase> {};

// The length of the battle is checked twice: in the result and through the headers, where the last
// round must be present and the next one absent. For the battle of twenty rounds this shows that
// there is no round 21.
TEST_P(BattleOutcome, EndsInTheRightRoundWithTheRightLines) {
    const OutcomeCase& c = GetParam();
    BattleContext context = makeContext();
    context.retreatThreshold = {c.attackerThreshold, c.defenderThreshold};
    const Played played = play(makeInput(c.attacker, c.defender), context);

    EXPECT_EQ(test::outcomeLines(played.report), c.lines);
    EXPECT_EQ(played.result.outcome[kAttacker], c.attackerOutcome);
    EXPECT_EQ(played.result.outcome[kDefender], c.defenderOutcome);
    EXPECT_EQ(played.result.roundsPlayed, c.rounds);
    EXPECT_TRUE(test::hasLine(played.report, test::roundHeader(c.rounds)));
    EXPECT_FALSE(test::hasLine(played.report, test::roundHeader(c.rounds + 1)));
}

// Ten units of total health 100 with no attack given, so two such armies facing each other stay
// whole until the round limit.
const SideRecord kHarmlessTen = makeSide({{.slot = 2, .count = 10, .health = 10}});

// In the retreat cases 60 damage meets ten units of health 10: six fall, and 60% passes the
// threshold of 50. When both sides die or leave in the same round, the defender wins, and it also
// wins when the rounds run out. An army that is empty from the start ends the battle after one
// round without an outcome sentence, and both sides count as Won.
INSTANTIATE_TEST_SUITE_P(
    Cases, BattleOutcome,
    testing::Values(
        OutcomeCase{"NobodyReachesTheThresholds",
                    kHarmlessTen,
                    kHarmlessTen,
                    100,
                    100,
                    {"Атакующие войска устали от длительной битвы и отступили"},
                    Outcome::Lost,
                    Outcome::Won,
                    20},
        // 100 damage a round on 25 units of health 10: 15 left, then 5, then none.
        OutcomeCase{"DefenderWipedOutInRoundThree",
                    makeSide({{.slot = 2, .count = 10, .attack = 10, .health = 10}}),
                    makeSide({{.slot = 2, .count = 25, .health = 10}}),
                    100,
                    100,
                    {"Защищающаяся армия мертва и проиграла бой"},
                    Outcome::Won,
                    Outcome::Lost,
                    3},
        // Both strike from the start of the round, so both die in it.
        OutcomeCase{"BothWipedOutInOneRound",
                    makeSide({{.slot = 2, .count = 10, .attack = 100}}),
                    makeSide({{.slot = 2, .count = 10, .attack = 100}}),
                    100,
                    100,
                    {"Атакующая армия мертва", "Защищающаяся армия мертва и выиграла бой"},
                    Outcome::Lost,
                    Outcome::Won,
                    1},
        OutcomeCase{"AttackerRetreats",
                    kHarmlessTen,
                    makeSide({{.slot = 2, .count = 6, .attack = 10, .health = 10}}),
                    50,
                    100,
                    {"Атакующая армия отступив проиграла бой"},
                    Outcome::Lost,
                    Outcome::Won,
                    1},
        OutcomeCase{"DefenderRetreatsAndLoses",
                    makeSide({{.slot = 2, .count = 6, .attack = 10, .health = 10}}),
                    kHarmlessTen,
                    100,
                    50,
                    {"Защищающаяся армия отступила и проиграла бой"},
                    Outcome::Won,
                    Outcome::Lost,
                    1},
        OutcomeCase{"BothRetreat",
                    makeSide({{.slot = 2, .count = 10, .attack = 6, .health = 10}}),
                    makeSide({{.slot = 2, .count = 10, .attack = 6, .health = 10}}),
                    50,
                    50,
                    {"Атакующая армия отступив проиграла бой",
                     "Защищающаяся армия отступила и выиграла бой"},
                    Outcome::Lost,
                    Outcome::Won,
                    1},
        OutcomeCase{"AttackerDeadDefenderRetreats",
                    makeSide({{.slot = 2, .count = 10, .attack = 6}}),
                    makeSide({{.slot = 2, .count = 10, .attack = 100, .health = 10}}),
                    100,
                    50,
                    {"Атакующая армия мертва", "Защищающаяся армия отступила и выиграла бой"},
                    Outcome::Lost,
                    Outcome::Won,
                    1},
        // 0.05 of a warrior is left: 99 %, a retreat and not death.
        OutcomeCase{"ARemnantRetreatsInsteadOfDying",
                    kHarmlessTen,
                    makeSide({{.slot = 1, .count = 1, .attack = 99.5}}),
                    90,
                    100,
                    {"Атакующая армия отступив проиграла бой"},
                    Outcome::Lost,
                    Outcome::Won,
                    1},
        OutcomeCase{"EmptyAttacker",
                    makeSide({}),
                    makeSide({{.slot = 2, .count = 10, .attack = 5}}),
                    100,
                    100,
                    {},
                    Outcome::Won,
                    Outcome::Won,
                    1},
        OutcomeCase{"EmptyDefender",
                    makeSide({{.slot = 2, .count = 10, .attack = 5}}),
                    makeSide({}),
                    100,
                    100,
                    {},
                    Outcome::Won,
                    Outcome::Won,
                    1}),
    test::NameOfCase());

TEST(RunBattle, ARemnantOfAUnitSurvivesAsAWholeUnit) {
    BattleContext context = makeContext();
    // 99.5 damage leaves 0.05 of a unit. The threshold of 90 ends the battle there; with 100 the
    // remnant would face the same blow again in round 2 and be gone.
    context.retreatThreshold = {90, 100};
    const Played played = play(makeInput(makeSide({{.slot = 2, .count = 10, .health = 10}}),
                                         makeSide({{.slot = 1, .count = 1, .attack = 99.5}})),
                               context);
    // The remnant is rounded up in the result too, not only in the report.
    EXPECT_EQ(survivor(played.result, kAttacker, 2), 1);
}

// Towers. The attacker is 100000 units of health 7 that lose damage / 7 units; the defender
// has 100 units whose average attack (5 each) drives the magic towers, and no attack of its own.
struct TowerCase {
    // The tower arrays hold how many towers stand at each level, with level 1 at index 0. The list
    // of counts may be shorter than the battle, and only the rounds it names are checked.
    const char* name;
    std::array<int, kBuildingLevelCount> ordinary;
    std::array<int, kBuildingLevelCount> magic;
    AttackLevel attackLevel;
    int specialisationBonus;
    SiegeInput attackerSiege;
    SiegeInput defenderSiege;
    std::vector<std::string> attackerCountByRound; // first count of rounds 1, 2, 3 ...
};

// Makes a siege setup with nothing but the weapon set, so a case that uses it changes no other
// siege value.
SiegeInput catapult(int level) {
    SiegeInput siege;
    siege.weapon = SiegeWeapon::Catapult;
    siege.weaponLevel = static_cast<std::uint8_t>(level);
    return siege;
}

// Takes the level from catapult and then replaces the weapon. The order matters, because catapult
// sets its own weapon.
SiegeInput ballista(int level) {
    SiegeInput siege = catapult(level);
    siege.weapon = SiegeWeapon::Ballista;
    return siege;
}

// Both values are percentages added to tower strength. Either side can hold them, and a negative
// total weakens the towers.
SiegeInput towerChanges(int towerChange, int magicTowerChange) {
    SiegeInput siege;
    siege.towerChange = towerChange;
    siege.magicTowerChange = magicTowerChange;
    return siege;
}

class TowerFire : public testing::TestWithParam<TowerCase> {};

// Attacking units have only health and the defenders only garrison attack, so whatever the
// attacker loses comes from the towers.
TEST_P(TowerFire, StrikesTheAttackerEachRound) {
    const TowerCase& c = GetParam();
    BattleContext context = makeContext();
    context.ordinaryTowers = c.ordinary;
    context.magicTowers = c.magic;
    context.defenderAttackLevel = c.attackLevel;
    // Set for every case, though only the Exact attack level may use it. If another level picked
    // these values up, its counts would show it.
    context.exactTowerAttack = {1000, 234};
    context.towerSpecialisationBonus = c.specialisationBonus;
    // The attacker's setup comes first. A catapult placed second would belong to the defender.
    context.siege = {c.attackerSiege, c.defenderSiege};
    const Played played =
        play(makeInput(makeSide({{.slot = 1, .count = 100000, .health = 7}}),
                       makeSide({{.slot = 2, .count = 100, .health = 10, .garrisonAttack = 5}})),
             context);
    // The loop index starts at 0 and rounds at 1, because block 0 shows the armies before any
    // tower has fired.
    for (std::size_t i = 0; i < c.attackerCountByRound.size(); ++i) {
        const int round = static_cast<int>(i) + 1;
        EXPECT_EQ(firstCount(test::blockSideLines(played.report, round).attacker),
                  c.attackerCountByRound[i])
            << "round " << round;
    }
}

constexpr std::array<int, kBuildingLevelCount> kNone{};
// The position in the array gives the level: index 0 is level 1, and index 6 is level 7.
constexpr std::array<int, kBuildingLevelCount> kOneAtLevel1{1, 0, 0, 0, 0, 0, 0};
constexpr std::array<int, kBuildingLevelCount> kOneAtLevel3{0, 0, 1, 0, 0, 0, 0};
constexpr std::array<int, kBuildingLevelCount> kOneAtLevel6{0, 0, 0, 0, 0, 1, 0};
constexpr std::array<int, kBuildingLevelCount> kOneAtLevel7{0, 0, 0, 0, 0, 0, 1};
// Two towers of level 2 and one of level 4, to check that the fire of several levels is added up.
constexpr std::array<int, kBuildingLevelCount> kTwoAtLevel2OneAt4{0, 2, 0, 1, 0, 0, 0};

// Divide the damage by 7, subtract, and round up only for display. 650 takes 92.857 units:
// 99907.14 shows as 99908, and 99814.29 after the next round as 99815. Continuing from the
// displayed 99908 would give 99816, so the fraction must be carried over. With a catapult the
// level 3 tower deals 1150 and then 650, leaving 99835.71 and 99742.86, and after that the count
// stands still. Magic towers work alike: 1.3 x 500 is 650, then 1.1 x 500 is 550, leaving
// 99828.57.
INSTANTIATE_TEST_SUITE_P(
    Cases, TowerFire,
    testing::Values(
        // 650 a round: 92.857 units.
        TowerCase{"LevelOneTower",
                  kOneAtLevel1,
                  kNone,
                  AttackLevel::Avg,
                  0,
                  {},
                  {},
                  {"99908", "99815", "99722"}},
        TowerCase{"CatapultSilencesLevelOneTowers",
                  kOneAtLevel1,
                  kNone,
                  AttackLevel::Avg,
                  0,
                  catapult(1),
                  {},
                  {"100000", "100000", "100000"}},
        TowerCase{"CatapultLevelDoesNotMatter",
                  kOneAtLevel1,
                  kNone,
                  AttackLevel::Avg,
                  0,
                  catapult(5),
                  {},
                  {"100000"}},
        TowerCase{"BallistaDoesNotLowerTowers",
                  kOneAtLevel1,
                  kNone,
                  AttackLevel::Avg,
                  0,
                  ballista(3),
                  {},
                  {"99908"}},
        // Fires as level 2 (1150), then as level 1 (650), then not at all.
        TowerCase{"CatapultLowersATowerEveryRound",
                  kOneAtLevel3,
                  kNone,
                  AttackLevel::Avg,
                  0,
                  catapult(1),
                  {},
                  {"99836", "99743", "99743", "99743"}},
        // 25000 x 2 = 50000.
        TowerCase{"SpecialisationBonusAtMaximum",
                  kOneAtLevel7,
                  kNone,
                  AttackLevel::Max,
                  100,
                  {},
                  {},
                  {"92858"}},
        TowerCase{"SeveralLevelsAtMinimum",
                  kTwoAtLevel2OneAt4,
                  kNone,
                  AttackLevel::Min,
                  0,
                  {},
                  {},
                  {"98972"}},
        // 1000 + 234 whatever the towers, the catapult and the specialisation.
        TowerCase{"ExactTowerValues",
                  kOneAtLevel7,
                  kNone,
                  AttackLevel::Exact,
                  100,
                  catapult(1),
                  {},
                  {"99824", "99648"}},
        // 650 x 1.5.
        TowerCase{"DefenderTowerChange",
                  kOneAtLevel1,
                  kNone,
                  AttackLevel::Avg,
                  0,
                  {},
                  towerChanges(50, 0),
                  {"99861"}},
        // 20 - 150 is held at -100.
        TowerCase{"AttackerTowerChangeSilencesTowers",
                  kOneAtLevel7,
                  kNone,
                  AttackLevel::Max,
                  0,
                  towerChanges(150, 0),
                  towerChanges(20, 0),
                  {"100000"}},
        // 1.8 x 500 garrison attack = 900.
        TowerCase{"MagicTower", kNone, kOneAtLevel7, AttackLevel::Avg, 0, {}, {}, {"99872"}},
        // 900 x 1.2.
        TowerCase{"MagicTowerChange",
                  kNone,
                  kOneAtLevel7,
                  AttackLevel::Avg,
                  0,
                  {},
                  towerChanges(0, 20),
                  {"99846"}},
        // Fires as level 5 (1.3) in round 1, as level 4 (1.1) in round 2.
        TowerCase{"CatapultLowersMagicTowers",
                  kNone,
                  kOneAtLevel6,
                  AttackLevel::Avg,
                  0,
                  catapult(2),
                  {},
                  {"99908", "99829"}},
        TowerCase{"CatapultSilencesLevelOneMagicTowers",
                  kNone,
                  kOneAtLevel1,
                  AttackLevel::Avg,
                  0,
                  catapult(1),
                  {},
                  {"100000", "100000"}}),
    test::NameOfCase());

// The defender gives no attack value and the mages have none either, so the tower is the only
// source of damage and the battle runs to the round limit.
TEST(RunBattle, MagesRenewTheirTowerShieldEveryRound) {
    BattleContext context = makeContext();
    context.ordinaryTowers = kOneAtLevel1;
    // 10 mages absorbing 65 each take the 650 of the tower every round.
    const Played played =
        play(makeInput(makeSide({{.slot = 8, .count = 10, .health = 100, .ability = 65}}),
                       makeSide({{.slot = 1, .count = 1}})),
             context);
    // A shield good for one round only would let 650 damage through in round 2. At health 100 that
    // is 6.5 mages, so a full ten after twenty rounds means that it was renewed each time.
    EXPECT_EQ(survivor(played.result, kAttacker, 8), 10);
    EXPECT_EQ(played.result.roundsPlayed, 20);
}

// One shield serves both kinds of tower, ordinary ones first. If each kind met a full shield of
// 1000, no mage would fall; without the remaining 350, the magic towers would take nine.
TEST(RunBattle, WhatIsLeftOfTheShieldMeetsTheMagicTowers) {
    BattleContext context = makeContext();
    context.ordinaryTowers = kOneAtLevel1;
    context.magicTowers = kOneAtLevel7;
    // Shield 1000: 350 left after the 650 of the tower; magic towers 900 - 350 = 550, 55 a mage.
    const Played played =
        play(makeInput(makeSide({{.slot = 8, .count = 10, .health = 100, .ability = 100}}),
                       makeSide({{.slot = 2, .count = 100, .garrisonAttack = 5}})),
             context);
    const std::string line = test::blockSideLines(played.report, 1).attacker;
    // 5.5 mages fall and 4.5 are left, shown as 5. The line is cut before the loss, so only the
    // counts are compared.
    EXPECT_EQ(line.substr(0, line.find("потери")), "0,  0,  0,  0,  0,  0,  0,  5.  ");
}

// Tower fire comes first, but the attacker's strike is worked out from the army as it began the
// round.
TEST(RunBattle, TheAttackerStrikesBackWithItsStartOfRoundStrength) {
    BattleContext context = makeContext();
    context.ordinaryTowers = kOneAtLevel1;
    // The tower's 650 kills all ten warriors, who still deal their 100 in that round.
    const Played played =
        play(makeInput(makeSide({{.slot = 2, .count = 10, .attack = 10, .health = 65}}),
                       makeSide({{.slot = 2, .count = 100, .health = 10}})),
             context);
    EXPECT_EQ(test::blockSideLines(played.report, 1).attacker,
              "0,  0,  0,  0,  0,  0,  0,  0.  потери: 100%");
    // 100 damage against health 10 takes ten units. With the strength left after the towers, the
    // defender would still have 100.
    EXPECT_EQ(test::blockSideLines(played.report, 1).defender,
              "0,  90,  0,  0,  0,  0,  0,  0.  потери: 10%");
}

// Losses before the first round

TEST(RunBattle, PreBattleLinesComeInOrderBeforeBlockZero) {
    BattleContext context = makeContext();
    context.hasFortification = true;
    // Each point of a Trojan horse stands for 1000 units, so the two lines below read 3000 and
    // 1000.
    context.siege[kAttacker].trojanHorse = 3;
    context.siege[kDefender].trojanHorse = 1;
    SideRecord defender = makeSide({{.slot = 1, .count = 10},
                                    {.slot = 2, .count = 20},
                                    {.slot = 3, .count = 30},
                                    {.slot = 4, .count = 40},
                                    {.slot = 7, .count = 5}});
    // The losses at the walls are stored with the defender, although the attacker suffers them.
    defender.fortificationLosses = 10;
    // The walls take 1, 2 and 7 of the attacker's 10, 20 and 70; the defender's horse takes the
    // rest but not the mercenaries.
    const Played played = play(makeInput(makeSide({{.slot = 1, .count = 10},
                                                   {.slot = 2, .count = 20},
                                                   {.slot = 3, .count = 70},
                                                   {.slot = 7, .count = 1000}}),
                                         defender),
                               context);

    // The sentences name the size of each horse, not the number that fell: 3000 and 1000 are
    // reported while 100 and 90 units die. Block 0 then counts what is missing. The attacker keeps
    // 1000 of 1100, a loss of 9.09 shown as 10%, and the defender 5 of 105, a loss of 95.2 shown
    // as 96%.
    const std::vector<std::string> expected = {
        "",
        "Атакующий 1. Потери на укреплениях 10 юнитов",
        "",
        "Атакующий 1 применил \"Троянский конь\". Потери защитника 1: 3000 юнитов",
        "",
        "Защитник 1 применил \"Троянский конь\". Потери атакующего 1: 1000 юнитов",
        std::string(70, '-'),
        "",
        "0,  0,  0,  0,  0,  0,  1000,  0.  потери: 10%",
        "против",
        "0,  0,  0,  0,  0,  0,  5,  0.  потери: 96%",
        "",
    };
    // Must stop the test when lines are missing, because the range built next would run past the
    // end of a shorter report.
    ASSERT_GE(played.report.lines().size(), expected.size());
    const std::vector<std::string> start(played.report.lines().begin(),
                                         played.report.lines().begin() +
                                             static_cast<std::ptrdiff_t>(expected.size()));
    EXPECT_EQ(start, expected);
}

// Only the defender's horse and walls appear here, so each case follows the attacker's army
// through them to block 0.
struct PreBattleCase {
    const char* name;
    SideRecord attacker;
    double fortificationLosses;
    bool hasFortification;
    int defenderHorse;
    std::string fortificationLine; // empty: no such line
    std::string horseLine;
    std::string attackerLineOfBlockZero;
};

class PreBattleLosses : public testing::TestWithParam<PreBattleCase> {};

TEST_P(PreBattleLosses, AreTakenAndReported) {
    const PreBattleCase& c = GetParam();
    BattleContext context = makeContext();
    context.hasFortification = c.hasFortification;
    context.siege[kDefender].trojanHorse = static_cast<std::uint8_t>(c.defenderHorse);
    SideRecord defender = makeSide({{.slot = 1, .count = 1}});
    // Set even when the case has no fortification, since one case checks that the losses are then
    // taken without a word in the report.
    defender.fortificationLosses = c.fortificationLosses;
    const Played played = play(makeInput(c.attacker, defender), context);

    // Finds the first line with the given beginning, or an empty string if there is none.
    // Comparing with an empty expectation therefore checks that the sentence is absent. Both
    // returns must have the same type, because the lambda's result type is deduced.
    const auto lineWith = [&played](const std::string& start) {
        for (const std::string& line : played.report.lines()) {
            if (line.rfind(start, 0) == 0) {
                return line;
            }
        }
        return std::string();
    };
    EXPECT_EQ(lineWith("Атакующий 1. Потери на укреплениях"), c.fortificationLine);
    EXPECT_EQ(lineWith("Защитник 1 применил"), c.horseLine);
    EXPECT_EQ(test::blockSideLines(played.report, 0).attacker, c.attackerLineOfBlockZero);
}

// One hundred units in all, so a loss of 10 is also 10%, and the shares 1, 2 and 7 come out whole.
const SideRecord kTenTwentySeventy =
    makeSide({{.slot = 1, .count = 10}, {.slot = 2, .count = 20}, {.slot = 3, .count = 70}});

// In the half-to-even case the rounded 12 is what is taken: 88 remain and the loss reads 12%,
// where 12.5 would have shown 13%. Walls and horse stay silent when they find nobody to strike,
// either because only slot 7 is there or because the walls emptied the army first. In the last
// case 2000 of 2500 fall while slot 7 keeps its 5, so 505 of 2505 remain, and 79.8 is shown as
// 80%.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreBattleLosses,
    testing::Values(
        PreBattleCase{"FortificationWithoutLosses", kTenTwentySeventy, 0, true, 0,
                      "Атакующий 1. Потери на укреплениях 0 юнитов", "",
                      "10,  20,  70,  0,  0,  0,  0,  0.  потери: 0%"},
        PreBattleCase{"FortificationLosses", kTenTwentySeventy, 10, true, 0,
                      "Атакующий 1. Потери на укреплениях 10 юнитов", "",
                      "9,  18,  63,  0,  0,  0,  0,  0.  потери: 10%"},
        // 12.5 rounds to the even 12.
        PreBattleCase{"FortificationLossesRoundHalfToEven", makeSide({{.slot = 2, .count = 100}}),
                      12.5, true, 0, "Атакующий 1. Потери на укреплениях 12 юнитов", "",
                      "0,  88,  0,  0,  0,  0,  0,  0.  потери: 12%"},
        PreBattleCase{"LossesWithoutAFortificationAreNotReported", kTenTwentySeventy, 10, false, 0,
                      "", "", "9,  18,  63,  0,  0,  0,  0,  0.  "},
        PreBattleCase{"MercenariesAloneAreNotHeldAtTheWalls", makeSide({{.slot = 7, .count = 50}}),
                      10, true, 2, "", "", "0,  0,  0,  0,  0,  0,  50,  0.  потери: 0%"},
        // The fortification empties the army, so the Trojan horse finds nobody.
        PreBattleCase{"HorseAfterTheWallsFindsNobody", makeSide({{.slot = 2, .count = 10}}), 100,
                      true, 1, "Атакующий 1. Потери на укреплениях 100 юнитов", "",
                      "0,  0,  0,  0,  0,  0,  0,  0.  потери: 100%"},
        PreBattleCase{"DefendersHorse",
                      makeSide({{.slot = 2, .count = 2500}, {.slot = 7, .count = 5}}), 0, false, 2,
                      "",
                      "Защитник 1 применил \"Троянский конь\". Потери атакующего 1: 2000 юнитов",
                      "0,  500,  0,  0,  0,  0,  5,  0.  потери: 80%"}),
    test::NameOfCase());

// Terror

TEST(RunBattle, UnitsStandingAsideUnderTerrorReturnAfterTheBattle) {
    BattleInput input = makeInput(makeSide({{.slot = 2, .count = 100, .health = 10}}),
                                  makeSide({{.slot = 1, .count = 1}}));
    // The effect is a percentage for one slot: -20 holds back 20 of the 100 units.
    test::setTerror(input.attackerEffects, 2, -20);
    const Played played = play(input, makeContext());

    EXPECT_EQ(survivor(played.result, kAttacker, 2), 100);
    // Block 0 shows the 80 who fight but no loss, since there is neither a fortification nor a
    // horse.
    EXPECT_EQ(test::blockSideLines(played.report, 0).attacker, "0,  80,  0,  0,  0,  0,  0,  0.  ");
    // Neither side is given an attack, so every round up to the limit exists and shows the same
    // line. The 20% is the share held back, measured against the given 100.
    for (int round = 1; round <= kRoundLimit; ++round) {
        EXPECT_EQ(test::blockSideLines(played.report, round).attacker,
                  "0,  80,  0,  0,  0,  0,  0,  0.  потери: 20%")
            << "round " << round;
    }
    // The return happens before the resurrection block is written, so that block already shows the
    // whole army.
    EXPECT_EQ(test::blockSideLines(played.report, kResurrectionRound).attacker,
              "0,  100,  0,  0,  0,  0,  0,  0.  потери: 0%");
}

TEST(RunBattle, AFractionalShareStandingAsideReturnsWhole) {
    BattleInput input = makeInput(makeSide({{.slot = 1, .count = 1}}),
                                  makeSide({{.slot = 3, .count = 33, .health = 10}}));
    test::setTerror(input.defenderEffects, 3, -10);
    const Played played = play(input, makeContext());
    // 29.7 fight, shown as 30; 30 + 3.3 returns as 33.
    EXPECT_EQ(test::blockSideLines(played.report, 1).defender,
              "0,  0,  30,  0,  0,  0,  0,  0.  потери: 10%");
    // The fighting 29.7 becomes 30 before the 3.3 is added. The sum of 33.3 must not be rounded up
    // to 34, which would be more than the army brought.
    EXPECT_EQ(survivor(played.result, kDefender, 3), 33);
}

// Taken as it stands, +20 would make 120 units out of 100, so a total above zero must leave the
// count alone.
TEST(RunBattle, APositiveTerrorTotalActsAsNone) {
    BattleInput input = makeInput(makeSide({{.slot = 2, .count = 100, .health = 10}}),
                                  makeSide({{.slot = 1, .count = 1}}));
    test::setTerror(input.attackerEffects, 2, 20);
    const Played played = play(input, makeContext());
    EXPECT_EQ(test::blockSideLines(played.report, 1).attacker,
              "0,  100,  0,  0,  0,  0,  0,  0.  потери: 0%");
    EXPECT_EQ(survivor(played.result, kAttacker, 2), 100);
}

TEST(RunBattle, RetreatIsMeasuredAgainstTheFightingStrength) {
    // 60 % stand aside: the report shows 60 % losses, yet nobody retreats at 50 %.
    BattleInput input = makeInput(makeSide({{.slot = 2, .count = 100, .health = 10}}),
                                  makeSide({{.slot = 1, .count = 1}}));
    test::setTerror(input.attackerEffects, 2, -60);
    BattleContext context = makeContext();
    // The 40 who fight lose nobody, so their own loss is 0%. Measured against the given 100, the
    // attacker would be gone after round 1.
    context.retreatThreshold = {50, 50};
    const Played played = play(input, context);
    EXPECT_EQ(played.result.roundsPlayed, 20);
    EXPECT_EQ(test::outcomeLines(played.report),
              std::vector<std::string>{"Атакующие войска устали от длительной битвы и отступили"});
}

// Raising the fallen and letting the held-back units return are separate steps, and this test
// fails if either takes over the other's share.
TEST(RunBattle, HealersRaiseTowardsTheFightingStrength) {
    // 50 of 100 warriors fight; the carrier's 102 damage over 51 units costs 10 warriors and
    // the battle ends at the 15 % threshold. The healer raises the 10, not the 60 who are
    // missing from the given army, and the 50 who stood aside return.
    BattleInput input =
        makeInput(makeSide({{.slot = 2, .count = 100, .health = 10},
                            {.slot = 6, .count = 1, .health = 1e9, .ability = 100}}),
                  makeSide({{.slot = 1, .count = 1, .attack = 102, .health = 10}}));
    // Only the warriors are held back. The healer in slot 6 fights at full strength, and its huge
    // health keeps it at one unit.
    test::setTerror(input.attackerEffects, 2, -50);
    BattleContext context = makeContext();
    // 10 of the 51 fighting units fall, 19.6%, which passes 15 and ends the battle after one
    // round. Further rounds would cost more warriors and spoil the numbers.
    context.retreatThreshold = {15, 100};
    const Played played = play(input, context);
    EXPECT_EQ(played.result.roundsPlayed, 1);
    // 40 left standing, 10 raised and 50 returned make 100.
    EXPECT_EQ(survivor(played.result, kAttacker, 2), 100);
    EXPECT_EQ(survivor(played.result, kAttacker, 6), 1);
    EXPECT_EQ(test::blockSideLines(played.report, kResurrectionRound).attacker,
              "0,  100,  0,  0,  0,  1,  0,  0.  потери: 0%");
}

// Rating and experience

struct RatingCase {
    const char* name;
    std::uint8_t attackerFaction;
    std::uint8_t defenderFaction;
    std::uint8_t attackerRenegade;
    std::string ratingLine;
};

class FactionRating : public testing::TestWithParam<RatingCase> {};

TEST_P(FactionRating, DependsOnlyOnTheTwoFactions) {
    const RatingCase& c = GetParam();
    BattleInput input =
        makeInput(makeSide({{.slot = 1, .count = 1}}), makeSide({{.slot = 1, .count = 1}}));
    input.attacker.faction = c.attackerFaction;
    input.attacker.renegade = c.attackerRenegade;
    input.defender.faction = c.defenderFaction;
    BattleContext context = makeContext();
    // The one unit left on each side is worth 78, so the attacker lost nothing. A rating taken
    // from the wrong side would read 0.
    context.armyValue = {78, 5078}; // the defender lost 5000 of money value
    const Played played = play(input, context);

    const int heading = test::lineIndex(played.report, "Атакующая армия 1:");
    // Stops the test when the heading is missing, so that no line is looked up from an invalid
    // index.
    ASSERT_GE(heading, 0);
    EXPECT_EQ(test::lineAt(played.report, heading + 1), c.ratingLine);
}

// Factions 1 and 2 stand together, as do 3 and 4. Beating down an ally or one's own faction costs
// rating, and the other camp brings it. With faction 5 on either side the rating is zero. Note the
// format: the minus is followed by a space and the plus is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, FactionRating,
    testing::Values(RatingCase{"KnightAgainstElf", 1, 2, 0, "Фракционный рейтинг - 5'000"},
                    RatingCase{"ElfAgainstKnight", 2, 1, 0, "Фракционный рейтинг - 5'000"},
                    RatingCase{"KnightAgainstKnight", 1, 1, 0, "Фракционный рейтинг - 5'000"},
                    RatingCase{"DarkElfAgainstDemon", 3, 4, 0, "Фракционный рейтинг - 5'000"},
                    RatingCase{"DemonAgainstDarkElf", 4, 3, 0, "Фракционный рейтинг - 5'000"},
                    RatingCase{"KnightAgainstDemon", 1, 4, 0, "Фракционный рейтинг +5'000"},
                    RatingCase{"ElfAgainstDarkElf", 2, 3, 0, "Фракционный рейтинг +5'000"},
                    RatingCase{"RenegadeKnightAgainstElf", 1, 2, 1, "Фракционный рейтинг - 5'000"},
                    RatingCase{"KnightAgainstRuins", 1, 5, 0, "Фракционный рейтинг +0"},
                    RatingCase{"RuinsAgainstKnight", 5, 1, 0, "Фракционный рейтинг +0"},
                    RatingCase{"RuinsAgainstRuins", 5, 5, 0, "Фракционный рейтинг +0"}),
    test::NameOfCase());

// The lines cover both armies, because the experience of one side depends on the losses of the
// other.
struct ExperienceCase {
    const char* name;
    std::uint8_t attackerFaction;
    std::uint8_t defenderFaction;
    bool attackerWins;
    std::vector<std::string> lines; // the last six lines of the report
};

class HeroExperience : public testing::TestWithParam<ExperienceCase> {};

TEST_P(HeroExperience, DividesTheEnemysLossesByTheOutcome) {
    const ExperienceCase& c = GetParam();
    // Attacker: 10 warriors of level 2 (320 each) worth 40'003'200 before the battle;
    // defender: 25 units worth 1'234'567. Either the attacker wipes the defender out in three
    // rounds, or nobody strikes and the attacker leaves after twenty.
    BattleInput input = makeInput(
        makeSide({{.slot = 2, .count = 10, .attack = c.attackerWins ? 10.0 : 0.0, .health = 10}}),
        makeSide({{.slot = 2, .count = 25, .health = 10}}));
    input.attacker.faction = c.attackerFaction;
    input.defender.faction = c.defenderFaction;
    BattleContext context = makeContext();
    // Index 1 is slot 2, the only slot used here. With the level left as it was, the ten warriors
    // would have another value, and the loss would not be a round 40'000'000.
    context.unitLevel[kAttacker][1] = 2;
    context.armyValue = {40003200, 1234567};
    const Played played = play(input, context);

    const std::vector<std::string>& all = played.report.lines();
    // Protects the next line, where end() - 6 would point before the start of a shorter report.
    ASSERT_GE(all.size(), 6U);
    EXPECT_EQ(std::vector<std::string>(all.end() - 6, all.end()), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeroExperience,
    testing::Values(
        // Won: 1'234'567 / 5000; lost: 40'000'000 / 200000.
        ExperienceCase{"WinnerAndLoser",
                       1,
                       4,
                       true,
                       {"Атакующая армия 1:", "Фракционный рейтинг +1'234'567", "Опыт герою +246",
                        "", "Защищающаяся армия 1:", "Опыт герою +200"}},
        ExperienceCase{"AgainstRuins",
                       1,
                       5,
                       true,
                       {"Атакующая армия 1:", "Фракционный рейтинг +0", "Опыт герою +2", "",
                        "Защищающаяся армия 1:", "Опыт герою +200"}},
        ExperienceCase{"RuinsAttacking",
                       5,
                       1,
                       true,
                       {"Атакующая армия 1:", "Фракционный рейтинг +0", "Опыт герою +246", "",
                        "Защищающаяся армия 1:", "Опыт герою +2"}},
        // Nobody fell: the defender's loss is 1'234'567 - 25 x 185 = 1'229'942 over 200000, the
        // attacker's 40'000'000 over 5000.
        ExperienceCase{"LoserAndWinner",
                       1,
                       4,
                       false,
                       {"Атакующая армия 1:", "Фракционный рейтинг +1'229'942", "Опыт герою +6", "",
                        "Защищающаяся армия 1:", "Опыт герою +8'000"}}),
    test::NameOfCase());

// A side's loss is its army value before the battle minus the value of its survivors, not the sum
// of the fallen. That is why the attacker, who loses nobody, still shows 40'003'200 - 10 x 320 =
// 40'000'000.
TEST(RunBattle, SurvivorAndLossValuesUseEachSlotsLevel) {
    BattleInput input = makeInput(makeSide({{.slot = 2, .count = 10, .attack = 10, .health = 10}}),
                                  makeSide({{.slot = 2, .count = 25, .health = 10}}));
    BattleContext context = makeContext();
    context.unitLevel[kAttacker][1] = 2;
    context.armyValue = {40003200, 1234567};
    const BattleResult result = play(input, context).result;
    EXPECT_EQ(result.survivorValue[kAttacker], 3200);
    EXPECT_EQ(result.lossValue[kAttacker], 40000000);
    // With no survivors the whole army value counts as lost.
    EXPECT_EQ(result.survivorValue[kDefender], 0);
    EXPECT_EQ(result.lossValue[kDefender], 1234567);
}

} // namespace
} // namespace torvik
