#pragma once
// The main window: both army panels, the terrain, the defender's buildings, the cost panels,
// the battle command and the report view. It owns the whole working state of the calculator;
// the panels show it and send out the player's requests, which the window carries out through
// the state's named commands.

#include "app/program_folder.h"
#include "calculator/calculator_state.h"
#include "engine/battle_course.h"
#include "calculator/battle_history.h"
#include "engine/battle_scenario.h"
#include "magic/config_file.h"
#include "text/report.h"

#include <QDir>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QPlainTextEdit;

namespace torvik {

class ArmyPanel;
class BattleChartWindow;
class WhatIfDialog;
class BuildingDialog;
class BuildingStrip;
class CostPanel;
class ExactAttackDialog;
class HistoryDialog;
class MagicDialog;
class ParametersDialog;
class OptimiserPanel;
class UndoActions;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(const ProgramFolder& folder, const ConfigValues& config, QWidget* parent = nullptr);

    const BattleScenario& scenario() const { return state_.scenario(); }
    const WaveBook& waves() const { return state_.waves(); }
    const CalculatorState& state() const { return state_; }
    UndoActions& undoActions() const { return *undoActions_; }
    ArmyPanel& armyPanel(Side side) const;
    CostPanel& costPanel(Side side) const;
    // The dialogs are made on first use: the window's first paint needs none of them.
    BuildingDialog& buildingDialog();
    ExactAttackDialog& exactDialog();
    ParametersDialog& parametersDialog();
    MagicDialog& magicDialog();
    HistoryDialog& historyDialog();
    // The battles fought: every battle command (the optimiser's and a wave's included) adds one.
    const BattleHistory& history() const { return history_; }
    // "История" (F11): shows the history window.
    void openHistory();
    // The hero picture of `side` clicked: its magic dialog, modal unless a test asks otherwise;
    // closing it takes the siege means in and refreshes the hero and the hints.
    void openMagicDialog(Side side, bool modal = true);
    void magicDialogClosed(Side side);
    // "точн." of `side`: exact mode on, the values filled; `show` opens the dialog modally.
    void enterExactMode(Side side, bool show = true);
    OptimiserPanel& optimiserPanel(Side side) const;

    // "оптимизировать" of `side`: searches the counts, then fights the optimised battle.
    void runOptimiser(Side side);
    // An optimiser run goes on: no command may change the battle, the waves or the report.
    bool searching() const;

    // Shows a whole battle (from a battle file) in the window, its effect settings included:
    // one step that undo takes back.
    void loadScenario(const BattleScenario& scenario);

    // "сохранить бой" / "загрузить бой" once a file is chosen. On failure nothing changes and
    // the returned text says why (empty on success).
    QString saveBattleTo(const QString& path) const;
    QString loadBattleFrom(const QString& path);

    // "Расчет боя": plays the battle from the window into the report view.
    void runBattleCommand();
    // "График": the last battle's chart, made on first use; it follows every battle after.
    BattleChartWindow& chartWindow();
    // "Что если…": the map of outcomes, made on first use.
    WhatIfDialog& whatIfDialog();
    // A cell of that map clicked: its inputs in the window and their battle, one step.
    void applyWhatIfCell(qint64 x, qint64 y);
    // Rebuilds every unit hint; leaves the current preamble in the report view.
    void refreshHints();
    // Recomputes one side's cost panel, unless the optimiser is searching.
    void recomputeCosts(Side side);

    // Ctrl+Z / Ctrl+Y: the last step taken back or done again, every control and the report
    // shown as they were. Nothing while the optimiser searches.
    void undoStep();
    void redoStep();

    // Applies the slot hover rule of the numeric input to every slot of both sides.
    void applySlotHoverRule();

Q_SIGNALS:
    void battleFought();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void buildControls();
    void connectPanels();
    // The army panel's requests carried out through the state's commands.
    void connectArmyPanel(Side side);
    // After a command: the side's panel, costs and the hints shown again.
    void showArmyChanged(Side side);
    // After a command on the buildings: the strip, the defender and the hints shown again.
    void showBuildingsChanged();
    void showReportText(const std::string& text, bool focus);
    void showTerrain();
    void setCounts(Side side, const SlotArray<std::int32_t>& counts);
    // Shows the wave the book has moved to.
    void showWave(const std::string& reportText);
    void showWaveButtons();
    // Every control shown anew from the scenario, after a change of the whole battle.
    void showWholeScenario();
    // Brings the exact values dialog, if it has been made, up to the defender's towers.
    void showDefenderTowerValues();
    // While a search runs: every control that could change the battle is put out of reach,
    // and afterwards exactly those are given back.
    void putOutOfReachDuring(const OptimiserPanel& running);
    void giveBackAfterRun();
    void onTerrainChanged(int index);
    // After a command: what the window shows now goes into the state, and the undo entries
    // follow.
    void takeInShown();
    // Several changes as one named step, from `beginStep` to `endStep`.
    void beginStep(const char* name);
    void endStep();
    void showUndoActions();
    // Every control, picture and panel shown again from the state (after undo or redo).
    void showState();
    void recordBattle();

    EffectSettings defaultSettings_;
    CalculatorState state_;
    const BattleScenario& scenario_ = state_.scenario();
    bool quiet_ = false;
    bool restoring_ = false;
    bool hintsShown_ = false;
    ProgramFolder folder_;
    ArmyPanel* attackerPanel_ = nullptr;
    ArmyPanel* defenderPanel_ = nullptr;
    CostPanel* attackerCost_ = nullptr;
    CostPanel* defenderCost_ = nullptr;
    BuildingStrip* buildingStrip_ = nullptr;
    BuildingDialog* buildingDialog_ = nullptr;
    ExactAttackDialog* exactDialog_ = nullptr;
    ParametersDialog* parametersDialog_ = nullptr;
    MagicDialog* magicDialog_ = nullptr;
    HistoryDialog* historyDialog_ = nullptr;
    BattleHistory history_;
    OptimiserPanel* attackerOptimiser_ = nullptr;
    OptimiserPanel* defenderOptimiser_ = nullptr;
    QPlainTextEdit* report_ = nullptr;
    UndoActions* undoActions_ = nullptr;
    std::optional<BattleCourse> lastCourse_;
    BattleChartWindow* chartWindow_ = nullptr;
    WhatIfDialog* whatIfDialog_ = nullptr;
    std::vector<QPointer<QWidget>> outOfReach_;
};

} // namespace torvik
