#include "calculator/calculator_state.h"

#include "army/army_panel_rules.h"
#include "calculator/change_name.h"
#include "calculator/exact_attack_fill.h"
#include "engine/battle_command.h"
#include "text/report.h"

namespace torvik {
namespace {

std::size_t slotIndex(int slot) {
    return static_cast<std::size_t>(slot - 1);
}

} // namespace

CalculatorState::CalculatorState(const EffectSettings& settings) {
    scenario_.settings = settings;
    startHistory();
}

CalculatorSnapshot CalculatorState::snapshot() const {
    return takeSnapshot(scenario_, lastAttackLevel_, waves_, reportText_, heroPictures_,
                        &history_.current());
}

void CalculatorState::startHistory() {
    history_.start(snapshot());
}

void CalculatorState::record(const std::string& name, const std::string& mergeKey) {
    history_.record(name, mergeKey, snapshot());
}

void CalculatorState::recordChange() {
    if (openSteps_ > 0) {
        return;
    }
    CalculatorSnapshot now = snapshot();
    const ChangeName named = nameChange(history_.current(), now);
    history_.record(named.name, named.mergeKey, std::move(now));
}

void CalculatorState::beginStep(const char* name) {
    if (openSteps_++ == 0) {
        openStepName_ = name;
    }
}

void CalculatorState::endStep() {
    if (--openSteps_ == 0) {
        record(openStepName_, {});
    }
}

void CalculatorState::restore(const CalculatorSnapshot& snapshot) {
    scenario_ = snapshot.scenario;
    lastAttackLevel_ = snapshot.lastAttackLevel;
    waves_ = snapshot.waveBook();
    reportText_ = snapshot.reportText != nullptr ? *snapshot.reportText : std::string();
    heroPictures_ = snapshot.heroPictures;
}

bool CalculatorState::undo() {
    const CalculatorSnapshot* back = history_.undo();
    if (back != nullptr) {
        restore(*back);
    }
    return back != nullptr;
}

bool CalculatorState::redo() {
    const CalculatorSnapshot* forward = history_.redo();
    if (forward != nullptr) {
        restore(*forward);
    }
    return forward != nullptr;
}

void CalculatorState::setCount(Side side, int slot, std::int32_t count) {
    scenario_.army(side).counts[slotIndex(slot)] = count;
    recordChange();
}

void CalculatorState::setLevel(Side side, int slot, int level) {
    scenario_.army(side).levels[slotIndex(slot)] = static_cast<std::uint8_t>(level);
    leaveExactMode(scenario_.army(side), lastAttackLevel_);
    recordChange();
}

void CalculatorState::setFaction(Side side, Faction faction) {
    changeFaction(scenario_.army(side), faction);
    recordChange();
}

void CalculatorState::setMonsterLevel(Side side, int level) {
    chooseMonsterLevel(scenario_.army(side), level);
    recordChange();
}

void CalculatorState::setRetreat(Side side, int threshold) {
    scenario_.army(side).retreatThreshold = threshold;
    recordChange();
}

void CalculatorState::setRenegade(Side side, bool renegade) {
    scenario_.army(side).renegade = renegade;
    recordChange();
}

void CalculatorState::setAttackLevel(Side side, AttackLevel level) {
    scenario_.army(side).attackLevel = level;
    recordChange();
}

void CalculatorState::enterExactMode(Side side) {
    lastAttackLevel_ = fillExactAttack(scenario_, side, lastAttackLevel_);
    recordChange();
}

void CalculatorState::setExactValue(Side side, int index, double value) {
    scenario_.army(side).exactAttack[static_cast<std::size_t>(index)] = value;
    recordChange();
}

void CalculatorState::setUpkeepLevel(Side side, int level) {
    scenario_.army(side).upkeepLevel = static_cast<std::uint8_t>(level);
    recordChange();
}

void CalculatorState::setTerrain(int terrain) {
    scenario_.terrain = terrain;
    recordChange();
}

void CalculatorState::addBuilding(BuildingKind kind, int level) {
    addBuildingFromDialog(scenario_, kind, level, lastAttackLevel_);
    recordChange();
}

void CalculatorState::removeBuilding(int placeIndex) {
    removeBuildingFromStrip(scenario_, placeIndex, lastAttackLevel_);
    recordChange();
}

void CalculatorState::setSpecialisation(int level) {
    chooseSpecialisation(scenario_, level, lastAttackLevel_);
    recordChange();
}

void CalculatorState::setPearlDefence(bool on) {
    scenario_.pearlDefence = on;
    recordChange();
}

void CalculatorState::replaceMagic(Side side, const MagicList& magic, const SiegeInput& siege) {
    scenario_.army(side).magic = magic;
    scenario_.army(side).siege = siege;
    recordChange();
}

void CalculatorState::setSettings(const EffectSettings& settings) {
    scenario_.settings = settings;
    recordChange();
}

void CalculatorState::resetCounts(Side side) {
    beginStep("сброс");
    torvik::resetCounts(scenario_.army(side));
    endStep();
}

void CalculatorState::loadArmy(Side side, const ArmyInput& army) {
    beginStep("загрузка армии");
    scenario_.army(side) = army;
    endStep();
}

void CalculatorState::loadBattle(const BattleScenario& scenario) {
    beginStep("загрузка боя");
    scenario_ = scenario;
    endStep();
}

BattleResult CalculatorState::fightBattle(BattleCourse* course) {
    beginStep("расчет боя");
    Report report;
    const BattleResult result = torvik::fightBattle(scenario_, report, course);
    reportText_ = report.text();
    waves_.storeBattle(scenario_, reportText_, result);
    endStep();
    return result;
}

BattleResult CalculatorState::applyOptimised(Side side, const SlotArray<std::int32_t>& counts) {
    beginStep("оптимизация");
    scenario_.army(side).counts = counts;
    const BattleResult result = fightBattle();
    endStep();
    return result;
}

void CalculatorState::nextWave() {
    beginStep("следующая волна");
    waves_.next(scenario_, reportText_);
    endStep();
}

void CalculatorState::previousWave() {
    beginStep("предыдущая волна");
    waves_.previous(scenario_, reportText_);
    endStep();
}

void CalculatorState::resetWaves() {
    beginStep("сброс волн");
    waves_.reset();
    endStep();
}

} // namespace torvik
