#pragma once
// The calculator layer: everything the main window holds, toolkit-free, above the engine. It
// may use the engine, the army, magic, fortification and data layers and nothing above; the
// windows are views on it and every change they make goes through it as a named step that
// undo and redo can take back.
//
// Each command is a step named after what it does; a run of the same command on the same field
// (typing a count digit by digit) is one step. While a step is open (`beginStep`), inner
// changes join it.
//
// No command lets in a value that a battle file refuses: counts, levels, the retreat, the
// upkeep level, exact values and siege means are kept in the file's ranges as they come in
// (army/army_value_ranges.h), so whatever the state holds can be saved and opened again.

#include "army/army_file.h"
#include "calculator/sweep/outcome_map.h"
#include "calculator/undo_history.h"
#include "calculator/waves.h"
#include "engine/battle_course.h"
#include "engine/battle_records.h"
#include "engine/battle_scenario.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace torvik {

class CalculatorState {
  public:
    // `settings` are the effect settings the battle starts with and "Сброс" goes back to.
    explicit CalculatorState(const EffectSettings& settings);

    // What the views show; only the commands below change it.
    const BattleScenario& scenario() const { return scenario_; }
    const WaveBook& waves() const { return waves_; }
    // The catalogue level both sides return to from exact mode.
    AttackLevel lastAttackLevel() const { return lastAttackLevel_; }
    // What the window shows: the report and each side's hero picture.
    const std::string& reportText() const { return reportText_; }
    void showReport(std::string text) { reportText_ = std::move(text); }
    const std::string& heroPicture(Side side) const { return heroPictures_[sideIndex(side)]; }
    void showHeroPicture(Side side, std::string file) {
        heroPictures_[sideIndex(side)] = std::move(file);
    }

    // The state as it stands is where undo starts; no step before it.
    void startHistory();
    // Takes in what the window shows now (report, hero pictures) without a step: undo brings
    // it back with the model. Inside an open step it waits for the step's end.
    void takeInShown();
    // Several changes as one step named `name`, recorded by `endStep`. Steps nest; the outer
    // one counts.
    void beginStep(const char* name);
    void endStep();

    // Undo or redo the last step: the model and what the window showed return exactly. False
    // when there is none.
    bool undo();
    bool redo();
    const UndoHistory& history() const { return history_; }

    // Named commands, each a step of its own.
    void setCount(Side side, int slot, std::int32_t count);
    void setLevel(Side side, int slot, int level);
    // A level button clicked (1 -> 2 -> 3 -> 1), or right-clicked (all to 3, or all to 1).
    void cycleLevel(Side side, int slot);
    void setAllLevelsByRightClick(Side side);
    void setFaction(Side side, Faction faction);
    void setMonsterLevel(Side side, int level);
    void setRetreat(Side side, int threshold);
    // Enter in the retreat field holding `text`: the threshold clamped; false when the text is
    // no number and nothing changed.
    bool enterRetreat(Side side, std::string_view text);
    void setRenegade(Side side, bool renegade);
    void setAttackLevel(Side side, AttackLevel level);
    // "точн.": exact mode on, the values filled in.
    void enterExactMode(Side side);
    void setExactValue(Side side, int index, double value);
    // The exact values dialog closed: all its values at once, in the step of the "точн." that
    // opened it when nothing came between.
    void setExactValues(Side side, const ExactAttackValues& values);
    void setUpkeepLevel(Side side, int level);
    void setTerrain(int terrain);
    // False when the limits refuse the building.
    bool addBuilding(BuildingKind kind, int level);
    void removeBuilding(int placeIndex);
    void setSpecialisation(int level);
    void setPearlDefence(bool on);
    // The magic dialog opened: the changes made in it until it closes are one step.
    void startMagicEditing() { ++magicEditing_; }
    void replaceMagic(Side side, const MagicList& magic, const SiegeInput& siege);
    void setSettings(const EffectSettings& settings);
    void setStackingRule(EffectKind kind, StackingRule rule);
    // A limit as the parameters dialog shows it, typed into its minimum or maximum field.
    void setShownLimit(EffectKind kind, bool minimum, std::int32_t value);
    // "Сброс" of one kind, or of all: back to the settings the battle started with.
    void resetSettings(EffectKind kind);
    void resetAllSettings();
    // Left click on an army's reset button: no counts.
    void resetCounts(Side side);
    // Right click on it: the whole army with its magic.
    void resetArmy(Side side);
    void loadArmy(Side side, const ArmyInput& army);
    void loadArmyFile(Side side, const ArmyFileContents& contents);
    // Another battle in the window: its waves start again at wave 1, as after "1".
    void loadBattle(const BattleScenario& scenario);
    // The optimiser's "<" and ">": the counts it started from, or those it found, again.
    void showStartCounts(Side side, const SlotArray<std::int32_t>& counts);
    void showOptimisedCounts(Side side, const SlotArray<std::int32_t>& counts);
    // A cell of "Что если" clicked: its inputs written in. The map's axes are checked against
    // the battle as it is now; a Russian message says why they no longer fit, and nothing changes.
    std::string applySweepCell(const OutcomeMap& map, std::int64_t x, std::int64_t y);
    // "Расчет боя": plays the battle, shows its report and stores it as the current wave;
    // `course`, when given, receives the battle round by round.
    BattleResult fightBattle(BattleCourse* course = nullptr);
    // The optimiser's counts for `side`, then their battle.
    BattleResult applyOptimised(Side side, const SlotArray<std::int32_t>& counts);
    void nextWave();
    void previousWave();
    void resetWaves();

  private:
    CalculatorSnapshot snapshot() const;
    // The step a command has made; inside an open step it waits for the step's end.
    void record(const char* name, const std::string& mergeKey = {});
    void restore(const CalculatorSnapshot& snapshot);
    // Puts a side's eight counts in, each held in the range a battle file takes.
    void putCounts(Side side, const SlotArray<std::int32_t>& counts);

    EffectSettings defaultSettings_;
    BattleScenario scenario_;
    WaveBook waves_;
    AttackLevel lastAttackLevel_ = AttackLevel::Avg;
    std::string reportText_;
    std::array<std::string, 2> heroPictures_;
    UndoHistory history_;
    int openSteps_ = 0;
    int magicEditing_ = 0; // which opening of the magic dialog the changes come from
    int exactEditing_ = 0; // which "точн." press the exact values dialog was opened by
    const char* openStepName_ = nullptr;
};

} // namespace torvik
