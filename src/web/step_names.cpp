/*
 * Finds out what each undo step is called by carrying out the change on a throwaway calculator
 * state and reading the name its history then gives. The table from changes() pairs a key with a
 * setup and a change; stepNamesJson runs every row through the same sequence of setup, start of
 * history, change and name. Rows share no state, so their order does not matter and one row's
 * change cannot affect another's name.
 */
#include "web/step_names.h"

#include "calculator/calculator_state.h"
#include "web/battle_text.h"

#include <functional>
#include <utility>
#include <vector>

namespace torvik::web {
namespace {

// What a command needs in place before it changes something: a fought battle, a building, a
// changed setting.
using Setup = std::function<void(CalculatorState&)>;
using Change = std::function<void(CalculatorState&)>;

struct NamedChange {
    const char* key;
    // Called for every row without a check, so it must hold a callable: a row that needs no
    // preparation passes none, since calling an empty std::function throws.
    Setup setup;
    Change change;
};

// Gives both sides troops in slot 2, for the rows whose change works on armies or needs a battle
// fought first.
void withTroops(CalculatorState& state) {
    state.setCount(Side::Attacker, 2, 500);
    state.setCount(Side::Defender, 2, 400);
}

// The troops must be in place before the battle is fought; the wave rows start from this.
void fought(CalculatorState& state) {
    withTroops(state);
    state.fightBattle();
}

std::vector<NamedChange> changes() {
    // Being constexpr, it can be used as a constant inside the lambdas below without being
    // captured.
    constexpr Side kSide = Side::Attacker;
    const Setup none = [](CalculatorState&) {};
    return {
        {"count", none, [](CalculatorState& s) { s.setCount(kSide, 1, 5); }},
        {"level", none, [](CalculatorState& s) { s.setLevel(kSide, 1, 3); }},
        {"cycleLevel", none, [](CalculatorState& s) { s.cycleLevel(kSide, 1); }},
        {"allLevels", none, [](CalculatorState& s) { s.setAllLevelsByRightClick(kSide); }},
        {"faction", none, [](CalculatorState& s) { s.setFaction(kSide, Faction::Elf); }},
        {"monsterLevel", [](CalculatorState& s) { s.setFaction(kSide, Faction::Ruins); },
         [](CalculatorState& s) { s.setMonsterLevel(kSide, 7); }},
        {"retreat", none, [](CalculatorState& s) { s.setRetreat(kSide, 60); }},
        {"renegade", none, [](CalculatorState& s) { s.setRenegade(kSide, true); }},
        {"attackLevel", none,
         [](CalculatorState& s) { s.setAttackLevel(kSide, AttackLevel::Max); }},
        {"exact", withTroops, [](CalculatorState& s) { s.enterExactMode(kSide); }},
        {"exactValues", [](CalculatorState& s) { s.enterExactMode(kSide); },
         [](CalculatorState& s) { s.setExactValue(kSide, 0, 123); }},
        {"upkeep", none, [](CalculatorState& s) { s.setUpkeepLevel(kSide, 2); }},
        {"terrain", none, [](CalculatorState& s) { s.setTerrain(3); }},
        {"addBuilding", none, [](CalculatorState& s) { s.addBuilding(BuildingKind::Tower, 1); }},
        {"removeBuilding", [](CalculatorState& s) { s.addBuilding(BuildingKind::Tower, 1); },
         [](CalculatorState& s) { s.removeBuilding(0); }},
        {"specialisation", none, [](CalculatorState& s) { s.setSpecialisation(1); }},
        {"pearlDefence", none, [](CalculatorState& s) { s.setPearlDefence(true); }},
        {"magic", none,
         [](CalculatorState& s) {
             // The magic and siege rows both go through replaceMagic, so what differs from the
             // current army decides which change is made. Here only the list is new and the siege
             // means are passed back as they stand.
             MagicList magic;
             magic.add(MagicEntry{0, 1, 0, 1, 0, 10, 0});
             s.startMagicEditing();
             s.replaceMagic(kSide, magic, s.scenario().army(kSide).siege);
         }},
        {"siege", none,
         [](CalculatorState& s) {
             // The mirror of the magic row: the list is handed back unchanged and only trojanHorse
             // is set, so the step is about the siege means alone.
             SiegeInput siege = s.scenario().army(kSide).siege;
             siege.trojanHorse = 1;
             s.startMagicEditing();
             s.replaceMagic(kSide, s.scenario().army(kSide).magic, siege);
         }},
        {"settingMinimum", none,
         [](CalculatorState& s) { s.setShownLimit(EffectKind::Attack, true, 1); }},
        {"settingMaximum", none,
         [](CalculatorState& s) { s.setShownLimit(EffectKind::Attack, false, 1); }},
        {"settingRule", none,
         [](CalculatorState& s) {
             const auto kind = static_cast<std::size_t>(EffectKind::Attack);
             const StackingRule rule = s.scenario().settings.rules[kind];
             // The new rule is picked to differ from the current one: Sum turns into Max, and any
             // other rule turns into Sum. A fixed rule could match the default and leave nothing
             // changed.
             s.setStackingRule(EffectKind::Attack,
                               rule == StackingRule::Sum ? StackingRule::Max : StackingRule::Sum);
         }},
        {"resetSetting", [](CalculatorState& s) { s.setShownLimit(EffectKind::Attack, true, 1); },
         [](CalculatorState& s) { s.resetSettings(EffectKind::Attack); }},
        {"resetAllSettings",
         [](CalculatorState& s) { s.setShownLimit(EffectKind::Attack, true, 1); },
         [](CalculatorState& s) { s.resetAllSettings(); }},
        {"resetCounts", withTroops, [](CalculatorState& s) { s.resetCounts(kSide); }},
        {"resetArmy", withTroops, [](CalculatorState& s) { s.resetArmy(kSide); }},
        {"loadArmy", none,
         [](CalculatorState& s) {
             // Loads a copy of the current army with one count set, so the row needs no army file
             // and the rest of the army stays as it was.
             ArmyInput army = s.scenario().army(kSide);
             army.counts[0] = 7;
             s.loadArmy(kSide, army);
         }},
        {"loadBattle", none,
         [](CalculatorState& s) {
             // As with loadArmy, the current scenario is copied and one value is set, here the
             // terrain.
             BattleScenario scenario = s.scenario();
             scenario.terrain = 5;
             s.loadBattle(scenario);
         }},
        {"fight", withTroops, [](CalculatorState& s) { s.fightBattle(); }},
        {"optimise", withTroops,
         [](CalculatorState& s) {
             // Starts from the counts withTroops set, so slot 2 keeps its 500 while slot 1 gets
             // 450, as if an optimiser had spread the army differently.
             SlotArray<std::int32_t> counts = s.scenario().army(kSide).counts;
             counts[1] = 450;
             s.applyOptimised(kSide, counts);
         }},
        {"nextWave", fought, [](CalculatorState& s) { s.nextWave(); }},
        {"previousWave",
         [](CalculatorState& s) {
             // Going back needs a wave to go back from, so the setup fights and then moves on one
             // wave.
             fought(s);
             s.nextWave();
         },
         [](CalculatorState& s) { s.previousWave(); }},
        {"resetWaves",
         [](CalculatorState& s) {
             // The same two steps as for previousWave, so that there are waves to reset.
             fought(s);
             s.nextWave();
         },
         [](CalculatorState& s) { s.resetWaves(); }},
    };
}

} // namespace

std::string stepNamesJson() {
    JsonValue names = JsonValue::object();
    for (const NamedChange& named : changes()) {
        // A new state for every row keeps the steps and settings of earlier rows out of this one.
        CalculatorState state(builtInEffectSettings());
        named.setup(state);
        // History starts after the setup, so what the setup did belongs to the starting point and
        // the name read below is that of the change. Started earlier, it could take in the setup's
        // own commands as well.
        state.startHistory();
        named.change(state);
        names[named.key] = state.history().undoName();
    }
    return names.dump();
}

} // namespace torvik::web
