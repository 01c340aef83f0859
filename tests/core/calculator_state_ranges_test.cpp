// Whatever a command is handed, the state it leaves is a battle that a battle file keeps: saved
// and read back, it is accepted and the same battle.

#include "calculator/calculator_state.h"

#include "battle_file/battle_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace torvik {
namespace {

// One row of the table. The text in `what` ends up in the test's name, so it has to be unique and
// made of letters, digits and underscores. `make` gets a fresh state with the built-in settings,
// so a row sets up for itself whatever its bad value needs.
struct OutOfRange {
    const char* what;
    std::function<void(CalculatorState&)> make;
    // What the state holds afterwards, checked by the test.
    std::function<bool(const BattleScenario&)> kept;
};

// The retreat threshold is already at its maximum because that is what a Ruins army is expected to
// hold, as the monsters_retreat row checks. The rows that load this army then test the counts
// alone.
ArmyInput monstersOfLevel(int level) {
    ArmyInput army;
    army.faction = Faction::Ruins;
    army.monsterLevel = level;
    army.retreatThreshold = kMaxRetreat;
    return army;
}

// Values past a bound are expected to end at that bound: a retreat of 7 becomes 50 and an upkeep
// level of 300 becomes 7. Setters of counts and levels take slots from 1 while the scenario's
// arrays start at 0, so a count set for slot 2 is looked up in counts[1]. Exact values use the
// same index on both sides.
const OutOfRange kOutOfRange[] = {
    {"retreat_7", [](CalculatorState& s) { s.setRetreat(Side::Attacker, 7); },
     [](const BattleScenario& b) { return b.attacker.retreatThreshold == 50; }},
    {"retreat_150", [](CalculatorState& s) { s.setRetreat(Side::Defender, 150); },
     [](const BattleScenario& b) { return b.defender.retreatThreshold == 100; }},
    {"monsters_retreat", [](CalculatorState& s) {
         // The faction goes first because the rule depends on it: 60 lies between the bounds of 50
         // and 100 that the rows above expect, yet a Ruins army must still end at 100.
         s.setFaction(Side::Defender, Faction::Ruins);
         s.setRetreat(Side::Defender, 60);
     },
     [](const BattleScenario& b) { return b.defender.retreatThreshold == 100; }},
    {"upkeep_300", [](CalculatorState& s) { s.setUpkeepLevel(Side::Defender, 300); },
     [](const BattleScenario& b) { return b.defender.upkeepLevel == 7; }},
    {"upkeep_negative", [](CalculatorState& s) { s.setUpkeepLevel(Side::Defender, -1); },
     [](const BattleScenario& b) { return b.defender.upkeepLevel == 0; }},
    {"count_negative", [](CalculatorState& s) { s.setCount(Side::Attacker, 2, -5); },
     [](const BattleScenario& b) { return b.attacker.counts[1] == 0; }},
    {"count_too_large", [](CalculatorState& s) { s.setCount(Side::Attacker, 2, 2000000000); },
     [](const BattleScenario& b) { return b.attacker.counts[1] == kMaxCount; }},
    {"count_of_an_absent_monster", [](CalculatorState& s) {
         // With monsters of level 1 the eighth slot has no monster, so the 40 put there must come
         // out as 0 although 40 is an ordinary count.
         s.loadArmy(Side::Defender, monstersOfLevel(1));
         s.setCount(Side::Defender, 8, 40);
     },
     [](const BattleScenario& b) { return b.defender.counts[7] == 0; }},
    {"optimised_count_of_an_absent_monster", [](CalculatorState& s) {
         // The same count goes to all eight slots, so the row shows both halves of the rule: slot
         // 1 keeps its 5 and slot 8 drops to 0.
         s.loadArmy(Side::Attacker, monstersOfLevel(1));
         s.applyOptimised(Side::Attacker, {5, 5, 5, 5, 5, 5, 5, 5});
     },
     [](const BattleScenario& b) { return b.attacker.counts[0] == 5 && b.attacker.counts[7] == 0; }},
    {"level", [](CalculatorState& s) { s.setLevel(Side::Attacker, 1, 9); },
     [](const BattleScenario& b) { return b.attacker.levels[0] == 3; }},
    {"monster_level", [](CalculatorState& s) {
         s.setFaction(Side::Attacker, Faction::Ruins);
         s.setMonsterLevel(Side::Attacker, 12);
     },
     [](const BattleScenario& b) { return b.attacker.monsterLevel == 7; }},
    {"exact_value", [](CalculatorState& s) { s.setExactValue(Side::Attacker, 2, 1e12); },
     [](const BattleScenario& b) { return b.attacker.exactAttack[2] == kMaxCount; }},
    {"exact_values", [](CalculatorState& s) {
         // The braces zero the values not named here. NaN compares false with both bounds, so a
         // clamp made of plain comparisons would let it through; it is expected to become 0, while
         // infinity becomes kMaxCount.
         ExactAttackValues values{};
         values[0] = -3;
         values[1] = std::numeric_limits<double>::quiet_NaN();
         values[9] = std::numeric_limits<double>::infinity();
         s.setExactValues(Side::Defender, values);
     },
     [](const BattleScenario& b) {
         return b.defender.exactAttack[0] == 0 && b.defender.exactAttack[1] == 0 &&
                b.defender.exactAttack[9] == kMaxCount;
     }},
    {"terrain", [](CalculatorState& s) { s.setTerrain(40); },
     [](const BattleScenario& b) { return b.terrain == kTerrainCount - 1; }},
    {"specialisation", [](CalculatorState& s) { s.setSpecialisation(-2); },
     [](const BattleScenario& b) { return b.specialisation == 0; }},
    {"siege", [](CalculatorState& s) {
         // Each field is out of its own range, so one call covers all the siege bounds. Only
         // magicTowerChange is tried from below, -4 becoming 0; the others are too large, such as
         // a perRound of 1000000 becoming 99999.
         SiegeInput siege;
         siege.weaponLevel = 200;
         siege.trojanHorse = 9;
         siege.fortificationLoss = 123456;
         siege.magicTowerChange = -4;
         siege.towerChange = 10000;
         siege.perRound = 1000000;
         s.replaceMagic(Side::Attacker, {}, siege);
     },
     [](const BattleScenario& b) {
         const SiegeInput& siege = b.attacker.siege;
         return siege.weaponLevel == 5 && siege.trojanHorse == 5 && siege.fortificationLoss == 9999 &&
                siege.magicTowerChange == 0 && siege.towerChange == 9999 && siege.perRound == 99999;
     }},
    {"shown_limit", [](CalculatorState& s) {
         // The negation of the smallest 32-bit number is 2147483648, one more than the type can
         // hold. The stored upper limit is therefore expected to be 2147483647.
         s.setShownLimit(EffectKind::Terror, true, std::numeric_limits<std::int32_t>::min());
     },
     [](const BattleScenario& b) {
         return b.settings.limits[kindIndex(EffectKind::Terror)].hi == std::numeric_limits<std::int32_t>::max();
     }},
};

class EachOutOfRangeValue : public testing::TestWithParam<OutOfRange> {};

// The range check comes before the round trip and does not stop the test, so a wrong value and a
// file that fails to open are both reported.
TEST_P(EachOutOfRangeValue, IsKeptInTheBattleFilesRangeSoThatTheBattleSavesAndOpensAgain) {
    CalculatorState state(builtInEffectSettings());
    GetParam().make(state);
    EXPECT_TRUE(GetParam().kept(state.scenario())) << writeBattleFile(state.scenario());
    const BattleFileResult read = parseBattleFile(writeBattleFile(state.scenario()), builtInEffectSettings());
    // This has to stop the test on failure, because the next line dereferences the optional.
    ASSERT_TRUE(read.scenario.has_value()) << read.error.path << ": " << read.error.message;
    EXPECT_TRUE(*read.scenario == state.scenario());
}

INSTANTIATE_TEST_SUITE_P(CalculatorState, EachOutOfRangeValue, testing::ValuesIn(kOutOfRange),
                         [](const testing::TestParamInfo<OutOfRange>& value) { return std::string(value.param.what); });

} // namespace
} // namespace torvik
