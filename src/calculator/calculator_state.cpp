/*
 * Holds the calculator's present scenario, waves and shown texts, and turns changes to them into
 * undo steps. A typical setter changes the scenario through the rule functions and then calls
 * record, which hands the history a snapshot of the whole state; the state must therefore be
 * complete before record runs. Changes made of several parts are bracketed by beginStep and
 * endStep, which hold recording back until the outermost bracket closes. Undo and redo copy a
 * snapshot from the history back into the members.
 */
#include "calculator/calculator_state.h"

#include "army/army_panel_rules.h"
#include "army/army_value_ranges.h"
#include "calculator/exact_attack_fill.h"
#include "calculator/step_names.h"
#include "engine/battle_command.h"
#include "magic/settings_editing.h"
#include "text/report.h"

#include <algorithm>
#include <limits>

namespace torvik {
namespace {

std::size_t slotIndex(int slot) {
    // Slots count from 1. Slot 0 would wrap round to a huge index, so callers must pass 1 to
    // kSlotCount.
    return static_cast<std::size_t>(slot - 1);
}

// A field's key: its name, the side and the item, so that typing on in one field is one step.
std::string fieldKey(const char* field, Side side, int item) {
    return std::string(field) + ':' + std::to_string(static_cast<int>(side)) + ':' + std::to_string(item);
}

} // namespace

CalculatorState::CalculatorState(const EffectSettings& settings) : defaultSettings_(settings) {
    scenario_.settings = settings;
    // Comes last so that the history's first snapshot already holds the given settings, and undo
    // cannot go back to a state without them.
    startHistory();
}

CalculatorSnapshot CalculatorState::snapshot() const {
    // Passing the history's current snapshot lets the new one share its unchanged wave records and
    // report text instead of copying them.
    return takeSnapshot(scenario_, lastAttackLevel_, waves_, reportText_, heroPictures_,
                        &history_.current());
}

void CalculatorState::startHistory() {
    history_.start(snapshot());
}

void CalculatorState::record(const char* name, const std::string& mergeKey) {
    // Inside an open step nothing is recorded here; the snapshot taken by the outermost endStep
    // contains this change as well.
    if (openSteps_ == 0) {
        history_.record(name, mergeKey, snapshot());
    }
}

void CalculatorState::takeInShown() {
    // An open step needs no extra snapshot, since its own closing one takes in the same state.
    if (openSteps_ == 0) {
        history_.record({}, {}, snapshot());
    }
}

void CalculatorState::beginStep(const char* name) {
    // Only the outermost step gives its name. In applyOptimised the nested fightBattle takes the
    // depth through 1, 2, 1, 0, so the counts and the fight become one step named after
    // StepKind::Optimise.
    if (openSteps_++ == 0) {
        openStepName_ = name;
    }
}

void CalculatorState::endStep() {
    // Each beginStep needs exactly one endStep. While the depth stays above zero, record does
    // nothing and later changes make no steps of their own.
    if (--openSteps_ == 0) {
        history_.record(openStepName_, {}, snapshot());
    }
}

// Writes the members directly instead of using the setters, so going back or forward records no
// step. The history itself is not touched, which keeps the reference into it valid throughout.
void CalculatorState::restore(const CalculatorSnapshot& snapshot) {
    scenario_ = snapshot.scenario;
    lastAttackLevel_ = snapshot.lastAttackLevel;
    waves_ = snapshot.waveBook();
    reportText_ = snapshot.reportText != nullptr ? *snapshot.reportText : std::string();
    heroPictures_ = snapshot.heroPictures;
}

bool CalculatorState::undo() {
    const CalculatorSnapshot* back = history_.undo();
    // Without a snapshot to go to, the state stays as it is and the caller gets false.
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
    scenario_.army(side).counts[slotIndex(slot)] = countInRange(scenario_.army(side), slot, count);
    // The key names side and slot, so further typing in this count joins the step, while a change
    // to another slot starts its own.
    record(stepName(StepKind::Count), fieldKey("count", side, slot));
}

void CalculatorState::setLevel(Side side, int slot, int level) {
    scenario_.army(side).levels[slotIndex(slot)] = unitLevelInRange(level);
    leaveExactMode(scenario_.army(side), lastAttackLevel_);
    record(stepName(StepKind::Level));
}

void CalculatorState::cycleLevel(Side side, int slot) {
    // The qualifier is needed: the member function of the same name hides the free one inside this
    // class.
    torvik::cycleLevel(scenario_.army(side), slot);
    leaveExactMode(scenario_.army(side), lastAttackLevel_);
    record(stepName(StepKind::Level));
}

void CalculatorState::setAllLevelsByRightClick(Side side) {
    torvik::setAllLevelsByRightClick(scenario_.army(side));
    leaveExactMode(scenario_.army(side), lastAttackLevel_);
    record(stepName(StepKind::Level));
}

void CalculatorState::setFaction(Side side, Faction faction) {
    changeFaction(scenario_.army(side), faction);
    record(stepName(StepKind::Faction));
}

void CalculatorState::setMonsterLevel(Side side, int level) {
    chooseMonsterLevel(scenario_.army(side), monsterLevelInRange(level));
    record(stepName(StepKind::MonsterLevel));
}

void CalculatorState::setRetreat(Side side, int threshold) {
    scenario_.army(side).retreatThreshold = retreatInRange(scenario_.army(side), threshold);
    record(stepName(StepKind::Retreat), fieldKey("retreat", side, 0));
}

bool CalculatorState::enterRetreat(Side side, std::string_view text) {
    const std::optional<int> clamped = clampRetreatOnEnter(text);
    // Text that yields no number leaves both the state and the history alone. A number goes
    // through setRetreat, so it is also limited for this army and shares the merge key of direct
    // changes.
    if (clamped) {
        setRetreat(side, *clamped);
    }
    return clamped.has_value();
}

void CalculatorState::setRenegade(Side side, bool renegade) {
    scenario_.army(side).renegade = renegade;
    record(stepName(StepKind::Renegade));
}

void CalculatorState::setAttackLevel(Side side, AttackLevel level) {
    scenario_.army(side).attackLevel = level;
    record(stepName(StepKind::AttackLevel));
}

void CalculatorState::enterExactMode(Side side) {
    lastAttackLevel_ = fillExactAttack(scenario_, side, lastAttackLevel_);
    // What the dialog this opens changes until it closes joins this step.
    ++exactEditing_;
    // The new number keeps two openings of the dialog apart: if the last one used 4, this one uses
    // 5, and its changes cannot join the earlier step.
    record(stepName(StepKind::ExactValues), fieldKey("exact-dialog", side, exactEditing_));
}

void CalculatorState::setExactValue(Side side, int index, double value) {
    double& kept = scenario_.army(side).exactAttack[static_cast<std::size_t>(index)];
    kept = exactValueInRange(value, kept);
    // Keyed by the index of the value, unlike setExactValues, whose key covers the whole dialog
    // opening.
    record(stepName(StepKind::ExactValues), fieldKey("exact", side, index));
}

void CalculatorState::setExactValues(Side side, const ExactAttackValues& values) {
    ExactAttackValues& kept = scenario_.army(side).exactAttack;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        kept[i] = exactValueInRange(values[i], kept[i]);
    }
    // Repeats the key enterExactMode recorded for this opening, so filling in the values and
    // editing them are undone together.
    record(stepName(StepKind::ExactValues), fieldKey("exact-dialog", side, exactEditing_));
}

void CalculatorState::setUpkeepLevel(Side side, int level) {
    scenario_.army(side).upkeepLevel = upkeepLevelInRange(level);
    record(stepName(StepKind::Upkeep));
}

void CalculatorState::setTerrain(int terrain) {
    // Terrains run from 0 to kTerrainCount - 1: -1 becomes 0, and kTerrainCount becomes the last
    // one.
    scenario_.terrain = std::clamp(terrain, 0, kTerrainCount - 1);
    record(stepName(StepKind::Terrain));
}

bool CalculatorState::addBuilding(BuildingKind kind, int level) {
    const bool added = addBuildingFromDialog(scenario_, kind, level, lastAttackLevel_);
    record(stepName(StepKind::Buildings));
    return added;
}

void CalculatorState::removeBuilding(int placeIndex) {
    removeBuildingFromStrip(scenario_, placeIndex, lastAttackLevel_);
    record(stepName(StepKind::Buildings));
}

void CalculatorState::setSpecialisation(int level) {
    chooseSpecialisation(scenario_, std::clamp(level, 0, kMaxSpecialisation), lastAttackLevel_);
    record(stepName(StepKind::Specialisation));
}

void CalculatorState::setPearlDefence(bool on) {
    scenario_.pearlDefence = on;
    record(stepName(StepKind::PearlDefence));
}

void CalculatorState::replaceMagic(Side side, const MagicList& magic, const SiegeInput& siege) {
    // Named after the whole step: one opening of the dialog may change the siege means first
    // and the list later.
    const std::string key = fieldKey("magic", side, magicEditing_);
    // Compares with the list at the start of the keyed step, not with the present one. If the list
    // changes first and the siege means next, the second call still sees a changed list and keeps
    // the magic name; if the list is put back, the step is named after the siege means.
    const bool listChanged = history_.startOf(key).scenario.army(side).magic != magic;
    ArmyInput& army = scenario_.army(side);
    army.magic = magic;
    army.siege = siegeInRange(siege);
    record(stepName(listChanged ? StepKind::Magic : StepKind::Siege), key);
}

void CalculatorState::setSettings(const EffectSettings& settings) {
    scenario_.settings = settings;
    record(stepName(StepKind::Settings));
}

void CalculatorState::setStackingRule(EffectKind kind, StackingRule rule) {
    scenario_.settings.rules[static_cast<std::size_t>(kind)] = rule;
    record(stepName(StepKind::Settings));
}

void CalculatorState::setShownLimit(EffectKind kind, bool minimum, std::int32_t value) {
    // Shown negated for two kinds: the lowest int32 has no negation.
    value = std::max(value, std::numeric_limits<std::int32_t>::min() + 1);
    // By now -2147483648 has become -2147483647, whose negation 2147483647 fits.
    if (minimum) {
        setShownMinimum(scenario_.settings, kind, value);
    } else {
        setShownMaximum(scenario_.settings, kind, value);
    }
    // The bound is part of the key, so typing a minimum and then a maximum for the same kind gives
    // two steps.
    record(stepName(StepKind::Settings), std::string(minimum ? "minimum:" : "maximum:") + std::to_string(static_cast<int>(kind)));
}

void CalculatorState::resetSettings(EffectKind kind) {
    // The defaults are the settings given to the constructor; neither setSettings nor loadBattle
    // changes them.
    resetKind(scenario_.settings, defaultSettings_, kind);
    record(stepName(StepKind::Settings));
}

void CalculatorState::resetAllSettings() {
    resetAllPanels(scenario_.settings, defaultSettings_);
    record(stepName(StepKind::Settings));
}

void CalculatorState::resetCounts(Side side) {
    torvik::resetCounts(scenario_.army(side));
    record(stepName(StepKind::ResetCounts));
}

void CalculatorState::resetArmy(Side side) {
    resetArmyFully(scenario_.army(side), lastAttackLevel_);
    record(stepName(StepKind::ResetArmy));
}

void CalculatorState::loadArmyFile(Side side, const ArmyFileContents& contents) {
    applyArmyFile(scenario_.army(side), contents);
    record(stepName(StepKind::LoadArmy));
}

void CalculatorState::loadArmy(Side side, const ArmyInput& army) {
    // The army is taken over whole, without the range functions the single setters use, so its
    // values must already be in range.
    scenario_.army(side) = army;
    record(stepName(StepKind::LoadArmy));
}

void CalculatorState::loadBattle(const BattleScenario& scenario) {
    scenario_ = scenario;
    // Another battle: the waves of the one before do not go on from it.
    waves_.reset();
    // Recorded after both changes, so one undo brings back the old scenario together with its
    // waves.
    record(stepName(StepKind::LoadBattle));
}

std::string CalculatorState::applySweepCell(const OutcomeMap& map, std::int64_t x, std::int64_t y) {
    // The map was made earlier and the scenario may have changed since, so its axes are checked
    // against the present one. A problem is returned before anything changes; an empty string
    // means the cell was applied.
    if (std::string problem = checkSweepAxes(scenario_, map.axes()); !problem.empty()) {
        return problem;
    }
    scenario_ = map.cellScenario(scenario_, x, y);
    record(stepName(StepKind::WhatIf));
    return {};
}

void CalculatorState::putCounts(Side side, const SlotArray<std::int32_t>& counts) {
    // Records nothing itself: callers either record under their own name afterwards or have a step
    // open.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        scenario_.army(side).counts[slotIndex(slot)] = countInRange(scenario_.army(side), slot, counts[slotIndex(slot)]);
    }
}

void CalculatorState::showStartCounts(Side side, const SlotArray<std::int32_t>& counts) {
    putCounts(side, counts);
    record(stepName(StepKind::StartCounts));
}

void CalculatorState::showOptimisedCounts(Side side, const SlotArray<std::int32_t>& counts) {
    putCounts(side, counts);
    record(stepName(StepKind::OptimisedCounts));
}

BattleResult CalculatorState::fightBattle(BattleCourse* course) {
    beginStep(stepName(StepKind::Fight));
    Report report;
    // Qualified to reach the engine's function; the member fightBattle hides it. It fills the
    // report, which has to be complete before its text is stored below.
    const BattleResult result = torvik::fightBattle(scenario_, report, course);
    reportText_ = report.text();
    // The wave book receives the new report text, so reportText_ must be set first. Both changes
    // lie inside the step, and one undo takes back the shown report and the wave's record.
    waves_.storeBattle(scenario_, reportText_, result);
    endStep();
    return result;
}

BattleResult CalculatorState::applyOptimised(Side side, const SlotArray<std::int32_t>& counts) {
    beginStep(stepName(StepKind::Optimise));
    // The counts must be in place before the fight reads the scenario. They are limited to the
    // allowed range, so the battle fought may differ from the counts passed in.
    putCounts(side, counts);
    const BattleResult result = fightBattle();
    endStep();
    return result;
}

void CalculatorState::nextWave() {
    beginStep(stepName(StepKind::NextWave));
    waves_.next(scenario_, reportText_);
    // The wave's buildings stand now: a defender in exact mode gets the tower values of its
    // towers, as after any change of buildings.
    refreshExactTowerValues(scenario_, lastAttackLevel_);
    // Closing the step only after the tower values are refreshed puts them in the same snapshot as
    // the new wave, so redo restores them without calculating again.
    endStep();
}

void CalculatorState::previousWave() {
    beginStep(stepName(StepKind::PreviousWave));
    waves_.previous(scenario_, reportText_);
    // The wave's buildings stand now: a defender in exact mode gets the tower values of its
    // towers, as after any change of buildings.
    refreshExactTowerValues(scenario_, lastAttackLevel_);
    endStep();
}

void CalculatorState::resetWaves() {
    beginStep(stepName(StepKind::ResetWaves));
    // Only the wave book starts afresh; the scenario and the shown report stay.
    waves_.reset();
    endStep();
}

} // namespace torvik
