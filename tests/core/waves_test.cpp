/*
 * Checks how a run of consecutive battles is stored and walked through, with survivors written by
 * hand so that no battle is computed. A test sets up `window`, hands it to `storeBattle` with a
 * report text and a result, then steps with `next` and `previous`, which write the stored wave
 * back into `window` and `report`. Storing a battle also prepares the following wave, up to the
 * tenth, and a step forward is offered only once the current wave has been fought.
 */
#include "calculator/waves.h"
#include "scenario_builders.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

// The pair is attacker first, the same order as `WaveRecord::sides`, where index 1 is the
// defender. Fields of the result other than the survivors keep their defaults.
BattleResult survivors(SlotArray<double> attacker, SlotArray<double> defender) {
    BattleResult result;
    result.survivors = {attacker, defender};
    return result;
}

// googletest builds this fixture anew for each test, so each one begins at wave 1 with an empty
// book and these armies.
class Waves : public ::testing::Test {
protected:
    Waves() {
        window.attacker.counts = {0, 100, 0, 0, 50, 0, 0, 0};
        window.defender.counts = {0, 80, 0, 0, 0, 0, 0, 0};
        window.defender.faction = Faction::Elf;
    }
    BattleScenario window;
    WaveBook book;
    std::string report;
};

TEST_F(Waves, TheNextWaveStartsFromBothSidesSurvivorsRoundedUp) {
    // A part of a troop counts as a whole one: 40.2 gives 41 and 0.4 gives 1, where rounding to
    // the nearest would give 40 and 0. The exact 50 must stay 50.
    book.storeBattle(window, "first battle", survivors({0, 40.2, 0, 0, 50, 0, 0, 0}, {0, 0.4, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(book.fought(1));
    EXPECT_TRUE(book.nextEnabled());
    EXPECT_FALSE(book.previousEnabled());
    EXPECT_EQ(book.record(1).reportText, "first battle");

    book.next(window, report);
    EXPECT_EQ(book.waveNumber(), 2);
    EXPECT_EQ(report, "");
    EXPECT_EQ(window.attacker.counts, (SlotArray<std::int32_t>{0, 41, 0, 0, 50, 0, 0, 0}));
    EXPECT_EQ(window.defender.counts, (SlotArray<std::int32_t>{0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(book.nextEnabled()); // wave 2 has not been fought
    EXPECT_TRUE(book.previousEnabled());

    // Going back brings the army as it entered the battle, 100, and not the 41 that left it.
    book.previous(window, report);
    EXPECT_EQ(report, "first battle");
    EXPECT_EQ(window.attacker.counts[1], 100);
    EXPECT_TRUE(book.nextEnabled());
    EXPECT_FALSE(book.previousEnabled());
}

TEST_F(Waves, FightingAnEarlierWaveAgainRenewsOnlyTheNextDefenderAndTerrain) {
    book.storeBattle(window, "1", survivors({0, 90, 0, 0, 50, 0, 0, 0}, {0, 30, 0, 0, 0, 0, 0, 0}));
    book.next(window, report);
    window.attacker.counts = {7, 7, 7, 7, 7, 7, 7, 7}; // the player brings another army
    window.attacker.magic.add(test::magic(0, EffectTarget::Self, 0, EffectStat::Attack, 5));
    book.storeBattle(window, "2", survivors({7, 7, 7, 7, 7, 7, 7, 7}, {0, 10, 0, 0, 0, 0, 0, 0}));
    // This puts wave 1's own armies back into the window, so the sevens are not stored as wave 1's
    // attacker below.
    book.previous(window, report);
    window.terrain = test::kSteppe;
    window.defender.levels[1] = 3;
    book.storeBattle(window, "1 again", survivors({0, 60, 0, 0, 50, 0, 0, 0}, {0, 20, 0, 0, 0, 0, 0, 0}));

    // Wave 2 was already fought, so its attacker and magic stay. Its defender becomes the new 20
    // in place of the earlier 30, and its report is emptied because it told of a battle against
    // the old defender.
    const WaveRecord& second = book.record(2);
    EXPECT_EQ(second.reportText, "");
    EXPECT_EQ(second.terrain, test::kSteppe);
    EXPECT_EQ(second.sides[1].counts[1], 20);
    EXPECT_EQ(second.sides[1].levels[1], 3);
    EXPECT_EQ(second.sides[0].counts, (SlotArray<std::int32_t>{7, 7, 7, 7, 7, 7, 7, 7}));
    EXPECT_EQ(second.sides[0].magic.count, 1);
}

TEST_F(Waves, TheTenthWavePreparesNothingAndNeverOffersANext) {
    for (int wave = 1; wave < kWaveCount; ++wave) {
        book.storeBattle(window, "", survivors({}, {}));
        book.next(window, report);
    }
    // Nine stored battles and nine steps lead from wave 1 to wave 10; the checks below mean
    // nothing at another wave.
    ASSERT_EQ(book.waveNumber(), 10);
    book.storeBattle(window, "last", survivors({}, {}));
    EXPECT_FALSE(book.nextEnabled());
    book.previous(window, report);
    EXPECT_TRUE(book.nextEnabled());
    book.next(window, report);
    EXPECT_FALSE(book.nextEnabled());
    EXPECT_EQ(report, "last");
}

TEST_F(Waves, ResetStartsTheNumberingAgainAndForgetsWhatWasFought) {
    book.storeBattle(window, "1", survivors({0, 1, 0, 0, 0, 0, 0, 0}, {}));
    book.next(window, report);
    book.storeBattle(window, "2", survivors({}, {}));
    book.reset();
    EXPECT_EQ(book.waveNumber(), 1);
    EXPECT_FALSE(book.nextEnabled());
    EXPECT_FALSE(book.previousEnabled());
    EXPECT_FALSE(book.fought(2));
    window.attacker.counts[1] = 500;
    book.storeBattle(window, "new 1", survivors({0, 400, 0, 0, 0, 0, 0, 0}, {}));
    // Wave 2 held an attacker count of 1 before the reset. Had it still passed for fought, it
    // would have kept that 1, as a fought wave keeps its attacker.
    EXPECT_EQ(book.record(2).sides[0].counts[1], 400); // prepared afresh
}

TEST_F(Waves, AMonsterSideComesBackWithItsOwnMonsterLevel) {
    window.defender.faction = Faction::Ruins;
    window.defender.monsterLevel = 3;
    book.storeBattle(window, "", survivors({}, {}));
    // Changed after storing, so the values checked at the end can come only from the record and
    // not from what the window happened to hold.
    window.defender.faction = Faction::Knight;
    window.defender.monsterLevel = 6;
    book.next(window, report);
    book.previous(window, report);
    EXPECT_EQ(window.defender.faction, Faction::Ruins);
    EXPECT_EQ(window.defender.monsterLevel, 3);
}

TEST_F(Waves, SiegeUpkeepAndExactValuesBelongToTheWindow) {
    window.attacker.attackLevel = AttackLevel::Exact;
    window.attacker.exactAttack[0] = 99;
    book.storeBattle(window, "", survivors({}, {}));
    // Set between storing and stepping: if `next` wrote these two from the record, the 4 and the 3
    // would be lost.
    window.attacker.siege.weaponLevel = 4;
    window.attacker.upkeepLevel = 3;
    book.next(window, report);
    EXPECT_EQ(window.attacker.siege.weaponLevel, 4);
    EXPECT_EQ(window.attacker.upkeepLevel, 3);
    EXPECT_EQ(window.attacker.attackLevel, AttackLevel::Exact); // no level was chosen in the record
    EXPECT_EQ(window.attacker.exactAttack[0], 99);
}

} // namespace
} // namespace torvik
