/*
 * Checks that a change to a CalculatorState is one named step which undo takes back and redo
 * repeats exactly. States are compared as text: wholeState writes out the battle, report, heroes
 * and waves, and startedState gives the tests a common beginning with an empty history. The
 * kChanges table drives one parameterised test with a row per change. The tests after it cover
 * cells picked from an outcome map, calls that merge into one step, waves after a battle is
 * loaded, and the number of steps kept.
 */
#include "calculator/calculator_state.h"

#include "battle_file/battle_file.h"
#include "scenario_builders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace torvik {
namespace {

// Everything undo must give back, byte for byte: the scenario as the battle file writer writes
// it, the report shown, the heroes shown, where the waves stand and each wave's record.
std::string wholeState(const CalculatorState& state) {
    // Each part gets a label, so that a failed comparison of two texts shows which part of the
    // state differs.
    std::string text = writeBattleFile(state.scenario()) + "\nreport:" + state.reportText();
    text +=
        "\nheroes:" + state.heroPicture(Side::Attacker) + "," + state.heroPicture(Side::Defender);
    const WaveBook& waves = state.waves();
    // The first sign tells whether the next wave can be opened, the second whether the previous
    // one can.
    text += "\nwave:" + std::to_string(waves.waveNumber()) + (waves.nextEnabled() ? "+" : "-") +
            (waves.previousEnabled() ? "+" : "-");
    // Waves are numbered from 1, so the last one is kWaveCount itself.
    for (int wave = 1; wave <= kWaveCount; ++wave) {
        text += waves.fought(wave) ? "F" : "_";
        text += waves.record(wave).reportText;
        // A record is made comparable by applying it to a battle and writing that battle. The
        // battle is new for each wave, so nothing from an earlier record can carry over and hide a
        // difference.
        BattleScenario probe;
        probe.settings = builtInEffectSettings();
        applyRecord(waves.record(wave), probe);
        text += writeBattleFile(probe);
    }
    return text;
}

// Two armies that fight a real battle, with a wave already fought.
CalculatorState startedState() {
    // The order matters. Loading a battle begins a new set of waves, so the fight has to come
    // after it for wave 1 to stand as fought. startHistory comes last, so that none of this setup
    // counts as a step and a test's first change gives an undo count of 1.
    CalculatorState state(builtInEffectSettings());
    BattleScenario battle;
    battle.settings = builtInEffectSettings();
    test::setCounts(battle.attacker, {0, 300, 0, 0, 120, 0, 0, 0});
    test::setCounts(battle.defender, {0, 250, 0, 0, 0, 0, 0, 0});
    state.loadBattle(battle);
    state.showHeroPicture(Side::Attacker, "geroi0.png");
    state.fightBattle();
    state.startHistory();
    return state;
}

// One row of kChanges. `what` names the test and so is limited to letters, digits and underscores,
// while `stepName` is the exact text expected from both undoName and redoName. A row may leave out
// `prepare`, which then does nothing.
struct Change {
    const char* what;
    std::function<void(CalculatorState&)> make;
    const char* stepName;
    // What the change needs in place first, not part of the step.
    std::function<void(CalculatorState&)> prepare = [](CalculatorState&) {};
};

class EachChange : public testing::TestWithParam<Change> {};

TEST_P(EachChange, IsOneNamedStepThatUndoTakesBackAndRedoDoesAgain) {
    CalculatorState state = startedState();
    GetParam().prepare(state);
    // The history is emptied again because `prepare` may have added steps of its own, and the test
    // expects exactly one afterwards.
    state.startHistory();
    const std::string before = wholeState(state);
    GetParam().make(state);
    const std::string after = wholeState(state);
    // A row whose call leaves the state as it was would make the undo comparison pass without
    // proving anything, so it stops the test here.
    ASSERT_NE(after, before) << "the change changed nothing";
    ASSERT_EQ(state.history().undoCount(), 1u);
    EXPECT_EQ(state.history().undoName(), GetParam().stepName);

    // With a single step in the history, undo must give back the earlier text and leave nothing
    // more to undo; the step's name moves over to the redo side.
    ASSERT_TRUE(state.undo());
    EXPECT_EQ(wholeState(state), before);
    EXPECT_FALSE(state.history().canUndo());
    EXPECT_EQ(state.history().redoName(), GetParam().stepName);

    // Redo is compared with the text taken straight after the change, so it must bring back the
    // results too, such as a fight's report and wave records.
    ASSERT_TRUE(state.redo());
    EXPECT_EQ(wholeState(state), after);
    EXPECT_FALSE(state.history().canRedo());
}

// addMagic works on an army, so a temporary one is filled and only its magic list is handed on.
MagicList oneSpell() {
    ArmyInput army;
    test::addMagic(army, {test::magic(0, EffectTarget::Self, 0, EffectStat::Attack, 20)});
    return army.magic;
}

// Only the limits of Attack differ from the built-in settings, which is enough for setSettings to
// count as a change.
EffectSettings tighterAttack() {
    EffectSettings settings = builtInEffectSettings();
    settings.limits[kindIndex(EffectKind::Attack)] = {0, 100};
    return settings;
}

// Its terrain, its defender's faction and its attacker's counts are read back by the wave test
// below, which calls this function again for the expected values.
BattleScenario anotherBattle() {
    BattleScenario battle;
    battle.terrain = 6;
    test::setCounts(battle.attacker, {10, 20, 30, 0, 0, 0, 0, 0});
    battle.defender.faction = Faction::Demon;
    return battle;
}

// A map over both sides' second slot of the state's battle, with the rest as it stands.
OutcomeMap countsMap(const CalculatorState& state) {
    // The sweep's index starts at 0, so 1 is the second slot. The attacker's axis runs 0, 100,
    // 200, 300 and the defender's 0, 50, 100, 150, 200, 250, so cell (2, 3) stands for 200
    // attackers against 150 defenders.
    const SweepInput attackers{.kind = SweepInputKind::Count, .side = Side::Attacker, .index = 1};
    const SweepInput defenders{.kind = SweepInputKind::Count, .side = Side::Defender, .index = 1};
    return sweepOutcomes(state.scenario(), {{attackers, 0, 300, 100}, {defenders, 0, 250, 50}}).map;
}

// Each row gives a name, the change, the expected step name and, where needed, a preparation.
// Setting the monster level is prepared with the Ruins faction, and removing a building with a
// building to remove. Several changes share a step name: a loaded army and a loaded army file are
// both "загрузка армии". A step name altered in the calculator has to be altered here as well.
const Change kChanges[] = {
    {"what_if_cell", [](CalculatorState& s) { EXPECT_EQ(s.applySweepCell(countsMap(s), 2, 3), ""); }, "что если"},
    {"count", [](CalculatorState& s) { s.setCount(Side::Attacker, 3, 77); }, "численность"},
    {"level", [](CalculatorState& s) { s.setLevel(Side::Defender, 2, 3); }, "уровень"},
    {"faction", [](CalculatorState& s) { s.setFaction(Side::Attacker, Faction::Elf); }, "фракция"},
    {"monster_level", [](CalculatorState& s) { s.setMonsterLevel(Side::Defender, 3); },
     "уровень монстров", [](CalculatorState& s) { s.setFaction(Side::Defender, Faction::Ruins); }},
    {"retreat", [](CalculatorState& s) { s.setRetreat(Side::Attacker, 70); }, "отступать при потерях"},
    {"renegade", [](CalculatorState& s) { s.setRenegade(Side::Defender, true); }, "отступник"},
    {"attack_level", [](CalculatorState& s) { s.setAttackLevel(Side::Attacker, AttackLevel::Max); },
     "уровень атаки"},
    {"exact_mode", [](CalculatorState& s) { s.enterExactMode(Side::Defender); }, "точные значения"},
    {"exact_value", [](CalculatorState& s) { s.setExactValue(Side::Attacker, 1, 55.5); },
     "точные значения"},
    {"upkeep_level", [](CalculatorState& s) { s.setUpkeepLevel(Side::Attacker, 5); }, "уровень жалования"},
    {"terrain", [](CalculatorState& s) { s.setTerrain(4); }, "террайн"},
    {"building_added", [](CalculatorState& s) { s.addBuilding(BuildingKind::Tower, 3); },
     "постройки"},
    {"building_removed", [](CalculatorState& s) { s.removeBuilding(0); }, "постройки",
     [](CalculatorState& s) { s.addBuilding(BuildingKind::Fortification, 2); }},
    {"specialisation", [](CalculatorState& s) { s.setSpecialisation(2); }, "защитник"},
    {"pearl_defence", [](CalculatorState& s) { s.setPearlDefence(true); }, "защита за жемчуг"},
    {"magic", [](CalculatorState& s) { s.replaceMagic(Side::Attacker, oneSpell(), {}); }, "магия"},
    {"siege",
     [](CalculatorState& s) {
         // The magic list passed along is empty, as it already was, so the siege weapons are all
         // that changes and the step takes their name rather than that of magic.
         SiegeInput siege;
         siege.trojanHorse = 2;
         s.replaceMagic(Side::Attacker, {}, siege);
     },
     "осадные средства"},
    {"settings", [](CalculatorState& s) { s.setSettings(tighterAttack()); }, "параметры"},
    {"reset_counts", [](CalculatorState& s) { s.resetCounts(Side::Attacker); }, "обнуление численности"},
    {"level_cycled", [](CalculatorState& s) { s.cycleLevel(Side::Attacker, 4); }, "уровень"},
    {"all_levels", [](CalculatorState& s) { s.setAllLevelsByRightClick(Side::Defender); }, "уровень"},
    {"retreat_entered", [](CalculatorState& s) { s.enterRetreat(Side::Attacker, "30"); }, "отступать при потерях"},
    {"army_reset", [](CalculatorState& s) { s.resetArmy(Side::Attacker); }, "сброс всей армии с магией",
     [](CalculatorState& s) { s.replaceMagic(Side::Attacker, oneSpell(), {}); }},
    {"army_file_loaded",
     [](CalculatorState& s) {
         // Setting the faction alone is enough to make the loaded army differ from the one in
         // place.
         ArmyFileContents contents;
         contents.faction = Faction::Elf;
         s.loadArmyFile(Side::Attacker, contents);
     },
     "загрузка армии"},
    {"army_loaded",
     [](CalculatorState& s) {
         ArmyInput army;
         army.faction = Faction::DarkElf;
         test::setCounts(army, {5, 5, 5, 5, 5, 5, 5, 5});
         s.loadArmy(Side::Defender, army);
     },
     "загрузка армии"},
    {"battle_loaded", [](CalculatorState& s) { s.loadBattle(anotherBattle()); }, "загрузка боя"},
    {"battle_fought", [](CalculatorState& s) { s.fightBattle(); }, "расчет боя",
     [](CalculatorState& s) { s.setCount(Side::Attacker, 2, 900); }},
    {"optimiser_result",
     [](CalculatorState& s) {
         s.applyOptimised(Side::Attacker, {0, 200, 0, 0, 100, 0, 0, 0});
     },
     "оптимизация"},
    {"start_counts_shown",
     [](CalculatorState& s) { s.showStartCounts(Side::Attacker, {0, 400, 0, 0, 150, 0, 0, 0}); },
     "численность до оптимизации"},
    {"optimised_counts_shown",
     [](CalculatorState& s) { s.showOptimisedCounts(Side::Defender, {0, 90, 0, 0, 0, 0, 0, 0}); },
     "численность после оптимизации"},
    {"next_wave", [](CalculatorState& s) { s.nextWave(); }, "следующая волна"},
    {"previous_wave", [](CalculatorState& s) { s.previousWave(); }, "предыдущая волна",
     [](CalculatorState& s) { s.nextWave(); }},
    {"waves_reset", [](CalculatorState& s) { s.resetWaves(); }, "сброс волн",
     [](CalculatorState& s) { s.nextWave(); }},
};

// The row's `what` becomes the end of the test's name, so a failure names the change rather than
// its position in the table.
INSTANTIATE_TEST_SUITE_P(CalculatorState, EachChange, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<Change>& change) {
                             return std::string(change.param.what);
                         });

TEST(WhatIfCell, WritesTheCellsInputsAndNothingElse) {
    CalculatorState state = startedState();
    // A copy taken before the cell is applied, then edited by hand to 200 and 150, the inputs of
    // cell (2, 3). Comparing the whole written battles shows any other field the call might touch.
    BattleScenario expected = state.scenario();
    expected.attacker.counts[1] = 200;
    expected.defender.counts[1] = 150;
    ASSERT_EQ(state.applySweepCell(countsMap(state), 2, 3), "");
    EXPECT_EQ(writeBattleFile(state.scenario()), writeBattleFile(expected));
}

TEST(WhatIfCell, AMapWhoseInputIsGoneIsRefusedAndChangesNothing) {
    CalculatorState state = startedState();
    // The spell has to be there while the map is swept and gone when the cell is applied. Its
    // removal is a change too, so the history is emptied afterwards; otherwise canUndo would be
    // true whatever applySweepCell did.
    state.replaceMagic(Side::Attacker, oneSpell(), {});
    const SweepInput spell{.kind = SweepInputKind::MagicAmount, .side = Side::Attacker, .index = 0};
    const OutcomeMap map = sweepOutcomes(state.scenario(), {{spell, 0, 40, 10}}).map;
    state.replaceMagic(Side::Attacker, {}, {});
    state.startHistory();
    const std::string before = wholeState(state);
    // A refusal is a non-empty message. Cell 3 of the only axis, which runs 0 to 40 by 10, stands
    // for an amount of 30; with no second axis the other index is 0.
    EXPECT_NE(state.applySweepCell(map, 3, 0), "");
    EXPECT_EQ(wholeState(state), before);
    EXPECT_FALSE(state.history().canUndo());
}

TEST(CalculatorStateUndo, ARunOfTypingInOneFieldIsOneStepAndAnotherFieldStartsAnother) {
    CalculatorState state = startedState();
    const std::string before = wholeState(state);
    // The counts arrive as they would while someone types 123, one call per digit. All three
    // belong to slot 4 and must make a single step.
    for (std::int32_t count : {1, 12, 123}) {
        state.setCount(Side::Attacker, 4, count);
    }
    EXPECT_EQ(state.history().undoCount(), 1u);
    const std::string typed = wholeState(state);
    state.setCount(Side::Attacker, 6, 9);
    state.setCount(Side::Attacker, 6, 99);
    EXPECT_EQ(state.history().undoCount(), 2u);

    // The first undo takes slot 6 back past both 9 and 99 and leaves 123 in slot 4. The second
    // takes back the whole of 123, not just its last digit.
    ASSERT_TRUE(state.undo());
    EXPECT_EQ(wholeState(state), typed);
    ASSERT_TRUE(state.undo());
    EXPECT_EQ(wholeState(state), before);
}

TEST(CalculatorStateUndo, TypingAfterAnUndoDoesNotJoinTheStepBeforeIt) {
    CalculatorState state = startedState();
    state.setCount(Side::Attacker, 4, 1);
    state.setCount(Side::Attacker, 4, 12);
    state.undo();
    // The same field as before the undo, but its step now waits to be redone. The count must start
    // a step of its own, giving 1, and leave nothing to redo.
    state.setCount(Side::Attacker, 4, 5);
    EXPECT_EQ(state.history().undoCount(), 1u);
    EXPECT_FALSE(state.history().canRedo()); // a new change forgets what was undone
}

TEST(CalculatorStateUndo, OneOpeningOfTheMagicDialogIsOneStepNamedAfterAllItChanged) {
    CalculatorState state = startedState();
    SiegeInput siege;
    siege.towerChange = 15;
    // Opens a group: the replaceMagic calls that follow merge into one step until the next
    // opening. The step's name is settled anew with each call, going from the siege weapons alone
    // to magic once a spell is added.
    state.startMagicEditing();
    state.replaceMagic(Side::Attacker, {}, siege);
    EXPECT_EQ(state.history().undoName(), "осадные средства");
    state.replaceMagic(Side::Attacker, oneSpell(), siege);
    EXPECT_EQ(state.history().undoCount(), 1u);
    EXPECT_EQ(state.history().undoName(), "магия");

    // A second opening must not join the first step, though it edits the same side. The spell is
    // passed unchanged and only the siege weapons are cleared, so the name is theirs again.
    state.startMagicEditing();
    state.replaceMagic(Side::Attacker, oneSpell(), {});
    EXPECT_EQ(state.history().undoCount(), 2u);
    EXPECT_EQ(state.history().undoName(), "осадные средства");
}

TEST(CalculatorStateUndo, TheExactValuesDialogClosedJoinsTheStepOfTheExactModeThatOpenedIt) {
    CalculatorState state = startedState();
    const std::string before = wholeState(state);
    state.enterExactMode(Side::Attacker);
    // A copy of the values that entering the exact mode left in the scenario, so that only the
    // second one differs from them when the dialog hands them back.
    ExactAttackValues typed = state.scenario().attacker.exactAttack;
    typed[1] = 12.5;
    state.setExactValues(Side::Attacker, typed);
    EXPECT_EQ(state.history().undoCount(), 1u);
    EXPECT_EQ(state.history().undoName(), "точные значения");
    // One undo has to take back both the typed values and the exact mode itself.
    ASSERT_TRUE(state.undo());
    EXPECT_EQ(wholeState(state), before);

    // Another step between: the dialog's values are a step of their own.
    state.enterExactMode(Side::Attacker);
    // The undo above left no steps, so the three here are the mode, the terrain and the values.
    // With the terrain in between, the values can no longer join the mode's step.
    state.setTerrain(3);
    typed[1] = 7;
    state.setExactValues(Side::Attacker, typed);
    EXPECT_EQ(state.history().undoCount(), 3u);
}

TEST(CalculatorStateWaves, ALoadedBattleBeginsANewSetOfWaves) {
    CalculatorState state = startedState(); // wave 1 fought
    state.nextWave();
    state.fightBattle(); // wave 2 fought, wave 3 prepared
    // Loading happens with two waves fought, so both records have something to forget.
    state.loadBattle(anotherBattle());
    const WaveBook& waves = state.waves();
    EXPECT_EQ(waves.waveNumber(), 1);
    EXPECT_FALSE(waves.nextEnabled());
    EXPECT_FALSE(waves.previousEnabled());
    EXPECT_FALSE(waves.fought(1));
    EXPECT_FALSE(waves.fought(2));

    // The loaded battle offers no next wave yet, as checked above, so it has to be fought before
    // moving on.
    state.fightBattle();
    state.nextWave();
    // Wave 2 comes from the loaded battle: its ground and its attacker's survivors.
    EXPECT_EQ(state.scenario().terrain, anotherBattle().terrain);
    EXPECT_EQ(state.scenario().attacker.faction, anotherBattle().attacker.faction);
    EXPECT_EQ(state.scenario().defender.faction, Faction::Demon);
    // Going back must show the counts the attacker started wave 1 with, not what was left after
    // the fight.
    state.previousWave();
    EXPECT_EQ(state.scenario().attacker.counts, anotherBattle().attacker.counts);
}

// The report is part of the text that undo restores, yet showing another one must not add a step
// by itself.
TEST(CalculatorStateUndo, AShownReportAloneIsNoStep) {
    CalculatorState state = startedState();
    state.showReport("Расчет боя");
    state.takeInShown();
    EXPECT_FALSE(state.history().canUndo());
}

TEST(CalculatorStateUndo, KeepsTheLastTwoHundredStepsAndForgetsOlderOnes) {
    CalculatorState state = startedState();
    std::string afterThreeHundredSteps;
    for (int step = 1; step <= 250; ++step) {
        // The threshold stays within 50 to 100, because 51 remainders are added to 50.
        // Neighbouring rounds also differ in both threshold and terrain, so a call does not repeat
        // the value before it and go unrecorded.
        state.setRetreat(step % 2 == 0 ? Side::Attacker : Side::Defender, 50 + step % 51);
        state.setTerrain(step % 9); // a step of another field between, so nothing merges
        // Each round makes two steps, so this is the state after 300 of the 500. Undoing the last
        // 200 must lead back here; a different kUndoStepCount would need a different round.
        if (step == 150) {
            afterThreeHundredSteps = wholeState(state);
        }
    }
    EXPECT_EQ(state.history().undoCount(), kUndoStepCount);
    for (std::size_t i = 0; i < kUndoStepCount; ++i) {
        ASSERT_TRUE(state.undo()) << "undo " << i;
    }
    // The history still refuses a further undo although 300 older steps were made, since those are
    // forgotten.
    EXPECT_FALSE(state.undo());
    EXPECT_EQ(wholeState(state), afterThreeHundredSteps);
}

} // namespace
} // namespace torvik
