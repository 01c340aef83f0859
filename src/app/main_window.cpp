#include "app/main_window.h"

#include "app/numeric_input.h"
#include "army/army_panel_rules.h"
#include "army/unit_hints.h"
#include "army/widgets/army_panel.h"
#include "army/widgets/cost_panel.h"
#include "engine/battle_command.h"
#include "engine/prepare_battle.h"
#include "fortifications/building_places.h"
#include "fortifications/widgets/building_dialog.h"
#include "fortifications/widgets/building_strip.h"
#include "ui/controls.h"
#include "ui/form_builder.h"
#include "ui/picture_box.h"

#include <QApplication>
#include <QComboBox>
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

const QStringList kTerrains = {"Священная земля", "Волшебные леса", "Проклятые леса", "Мертвая земля", "Горы",
                               "Пустыня", "Лес", "Степь", "Подземелье"};

QString reportText(const Report& report) {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(report.lines().size()));
    for (const std::string& line : report.lines()) {
        lines << QString::fromStdString(line);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

MainWindow::MainWindow(const ProgramFolder& folder, const ConfigValues& config, QWidget* parent)
    : QWidget(parent), defaultSettings_(config.defaults), folder_(folder) {
    scenario_.settings = config.defaults;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Калькулятор боя TORVIK v2.81"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(ui::arial(13));
    setFixedSize(918, 423);
    buildControls();
    attackerPanel_ = new ArmyPanel(this, Side::Attacker, scenario_.attacker, lastAttackLevel_, folder.pictures);
    defenderPanel_ = new ArmyPanel(this, Side::Defender, scenario_.defender, lastAttackLevel_, folder.pictures);
    attackerCost_ = new CostPanel(this, Side::Attacker, scenario_.attacker);
    defenderCost_ = new CostPanel(this, Side::Defender, scenario_.defender);
    buildingStrip_ = new BuildingStrip(this, scenario_, folder.pictures);
    buildingDialog_ = new BuildingDialog(this, scenario_.buildings, folder.pictures);
    connectPanels();
    qApp->installEventFilter(new NumericInput(*this));
}

void MainWindow::buildControls() {
    ui::build(this, {
        {Kind::Image, "ImageFon", {}, 0, 0, 918, 423},
        {Kind::Image, "Image1", {}, 200, 1, 300, 32},
        {Kind::Panel, "PanelTerr", {}, 4, 6, 192, 26},
        {Kind::Label, "LabelTerr", "PanelTerr", 2, 4, 56, 18, "Террайн"},
        {Kind::Combo, "ComboBoxTerr", "PanelTerr", 58, 1, 132, 23, kTerrains.join('|')},
        {Kind::SpeedButton, "SpeedButtonN", {}, 526, 8, 22, 22, "<"},
        {Kind::SpeedButton, "SpeedButton0", {}, 549, 8, 22, 22, "1"},
        {Kind::SpeedButton, "SpeedButtonV", {}, 572, 8, 22, 22, ">"},
        {Kind::Button, "Button2", {}, 848, 2, 66, 20, "Автор"},
        {Kind::Memo, "Memo1", {}, 598, 24, 316, 396},
        {Kind::Button, "Boy", {}, 505, 198, 88, 74, "Расчет\nбоя"},
    });
    ui::find<ui::PictureBox>(this, "ImageFon")->setPicture(QPixmap(QStringLiteral(":/png1")));
    ui::find<ui::PictureBox>(this, "ImageFon")->lower();
    ui::find<ui::PictureBox>(this, "Image1")->setPicture(QPixmap(QStringLiteral(":/title")));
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
}

ArmyPanel& MainWindow::armyPanel(Side side) const {
    return side == Side::Attacker ? *attackerPanel_ : *defenderPanel_;
}

CostPanel& MainWindow::costPanel(Side side) const {
    return side == Side::Attacker ? *attackerCost_ : *defenderCost_;
}

void MainWindow::connectPanels() {
    for (Side side : {Side::Attacker, Side::Defender}) {
        ArmyPanel& panel = armyPanel(side);
        connect(&panel, &ArmyPanel::countChanged, this, [this, side] {
            recomputeCosts(side);
            if (!quiet_) {
                refreshHints();
            }
        });
        connect(&panel, &ArmyPanel::countTyped, this, [this, side] { recomputeCosts(side); });
        connect(&panel, &ArmyPanel::levelsChanged, this, [this, side] {
            recomputeCosts(side);
            costPanel(side).showRuinsCover();
            refreshHints();
        });
        connect(&panel, &ArmyPanel::hintsOutdated, this, &MainWindow::refreshHints);
        connect(&panel, &ArmyPanel::slotPictureReleased, this, &MainWindow::applySlotHoverRule);
        connect(&panel, &ArmyPanel::heroClicked, this, [this, side] { Q_EMIT magicRequested(side); });
        connect(&costPanel(side), &CostPanel::upkeepLevelRefused, this,
                [this](const QString& message) { QMessageBox::warning(this, windowTitle(), message); });
    }
    connect(buildingStrip_, &BuildingStrip::buildingsChanged, this, &MainWindow::refreshHints);
    connect(buildingStrip_, &BuildingStrip::unitsChanged, this, [this] {
        leaveExactMode(scenario_.defender, lastAttackLevel_);
        defenderPanel_->showArmy();
    });
    connect(buildingStrip_, &BuildingStrip::addBuildingRequested, buildingDialog_, &BuildingDialog::openForChoosing);
    connect(buildingDialog_, &BuildingDialog::buildingAdded, this, [this](BuildingKind kind) {
        if (kind == BuildingKind::Tower) {
            leaveExactMode(scenario_.defender, lastAttackLevel_);
            defenderPanel_->showArmy();
        }
        buildingStrip_->showBuildings();
        refreshHints();
    });
    connect(ui::find<QComboBox>(this, "ComboBoxTerr"), &QComboBox::currentIndexChanged, this,
            &MainWindow::onTerrainChanged);
    connect(ui::find<QPushButton>(this, "Boy"), &QPushButton::clicked, this, &MainWindow::runBattleCommand);
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    f9->setContext(Qt::WindowShortcut);
    connect(f9, &QShortcut::activated, this, &MainWindow::runBattleCommand);
}

void MainWindow::loadScenario(const BattleScenario& scenario) {
    scenario_ = scenario;
    {
        const QSignalBlocker blocker(ui::find<QComboBox>(this, "ComboBoxTerr"));
        ui::find<QComboBox>(this, "ComboBoxTerr")->setCurrentIndex(scenario_.terrain);
    }
    for (Side side : {Side::Attacker, Side::Defender}) {
        armyPanel(side).showArmy();
        costPanel(side).showRuinsCover();
        recomputeCosts(side);
    }
    buildingStrip_->showBuildings();
    refreshHints();
}

void MainWindow::onTerrainChanged(int index) {
    scenario_.terrain = index;
    refreshHints();
}

void MainWindow::recomputeCosts(Side side) {
    if (!quiet_) {
        costPanel(side).recompute();
    }
}

void MainWindow::runBattleCommand() {
    quiet_ = false;
    Report report;
    fightBattle(scenario_, report);
    showReport(report, true);
    Q_EMIT battleFought();
}

void MainWindow::refreshHints() {
    Report preamble;
    const BattleInput prepared = prepareBattle(scenario_, &preamble);
    const QChar separator = QLocale::system().decimalPoint().at(0);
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
    showReport(preamble, false);
}

void MainWindow::showReport(const Report& report, bool focus) {
    report_->setPlainText(reportText(report));
    if (focus) {
        report_->verticalScrollBar()->setValue(report_->verticalScrollBar()->maximum());
        report_->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::applySlotHoverRule() {
    findChild<NumericInput*>()->applySlotHoverRule(QCursor::pos());
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!hintsShown_) {
        hintsShown_ = true;
        recomputeCosts(Side::Attacker);
        recomputeCosts(Side::Defender);
        refreshHints();
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (findChild<NumericInput*>()->moveToNextCount()) {
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

bool MainWindow::focusNextPrevChild(bool next) {
    // Tab moves round the counts of one army; anywhere else it does nothing at all.
    if (qobject_cast<QLineEdit*>(focusWidget()) != nullptr) {
        findChild<NumericInput*>()->moveToNextCount();
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

} // namespace torvik
