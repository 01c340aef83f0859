/*
 * Ties the calculator's window to its battle model: panels, dialogs and shortcuts report a
 * player's choice by signal, a handler passes it to state_, and the widgets are then redrawn from
 * scenario_. Most handlers end in refreshHints, which prepares the battle anew, replaces the
 * report with the preamble and lets state_ take in what is shown. Larger actions such as a battle,
 * a wave or a load are enclosed between beginStep and endStep instead, so that they form one undo
 * step. Two flags hold this machinery back: quiet_ while an optimiser runs and restoring_ while an
 * undone or redone state is drawn. Because an optimiser run lets events through, the actions that
 * would disturb it ask searching() first.
 */
#include "app/main_window.h"

#include "app/numeric_input.h"
#include "app/undo_actions.h"
#include "app/report_menu.h"
#include "calculator/battle_summary.h"
#include "army/army_panel_rules.h"
#include "calculator/exact_attack_fill.h"
#include "calculator/unit_hints.h"
#include "army/widgets/army_panel.h"
#include "army/widgets/cost_panel.h"
#include "army/widgets/exact_attack_dialog.h"
#include "battle_file/battle_file.h"
#include "calculator/dialogs/victory_threshold_dialog.h"
#include "calculator/threshold_text.h"
#include "calculator/widgets/battle_chart_window.h"
#include "calculator/dialogs/what_if_dialog.h"
#include "calculator/step_names.h"
#include "calculator/widgets/history_dialog.h"
#include "engine/battle_command.h"
#include "engine/prepare_battle.h"
#include "fortifications/building_places.h"
#include "fortifications/widgets/building_dialog.h"
#include "fortifications/widgets/building_strip.h"
#include "magic/dialogs/magic_dialog.h"
#include "magic/magic_editing.h"
#include "magic/dialogs/parameters_dialog.h"
#include "optimiser/progress_text.h"
#include "optimiser/widgets/optimiser_panel.h"
#include "ui/centred_dialog.h"
#include "ui/file_dialogs.h"
#include "ui/controls.h"
#include "ui/form_builder.h"
#include "text/file_io.h"
#include "ui/picture_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QMenu>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>

namespace torvik {
namespace {

using ui::ControlRow;
using ui::Kind;

// A report's text as the report view holds it: its lines, without the last line's end.
QString memoText(const std::string& reportText) {
    // One line end is taken off, because the view would show it as an empty last line. "a\nb\n"
    // becomes "a\nb", while "a\n\n" keeps its first line end and so its deliberate blank line.
    // Empty text stays empty.
    QString text = QString::fromStdString(reportText);
    if (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
    }
    return text;
}

// Why no battle is put into the window now.
QString loadRefusalWhileSearching() {
    return QStringLiteral("Идёт оптимизация: бой можно загрузить, когда она закончится или будет отменена.");
}

} // namespace

// The order matters here. buildControls comes first, so the background picture lies beneath the
// panels created after it, and connectPanels needs every panel to exist already. The history
// starts last, once state_ knows both hero pictures, so that undoing back to the very first state
// has pictures to restore.
MainWindow::MainWindow(const ProgramFolder& folder, const ConfigValues& config, QWidget* parent)
    : QWidget(parent), defaultSettings_(config.defaults), state_(config.defaults), folder_(folder) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Калькулятор боя TORVIK v2.81"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(ui::arial(13));
    setFixedSize(918, 423);
    buildControls();
    attackerPanel_ = new ArmyPanel(this, Side::Attacker, scenario_.attacker, folder.pictures);
    defenderPanel_ = new ArmyPanel(this, Side::Defender, scenario_.defender, folder.pictures);
    attackerCost_ = new CostPanel(this, Side::Attacker, scenario_.attacker);
    defenderCost_ = new CostPanel(this, Side::Defender, scenario_.defender);
    buildingStrip_ = new BuildingStrip(this, scenario_, folder.pictures);
    const auto step = static_cast<std::int32_t>(usableStartStep(config.optimiserStartStep));
    attackerOptimiser_ = new OptimiserPanel(this, Side::Attacker, step);
    defenderOptimiser_ = new OptimiserPanel(this, Side::Defender, step);
    connectPanels();
    // The filter sits on the application, so it sees events for every widget and not just this
    // window's. Later code reaches the object through findChild<NumericInput*>() without a null
    // check, so it has to remain a child of this window.
    qApp->installEventFilter(new NumericInput(*this));
    for (Side side : {Side::Attacker, Side::Defender}) {
        state_.showHeroPicture(side, armyPanel(side).heroPicture().toStdString());
    }
    state_.startHistory();
}

void MainWindow::buildControls() {
    // Each row gives kind, object name, parent name ({} for the window itself), x, y, width,
    // height and text. Positions count from the parent: the terrain list starts at 58 and is 140
    // wide, so it ends at 198 inside the 200 wide PanelTerr. A parent is listed before its
    // children. The names are looked up again by ui::find and by putOutOfReachDuring, so renaming
    // a row means changing those places as well.
    ui::build(this, {
        {Kind::Image, "ImageFon", {}, 0, 0, 918, 423},
        {Kind::Image, "Image1", {}, 206, 1, 300, 32},
        {Kind::Panel, "PanelTerr", {}, 4, 6, 200, 26},
        {Kind::Label, "LabelTerr", "PanelTerr", 2, 4, 56, 18, "Террайн"},
        {Kind::Combo, "ComboBoxTerr", "PanelTerr", 58, 1, 140, 23, ui::choiceItems(terrainItems(), 1)},
        {Kind::SpeedButton, "SpeedButtonN", {}, 526, 8, 22, 22, "<"},
        {Kind::SpeedButton, "SpeedButton0", {}, 549, 8, 22, 22, "1"},
        {Kind::SpeedButton, "SpeedButtonV", {}, 572, 8, 22, 22, ">"},
        {Kind::Button, "Button2", {}, 848, 2, 66, 20, "Автор"},
        {Kind::Button, "ButtonBattle", {}, 760, 2, 84, 20, "Бой"},
        {Kind::Memo, "Memo1", {}, 598, 24, 316, 396},
        {Kind::Button, "Boy", {}, 505, 198, 88, 74, "Расчет\nбоя"},
    });
    ui::setFormBackground(this, QStringLiteral(":/png1"));
    ui::find<ui::PictureBox>(this, "Image1")->setPicture(ui::embeddedPicture(QStringLiteral(":/title")));
    ui::setHint(ui::find<QWidget>(this, "ComboBoxTerr"), "Террайн");
    ui::find<QComboBox>(this, "ComboBoxTerr")->setMaxVisibleItems(13);
    ui::setHint(ui::find<QWidget>(this, "SpeedButtonN"), "предыдущая волна");
    ui::setHint(ui::find<QWidget>(this, "SpeedButton0"), "сбросить волны");
    ui::setHint(ui::find<QWidget>(this, "SpeedButtonV"), "следующая волна");
    ui::find<QWidget>(this, "SpeedButtonN")->setEnabled(false);
    ui::find<QWidget>(this, "SpeedButtonV")->setEnabled(false);
    auto* battle = ui::find<QPushButton>(this, "Boy");
    battle->setFont(ui::arial(14, true));
    battle->setText(QStringLiteral("Расчет боя"));
    battle->setStyleSheet(QStringLiteral("QPushButton { text-align: center; }"));
    report_ = ui::find<QPlainTextEdit>(this, "Memo1");
    report_->setFont(ui::arial(12, true));
    // The summary is found by matching the state's report text against the battles in the history.
    // While the report holds just a preamble no entry matches, and the menu is given an empty
    // string.
    addReportShareMenu(report_, [this] {
        const HistoryEntry* shown = history_.entryWithReport(state_.reportText());
        return shown != nullptr ? battleSummaryLine(shown->figures, shown->report.lines()) : std::string();
    });
}

// Like the other dialogs below, this one is made and connected on the first call and then kept.
// Calling the accessor therefore creates the dialog; code that merely wants to update one already
// open tests the pointer instead.
BuildingDialog& MainWindow::buildingDialog() {
    if (buildingDialog_ == nullptr) {
        buildingDialog_ = new BuildingDialog(this, scenario_, folder_.pictures);
        ui::openCentredOn(buildingDialog_, this);
        connect(buildingDialog_, &BuildingDialog::addClicked, this, [this](BuildingKind kind, int level) {
            // addBuilding may turn the choice down. The choices and the strip are then left as
            // they are, and no hints are recomputed.
            if (state_.addBuilding(kind, level)) {
                buildingDialog_->showChoices();
                showBuildingsChanged();
            }
        });
    }
    return *buildingDialog_;
}

ExactAttackDialog& MainWindow::exactDialog() {
    if (exactDialog_ == nullptr) {
        exactDialog_ = new ExactAttackDialog(this, scenario_, folder_.pictures);
        ui::openCentredOn(exactDialog_, this);
        connect(exactDialog_, &ExactAttackDialog::closedWith, this,
                [this](Side side, const ExactAttackValues& values) { state_.setExactValues(side, values); });
        // The window's own showDefenderTowerValues does nothing until this dialog exists, so a new
        // dialog has to be brought up to date with the buildings chosen before it was made.
        exactDialog_->showDefenderTowerValues();
    }
    return *exactDialog_;
}

ParametersDialog& MainWindow::parametersDialog() {
    if (parametersDialog_ == nullptr) {
        parametersDialog_ = new ParametersDialog(this, scenario_.settings);
        ui::openCentredOn(parametersDialog_, this);
        // Each of these four handlers changes the settings in state_ and then refreshes the hints.
        // That refresh is also what records the change for undo, through takeInShown at its end.
        connect(parametersDialog_, &ParametersDialog::stackingRuleClicked, this,
                [this](EffectKind kind, StackingRule rule) {
                    state_.setStackingRule(kind, rule);
                    refreshHints();
                });
        connect(parametersDialog_, &ParametersDialog::limitTyped, this,
                [this](EffectKind kind, bool minimum, std::int32_t value) {
                    state_.setShownLimit(kind, minimum, value);
                    refreshHints();
                });
        connect(parametersDialog_, &ParametersDialog::kindResetClicked, this, [this](EffectKind kind) {
            state_.resetSettings(kind);
            refreshHints();
        });
        connect(parametersDialog_, &ParametersDialog::allResetClicked, this, [this] {
            state_.resetAllSettings();
            refreshHints();
        });
    }
    return *parametersDialog_;
}

MagicDialog& MainWindow::magicDialog() {
    if (magicDialog_ == nullptr) {
        magicDialog_ = new MagicDialog(this, folder_.pictures);
        ui::openCentredOn(magicDialog_, this);
        connect(magicDialog_, &MagicDialog::refused, this, [this](const QString& message) {
            QMessageBox::warning(magicDialog_, magicDialog_->windowTitle(), message);
        });
        // An edit goes straight into the state while the dialog is still open, without redrawing
        // anything. The hero picture and the hints catch up in magicDialogClosed.
        connect(magicDialog_, &MagicDialog::edited, this,
                [this](Side side, const MagicList& magic, const SiegeInput& siege) {
                    state_.replaceMagic(side, magic, siege);
                });
    }
    return *magicDialog_;
}

HistoryDialog& MainWindow::historyDialog() {
    if (historyDialog_ == nullptr) {
        historyDialog_ = new HistoryDialog(this, history_);
        ui::openCentredOn(historyDialog_, this);
        connect(historyDialog_, &HistoryDialog::restoreRequested, this, [this](const BattleScenario& scenario) {
            // Opened during a run (F11 works then), the history may be looked at but puts nothing back.
            if (searching()) {
                QMessageBox::warning(historyDialog_, historyDialog_->windowTitle(), loadRefusalWhileSearching());
                return;
            }
            loadScenario(scenario);
        });
    }
    return *historyDialog_;
}

void MainWindow::openHistory() {
    historyDialog().show();
    historyDialog().raise();
    historyDialog().activateWindow();
}

// Runs on battleFought, after state_ has fought the battle and the report is on show, so the entry
// takes the wave number as it stands after the battle. An open history dialog is redrawn; one not
// made yet reads history_ when it is created.
void MainWindow::recordBattle() {
    history_.add({scenario_, historyTimeNow(), state_.waves().waveNumber()});
    if (historyDialog_ != nullptr) {
        historyDialog_->showEntries();
    }
}

void MainWindow::showDefenderTowerValues() {
    if (exactDialog_ != nullptr) {
        exactDialog_->showDefenderTowerValues();
    }
}

ArmyPanel& MainWindow::armyPanel(Side side) const {
    return side == Side::Attacker ? *attackerPanel_ : *defenderPanel_;
}

CostPanel& MainWindow::costPanel(Side side) const {
    return side == Side::Attacker ? *attackerCost_ : *defenderCost_;
}

OptimiserPanel& MainWindow::optimiserPanel(Side side) const {
    return side == Side::Attacker ? *attackerOptimiser_ : *defenderOptimiser_;
}

// Slots count from 1 and the array from 0, so slot 1 shows counts[0]. The numbers go in through
// the panel's count fields, and it is the countEntered handler that carries a count from there
// into state_.
void MainWindow::setCounts(Side side, const SlotArray<std::int32_t>& counts) {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        armyPanel(side).setCountText(slot, QString::number(counts[static_cast<std::size_t>(slot - 1)]));
    }
}

void MainWindow::putOutOfReachDuring(const OptimiserPanel& running) {
    // Everything that would change the battle waits while the search runs; only its own
    // button (now "отмена") stays live. What was already out of reach is left alone, so that
    // giving back restores the window exactly.
    const auto putOutOfReach = [this](QWidget* control) {
        // Only controls disabled here are remembered. A "previous wave" button that was already
        // grey before the run is not in the list, so giveBackAfterRun does not enable it by
        // mistake.
        if (control->isEnabled()) {
            control->setEnabled(false);
            outOfReach_.emplace_back(control);
        }
    };
    QWidget* panel = running.panel();
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child != report_ && child != panel && child->objectName() != QStringLiteral("ImageFon")) {
            putOutOfReach(child);
        }
    }
    for (QWidget* control : panel->findChildren<QWidget*>()) {
        const bool runButton = control->objectName().startsWith(QStringLiteral("SpeedButtonOpt")) &&
                               control->objectName().endsWith(QLatin1Char('1'));
        // Frames are passed over because disabling a container also disables everything inside it,
        // which would take the cancel button away. The button itself is known by its name, which
        // starts with "SpeedButtonOpt" and ends in "1".
        if (!runButton && qobject_cast<QFrame*>(control) == nullptr) {
            putOutOfReach(control);
        }
    }
}

// The list holds QPointers, which turn null when their widget is deleted, so a control destroyed
// during the run is skipped. Clearing the list keeps the next run from enabling controls that
// belonged to this one.
void MainWindow::giveBackAfterRun() {
    for (const QPointer<QWidget>& control : outOfReach_) {
        if (control != nullptr) {
            control->setEnabled(true);
        }
    }
    outOfReach_.clear();
}

// True while either side's optimiser runs. panel.run does not return to runOptimiser until the
// search ends, yet clicks and shortcuts are still delivered meanwhile, so handlers can be entered
// in the middle of it and have to ask this.
bool MainWindow::searching() const { return attackerOptimiser_->running() || defenderOptimiser_->running(); }

void MainWindow::runOptimiser(Side side) {
    // One long computation at a time: a search started inside a map's would hold the map up.
    if (searching()) {
        return;
    }
    if (whatIfDialog_ != nullptr && whatIfDialog_->computing()) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Считается карта «Что если»: оптимизировать можно, когда она будет "
                                            "посчитана или расчёт будет отменён."));
        return;
    }
    OptimiserPanel& panel = optimiserPanel(side);
    // Everything a failed or cancelled run must put back is copied before the first change. The
    // report is kept twice because the two can differ: the view may carry optimiser notes appended
    // after an earlier battle, which state_.reportText() does not contain.
    const SlotArray<std::int32_t> countsShown = scenario_.army(side).counts;
    const QString reportShown = report_->toPlainText();
    const int reportScrolled = report_->verticalScrollBar()->value();
    const std::string reportBefore = state_.reportText();
    beginStep("оптимизация");
    // When the counts on show are the result of an earlier run, the new run begins again from the
    // counts that run started with. Without this, repeated clicks would each start from the
    // previous result.
    if (panel.optimisedCountsShown()) {
        setCounts(side, panel.startCounts());
    }
    settle(panel.minimumField());
    // From here until the run returns, costs are not recomputed and nothing is taken into the undo
    // history, so counts tried by the search cost no redrawing and leave no steps behind. The flag
    // must be cleared before the final setCounts, whose effects have to be handled in full again.
    quiet_ = true;
    putOutOfReachDuring(panel);
    // Undo is greyed out separately, since its actions are not widgets and putOutOfReachDuring
    // does not reach them.
    undoActions_->show(state_.history(), false);
    const OptimiserResult result = panel.run(scenario_);
    quiet_ = false;
    giveBackAfterRun();
    panel.showOutcome(result);
    if (!result.error.empty() || result.cancelled) {
        // A refused or cancelled run leaves the counts as the player last saw them.
        setCounts(side, countsShown);
        recomputeCosts(side);
        refreshHints();
        // refreshHints has just replaced the report with a preamble, so the old text and its
        // scroll position can only be restored after it. The state's own copy is restored next,
        // still before endStep, so that the step closes with the earlier report.
        report_->setPlainText(reportShown);
        report_->verticalScrollBar()->setValue(reportScrolled);
        state_.showReport(reportBefore);
        endStep();
        // The message box comes after endStep because it runs an event loop of its own; the undo
        // step is already closed by the time the player can do anything else.
        if (!result.error.empty()) {
            QMessageBox::warning(this, windowTitle(), QString::fromStdString(result.error));
        }
        return;
    }
    setCounts(side, result.counts);
    // The battle is fought with the counts found and records itself in the history like one
    // started by hand. Its beginStep and endStep fall inside the pair opened above, so an
    // optimisation holds a nested step.
    runBattleCommand();
    // The notes go into the view alone. The state's report remains the plain battle report, which
    // is what lets the share menu still find this battle in the history by its text.
    for (const std::string& line : resultNotes(result)) {
        report_->appendPlainText(QString::fromStdString(line));
    }
    endStep();
}

void MainWindow::connectPanels() {
    for (Side side : {Side::Attacker, Side::Defender}) {
        ArmyPanel& panel = armyPanel(side);
        connectArmyPanel(side);
        connect(&optimiserPanel(side), &OptimiserPanel::optimiseClicked, this, [this, side] { runOptimiser(side); });
        // The panel can show either the counts a run started from or those it found. They reach
        // the state by different calls, but the army is redrawn the same way.
        connect(&optimiserPanel(side), &OptimiserPanel::countsToShow, this,
                [this, side](const SlotArray<std::int32_t>& counts, bool startCounts) {
                    if (startCounts) {
                        state_.showStartCounts(side, counts);
                    } else {
                        state_.showOptimisedCounts(side, counts);
                    }
                    showArmyChanged(side);
                });
        // Progress is written to the view and not to the state, so state_.reportText() is
        // unaffected by it. runOptimiser replaces this text when the run ends, whatever the
        // outcome.
        connect(&optimiserPanel(side), &OptimiserPanel::progress, this,
                [this](const QString& text) { report_->setPlainText(QStringLiteral("Оптимизация…\n") + text); });
        connect(&costPanel(side), &CostPanel::upkeepLevelChosen, this, [this, side](int level) {
            state_.setUpkeepLevel(side, level);
            costPanel(side).recompute();
            takeInShown();
        });
        connect(&panel, &ArmyPanel::slotPictureReleased, this, &MainWindow::applySlotHoverRule);
        connect(&panel, &ArmyPanel::slotOnePictureShown, &optimiserPanel(side), &OptimiserPanel::setSlotOnePicture);
        // The signal connected above tells only of later changes, so the picture already in slot 1
        // is handed over once by hand.
        optimiserPanel(side).setSlotOnePicture(panel.slotPicture(1)->pixmap());
        connect(&panel, &ArmyPanel::heroClicked, this, [this, side] { openMagicDialog(side); });
        connect(&panel, &ArmyPanel::exactClicked, this, [this, side] { enterExactMode(side); });
        connect(&costPanel(side), &CostPanel::upkeepLevelRefused, this,
                [this](const QString& message) { QMessageBox::warning(this, windowTitle(), message); });
    }
    connect(buildingStrip_, &BuildingStrip::removeClicked, this, [this](int placeIndex) {
        state_.removeBuilding(placeIndex);
        showBuildingsChanged();
    });
    connect(buildingStrip_, &BuildingStrip::specialisationClicked, this, [this](int level) {
        state_.setSpecialisation(level);
        showBuildingsChanged();
    });
    connect(buildingStrip_, &BuildingStrip::pearlDefenceClicked, this, [this](bool on) {
        state_.setPearlDefence(on);
        refreshHints();
    });
    connect(buildingStrip_, &BuildingStrip::addBuildingRequested, this, [this] { buildingDialog().openForChoosing(); });
    connect(ui::find<QComboBox>(this, "ComboBoxTerr"), &QComboBox::currentIndexChanged, this,
            &MainWindow::onTerrainChanged);
    connect(ui::find<QPushButton>(this, "Boy"), &QPushButton::clicked, this, &MainWindow::runBattleCommand);
    connect(ui::find<ui::SpeedButton>(this, "SpeedButtonV"), &ui::SpeedButton::clicked, this, [this] {
        beginStep("следующая волна");
        state_.nextWave();
        showWave(std::string(state_.reportText())); // a copy: showing the wave refreshes the state's report
        endStep();
    });
    connect(ui::find<ui::SpeedButton>(this, "SpeedButtonN"), &ui::SpeedButton::clicked, this, [this] {
        beginStep("предыдущая волна");
        state_.previousWave();
        showWave(std::string(state_.reportText())); // a copy: showing the wave refreshes the state's report
        endStep();
    });
    // Resetting the waves updates the buttons and the wave number; armies and report stay on show
    // as they are.
    connect(ui::find<ui::SpeedButton>(this, "SpeedButton0"), &ui::SpeedButton::clicked, this, [this] {
        beginStep("сброс волн");
        state_.resetWaves();
        showWaveButtons();
        endStep();
    });
    auto* battleMenu = new QMenu(this);
    battleMenu->setObjectName(QStringLiteral("MenuBattle"));
    undoActions_ = new UndoActions(this, battleMenu);
    connect(undoActions_, &UndoActions::undoRequested, this, &MainWindow::undoStep);
    connect(undoActions_, &UndoActions::redoRequested, this, &MainWindow::redoStep);
    battleMenu->addSeparator();
    // For both file actions an empty path means the player closed the file dialog, and nothing
    // happens. An empty problem text means success.
    battleMenu->addAction(QStringLiteral("сохранить бой…"), this, [this] {
        const QString path = ui::askSavePath(this, QStringLiteral("сохранить бой"), ui::FileKind::Battle);
        if (!path.isEmpty()) {
            const QString problem = saveBattleTo(path);
            if (!problem.isEmpty()) {
                QMessageBox::warning(this, windowTitle(), problem);
            }
        }
    });
    battleMenu->addAction(QStringLiteral("загрузить бой…"), this, [this] {
        const QString path = ui::askOpenPath(this, QStringLiteral("загрузить бой"), ui::FileKind::Battle);
        if (!path.isEmpty()) {
            const QString problem = loadBattleFrom(path);
            if (!problem.isEmpty()) {
                QMessageBox::warning(this, windowTitle(), problem);
            }
        }
    });
    battleMenu->addSeparator();
    QAction* history = battleMenu->addAction(QStringLiteral("История"), this, &MainWindow::openHistory);
    history->setObjectName(QStringLiteral("ActionHistory"));
    // Shown in the menu; the window's own F11 below works from anywhere.
    history->setShortcut(QKeySequence(Qt::Key_F11));
    // With the usual window context this shortcut and the QShortcut for F11 made below would both
    // claim the key. Qt treats such a press as ambiguous and activates neither in the normal way.
    // The widget context limits this one to the menu.
    history->setShortcutContext(Qt::WidgetShortcut);
    battleMenu->addAction(QStringLiteral("График"), this, [this] {
        chartWindow().show();
        chartWindow().raise();
        chartWindow().activateWindow();
    });
    battleMenu->addAction(QStringLiteral("Что если…"), this, [this] {
        whatIfDialog().show();
        whatIfDialog().raise();
        whatIfDialog().activateWindow();
    });
    for (Side side : {Side::Attacker, Side::Defender}) {
        battleMenu->addAction(QString::fromStdString(thresholdTitle(side)), this, [this, side] {
            // The threshold is worked out at the moment of the click, from the battle as it then
            // stands. The dialog is a temporary that lives just until it is closed.
            if (!searching()) {
                VictoryThresholdDialog(findVictoryThreshold(scenario_, side), this).exec();
            }
        });
    }
    // The parameters dialog's own button sits hidden in the magic dialog; players reach it here.
    battleMenu->addSeparator();
    battleMenu->addAction(QStringLiteral("параметры…"), this, [this] {
        // The parameters are shown afresh before each opening, since undo or a loaded battle may
        // have changed the settings since the last one.
        parametersDialog().viewparam();
        parametersDialog().exec();
    });
    ui::find<QPushButton>(this, "ButtonBattle")->setMenu(battleMenu);
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    f9->setContext(Qt::WindowShortcut);
    connect(f9, &QShortcut::activated, this, &MainWindow::runBattleCommand);
    auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), this);
    f11->setContext(Qt::WindowShortcut);
    connect(f11, &QShortcut::activated, this, &MainWindow::openHistory);
    connect(this, &MainWindow::battleFought, this, &MainWindow::recordBattle);
}

void MainWindow::connectArmyPanel(Side side) {
    ArmyPanel& panel = armyPanel(side);
    // countEntered carries a value into the state, while countTyped below makes the optimiser
    // panel forget its start counts. During a run the hints are skipped as well, because
    // refreshHints would overwrite the progress text in the report.
    connect(&panel, &ArmyPanel::countEntered, this, [this, side](int slot, std::int32_t count) {
        state_.setCount(side, slot, count);
        recomputeCosts(side);
        if (!quiet_) {
            refreshHints();
        }
    });
    connect(&panel, &ArmyPanel::countTyped, this, [this, side] {
        recomputeCosts(side);
        optimiserPanel(side).forgetStartCounts();
    });
    // A choice that puts other counts on show (a monster army's level, a faction to or from the
    // monsters) leaves the counts a run started from behind, as a typed count does.
    const auto forgetStartCountsIfCountsChange = [this, side](auto&& change) {
        const SlotArray<std::int32_t> before = scenario_.army(side).counts;
        change();
        if (scenario_.army(side).counts != before) {
            optimiserPanel(side).forgetStartCounts();
        }
    };
    connect(&panel, &ArmyPanel::factionChosen, this, [this, side, forgetStartCountsIfCountsChange](Faction faction) {
        forgetStartCountsIfCountsChange([&] { state_.setFaction(side, faction); });
        armyPanel(side).showHero();
        showArmyChanged(side);
    });
    connect(&panel, &ArmyPanel::levelClicked, this, [this, side](int slot) {
        state_.cycleLevel(side, slot);
        showArmyChanged(side);
    });
    connect(&panel, &ArmyPanel::levelRightClicked, this, [this, side] {
        state_.setAllLevelsByRightClick(side);
        showArmyChanged(side);
    });
    connect(&panel, &ArmyPanel::monsterLevelClicked, this, [this, side, forgetStartCountsIfCountsChange](int level) {
        forgetStartCountsIfCountsChange([&] { state_.setMonsterLevel(side, level); });
        showArmyChanged(side);
    });
    connect(&panel, &ArmyPanel::attackLevelClicked, this, [this, side](AttackLevel level) {
        state_.setAttackLevel(side, level);
        armyPanel(side).showArmy();
        refreshHints();
    });
    connect(&panel, &ArmyPanel::renegadeClicked, this, [this, side](bool renegade) {
        state_.setRenegade(side, renegade);
        refreshHints();
    });
    // Typing stores the text without redrawing the army, so the field is not rewritten under the
    // player's cursor. Enter, handled next, redraws it, and only when the state accepts the value.
    connect(&panel, &ArmyPanel::retreatTyped, this, [this, side](const QString& text) {
        state_.enterRetreat(side, text.toStdString());
        takeInShown();
    });
    connect(&panel, &ArmyPanel::retreatEnterPressed, this, [this, side](const QString& text) {
        if (state_.enterRetreat(side, text.toStdString())) {
            armyPanel(side).showArmy();
            takeInShown();
        }
    });
    // The right button resets the whole army, and so the hero is redrawn too; any other button
    // clears just the counts.
    connect(&panel, &ArmyPanel::resetPressed, this, [this, side](Qt::MouseButton button) {
        if (button == Qt::RightButton) {
            state_.resetArmy(side);
            armyPanel(side).showHero();
        } else {
            state_.resetCounts(side);
        }
        // Emptied, as by a right click on each picture: the counts a run started from are gone.
        optimiserPanel(side).forgetStartCounts();
        showArmyChanged(side);
    });
    connect(&panel, &ArmyPanel::armyFileRead, this, [this, side](const ArmyFileContents& contents) {
        state_.loadArmyFile(side, contents);
        armyPanel(side).showHeroOfFaction();
        showArmyChanged(side);
    });
    connect(&panel, &ArmyPanel::fileDialogClosed, this, [this, side] { showArmyChanged(side); });
}

// refreshHints stays last: it ends by taking in what is shown, so the army and costs must be up to
// date before it.
void MainWindow::showArmyChanged(Side side) {
    armyPanel(side).showArmy();
    recomputeCosts(side);
    costPanel(side).showRuinsCover();
    refreshHints();
}

void MainWindow::showBuildingsChanged() {
    // The defender may have left exact mode, or its towers' exact values follow the buildings.
    showDefenderTowerValues();
    defenderPanel_->showArmy();
    buildingStrip_->showBuildings();
    refreshHints();
}

// During a search this returns without a word. Callers that owe the player an explanation, such as
// loadBattleFrom and the history dialog, check searching() themselves beforehand.
void MainWindow::loadScenario(const BattleScenario& scenario) {
    if (searching()) {
        return;
    }
    beginStep("загрузка боя");
    state_.loadBattle(scenario);
    showWholeScenario();
    endStep();
}

void MainWindow::showWholeScenario() {
    showTerrain();
    for (Side side : {Side::Attacker, Side::Defender}) {
        armyPanel(side).showArmy();
        armyPanel(side).showHeroAfterMagicDialog(); // a battle brings its whole magic, siege means too
        costPanel(side).showRuinsCover();
        costPanel(side).showUpkeepLevel();
        recomputeCosts(side);
        // The counts an earlier run started from belong to another battle.
        optimiserPanel(side).forgetStartCounts();
    }
    buildingStrip_->showBuildings();
    showWaveButtons();
    refreshHints();
}

QString MainWindow::saveBattleTo(const QString& path) const {
    return QString::fromStdString(saveBattleFile(path.toStdString(), scenario_, history_.battles()));
}

QString MainWindow::loadBattleFrom(const QString& path) {
    if (searching()) {
        return loadRefusalWhileSearching();
    }
    // The file is read in full before anything in the window changes, so one that cannot be read
    // leaves the present battle and history untouched.
    const BattleFileResult battle = loadBattleFile(path.toStdString(), defaultSettings_);
    if (!battle.scenario) {
        // The same line the CLI and the web page give.
        return path + ": " + QString::fromStdString(battleFileProblem(battle.error));
    }
    loadScenario(*battle.scenario);
    // A file that kept its history brings it back; one without leaves this session's.
    if (!battle.history.empty()) {
        history_.replaceWith(battle.history);
        if (historyDialog_ != nullptr) {
            historyDialog_->showEntries();
        }
    }
    return {};
}

// For a modal opening the closing work follows as soon as openFor returns. With modal false it is
// not done here, so the hero picture and hints wait for a call to magicDialogClosed.
void MainWindow::openMagicDialog(Side side, bool modal) {
    if (searching()) {
        return;
    }
    state_.startMagicEditing();
    magicDialog().openFor(side, scenario_.army(side), modal);
    if (modal) {
        magicDialogClosed(side);
    }
}

void MainWindow::magicDialogClosed(Side side) {
    armyPanel(side).showHeroAfterMagicDialog();
    raise();
    refreshHints();
}

void MainWindow::enterExactMode(Side side, bool show) {
    if (searching()) {
        return;
    }
    // The state enters exact mode first, so that the dialog is prepared from the new values. The
    // hints are refreshed before the dialog opens and again after it closes, as the values entered
    // there reach state_ through closedWith without any redrawing.
    state_.enterExactMode(side);
    exactDialog().prepareFor(side);
    armyPanel(side).showArmy();
    refreshHints();
    if (show) {
        exactDialog().exec(); // what it changes joins the step of "точн."
        refreshHints();
    }
}

void MainWindow::onTerrainChanged(int index) {
    state_.setTerrain(index);
    refreshHints();
}

void MainWindow::recomputeCosts(Side side) {
    if (!quiet_) {
        costPanel(side).recompute();
    }
}

void MainWindow::runBattleCommand() {
    if (searching()) {
        return; // F9 in the middle of a run: the run's own battle comes at its end
    }
    quiet_ = false;
    for (Side side : {Side::Attacker, Side::Defender}) {
        optimiserPanel(side).showDeepStarts(); // F9 leaves the field it is pressed in
    }
    beginStep("расчет боя");
    BattleCourse course;
    state_.fightBattle(&course);
    // The course is stored before battleFought is emitted, since an open chart window reads
    // lastCourse_ in answer to that signal. The emission comes after endStep, when state, report
    // and wave buttons all describe the finished battle.
    lastCourse_ = course;
    showReportText(state_.reportText(), true);
    showWaveButtons();
    endStep();
    Q_EMIT battleFought();
}

BattleChartWindow& MainWindow::chartWindow() {
    if (chartWindow_ == nullptr) {
        chartWindow_ = new BattleChartWindow(this);
        ui::openCentredOn(chartWindow_, this);
        // A chart opened after a battle shows that battle at once; the connection below takes care
        // of later ones.
        chartWindow_->showCourse(lastCourse_);
        connect(this, &MainWindow::battleFought, chartWindow_, [this] { chartWindow_->showCourse(lastCourse_); });
    }
    return *chartWindow_;
}

WhatIfDialog& MainWindow::whatIfDialog() {
    if (whatIfDialog_ == nullptr) {
        whatIfDialog_ = new WhatIfDialog(scenario_, this);
        ui::openCentredOn(whatIfDialog_, this);
        connect(whatIfDialog_, &WhatIfDialog::cellChosen, this, &MainWindow::applyWhatIfCell);
        // Ctrl+Z right after a click on a cell takes the cell back from the map's own window.
        if (undoActions_ != nullptr) {
            whatIfDialog_->addActions({undoActions_->undoAction(), undoActions_->redoAction()});
        }
    }
    return *whatIfDialog_;
}

void MainWindow::applyWhatIfCell(qint64 x, qint64 y) {
    if (searching()) {
        return;
    }
    // The map was computed for the battle as it was then. If the battle has changed since, a cell
    // no longer describes what would happen, so it is refused before any step is opened.
    if (!whatIfDialog().mapFitsBattle()) {
        QMessageBox::warning(whatIfDialog_, whatIfDialog_->windowTitle(),
                             QStringLiteral("Бой изменился после расчёта карты: постройте её заново."));
        return;
    }
    beginStep(stepName(StepKind::WhatIf));
    // A problem leaves the window undrawn and no battle is fought, but endStep is still reached,
    // so the step does not stay open. The warning waits until after it.
    const std::string problem = state_.applySweepCell(whatIfDialog().map(), x, y);
    if (problem.empty()) {
        showWholeScenario();
        runBattleCommand();
    }
    endStep();
    if (!problem.empty()) {
        QMessageBox::warning(whatIfDialog_, whatIfDialog_->windowTitle(), QString::fromStdString(problem));
    }
}

void MainWindow::showWaveButtons() {
    ui::find<QWidget>(this, "SpeedButtonN")->setEnabled(state_.waves().previousEnabled());
    ui::find<QWidget>(this, "SpeedButtonV")->setEnabled(state_.waves().nextEnabled());
    ui::find<ui::SpeedButton>(this, "SpeedButton0")->setText(QString::number(state_.waves().waveNumber()));
}

void MainWindow::showTerrain() {
    // Showing the model's terrain is not a player's choice: no change handling.
    const QSignalBlocker blocker(ui::find<QComboBox>(this, "ComboBoxTerr"));
    ui::find<QComboBox>(this, "ComboBoxTerr")->setCurrentIndex(scenario_.terrain);
}

void MainWindow::showWave(const std::string& reportText) {
    showTerrain();
    for (Side side : {Side::Attacker, Side::Defender}) {
        armyPanel(side).showArmy();
        armyPanel(side).showHero();
        recomputeCosts(side);
        // The counts a run started from belong to the wave it ran on.
        optimiserPanel(side).forgetStartCounts();
    }
    showDefenderTowerValues();
    buildingStrip_->showBuildings();
    showWaveButtons();
    // The report goes in last, because redrawing the armies can refresh the hints, and that puts a
    // preamble in its place.
    showReportText(reportText, false);
}

// Prepares the battle once and uses it twice: the prepared input feeds the unit and building
// hints, and the preamble written along the way becomes the report. Calling this therefore
// replaces a battle report on show, so callers that want to keep one must put it back afterwards.
void MainWindow::refreshHints() {
    Report preamble;
    const BattleInput prepared = prepareBattle(scenario_, &preamble);
    const QChar separator = QLocale::system().decimalPoint().at(0);
    // The hints take the system's decimal sign as a single char. A comma passes through unchanged;
    // a sign outside Latin-1, such as the Arabic U+066B, converts to 0 and a point is used
    // instead.
    const UnitHints hints = buildUnitHints(scenario_, prepared, placesFor(scenario_.buildings),
                                           static_cast<char>(separator.toLatin1() == 0 ? '.' : separator.toLatin1()));
    for (Side side : {Side::Attacker, Side::Defender}) {
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            armyPanel(side).setSlotHint(slot, QString::fromStdString(hints.unitHint(side, slot)));
        }
    }
    for (int place = 1; place <= kBuildingPlaceCount; ++place) {
        buildingStrip_->setPlaceHint(place, QString::fromStdString(hints.places[static_cast<std::size_t>(place - 1)]));
    }
    showReportText(preamble.text(), false);
    takeInShown();
}

void MainWindow::showReportText(const std::string& text, bool focus) {
    state_.showReport(text);
    report_->setPlainText(memoText(text));
    if (focus) {
        report_->verticalScrollBar()->setValue(report_->verticalScrollBar()->maximum());
        report_->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::takeInShown() {
    // Neither the counts of a running search nor the redrawing of a restored state is a player's
    // change, so neither may become an undo step.
    if (quiet_ || restoring_) {
        return;
    }
    for (Side side : {Side::Attacker, Side::Defender}) {
        // The hero pictures are known to the panels, so they are handed to the state just before
        // it takes in the rest; otherwise a restored step would bring back an older picture.
        // endStep does the same.
        state_.showHeroPicture(side, armyPanel(side).heroPicture().toStdString());
    }
    state_.takeInShown();
    showUndoActions();
}

void MainWindow::beginStep(const char* name) { state_.beginStep(name); }

void MainWindow::endStep() {
    for (Side side : {Side::Attacker, Side::Defender}) {
        state_.showHeroPicture(side, armyPanel(side).heroPicture().toStdString());
    }
    state_.endStep();
    showUndoActions();
}

void MainWindow::showUndoActions() {
    // The actions are created partway through connectPanels, and a signal arriving earlier finds
    // no menu to update yet.
    if (undoActions_ != nullptr) {
        undoActions_->show(state_.history(), !searching());
    }
}

void MainWindow::undoStep() {
    // undo() answers false when it had nothing to take back, and the window is then not redrawn.
    // redoStep works the same way.
    if (!searching() && state_.undo()) {
        showState();
    }
}

void MainWindow::redoStep() {
    if (!searching() && state_.redo()) {
        showState();
    }
}

void MainWindow::showState() {
    restoring_ = true;
    // A copy is needed, because refreshHints below overwrites the state's report with a preamble.
    // The restored text is shown again after it, while restoring_ still keeps all of this out of
    // the history.
    const std::string reportText = state_.reportText();
    showTerrain();
    for (Side side : {Side::Attacker, Side::Defender}) {
        armyPanel(side).showArmy();
        armyPanel(side).showHeroPicture(QString::fromStdString(state_.heroPicture(side)));
        costPanel(side).showRuinsCover();
        costPanel(side).showUpkeepLevel();
        recomputeCosts(side);
        optimiserPanel(side).forgetStartCounts();
    }
    showDefenderTowerValues();
    buildingStrip_->showBuildings();
    if (parametersDialog_ != nullptr) {
        parametersDialog_->viewparam();
    }
    showWaveButtons();
    refreshHints();
    showReportText(reportText, false);
    restoring_ = false;
    // takeInShown was held back during the redraw and updated no menu, so the undo actions are
    // brought up to date here.
    showUndoActions();
}

void MainWindow::applySlotHoverRule() {
    findChild<NumericInput*>()->applySlotHoverRule(QCursor::pos());
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Costs and hints are worked out on the first showing only. Repeating this on a later one
    // would replace the battle report on show with a preamble.
    if (!hintsShown_) {
        hintsShown_ = true;
        recomputeCosts(Side::Attacker);
        recomputeCosts(Side::Defender);
        refreshHints();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A search or a map goes on only for the window: closed, the program ends now, not when
    // it is done.
    for (Side side : {Side::Attacker, Side::Defender}) {
        // Cancelling makes a running search return to runOptimiser, which would otherwise go on
        // after the window has closed. The call reaches idle panels too, without asking whether
        // they run.
        optimiserPanel(side).cancel();
    }
    if (whatIfDialog_ != nullptr && whatIfDialog_->computing()) {
        whatIfDialog_->close(); // which stops its map
    }
    QWidget::closeEvent(event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Escape stops a running search and goes no further. With no search running it falls through
    // to the default handling, as does Enter when there is no next count to move to.
    if (event->key() == Qt::Key_Escape) {
        for (Side side : {Side::Attacker, Side::Defender}) {
            if (optimiserPanel(side).running()) {
                optimiserPanel(side).cancel();
                return;
            }
        }
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (findChild<NumericInput*>()->moveToNextCount()) {
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

bool MainWindow::focusNextPrevChild(bool next) {
    // Tab moves round the counts of one army; anywhere else it moves nothing, but the retreat,
    // upkeep and starts fields show the values they took in, as when they are left.
    if (qobject_cast<QLineEdit*>(focusWidget()) != nullptr) {
        if (!findChild<NumericInput*>()->moveToNextCount()) {
            for (Side side : {Side::Attacker, Side::Defender}) {
                armyPanel(side).showRetreat();
                costPanel(side).showUpkeepLevel();
                optimiserPanel(side).showDeepStarts();
            }
        }
        // Returning true tells Qt that the focus has been dealt with, so it does not move on to
        // another control. The direction is not passed on, so Shift+Tab in a field acts as Tab
        // does.
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

} // namespace torvik
