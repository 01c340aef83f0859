// Every text of the seven windows fits the room its control gives it, in the states that show
// the longest texts: the largest counts and most deep search starts, the side panels open, a "Руины" army, full building
// strips, both sides of the magic dialog, the building dialog's limits.

#include "app/about_dialog.h"
#include "army/widgets/exact_attack_dialog.h"
#include "calculator/dialogs/victory_threshold_dialog.h"
#include "calculator/victory_threshold.h"
#include "calculator/dialogs/what_if_dialog.h"
#include "calculator/widgets/battle_chart_window.h"
#include "calculator/widgets/outcome_map_view.h"
#include "calculator/widgets/history_dialog.h"
#include "fortifications/widgets/building_dialog.h"
#include "magic/dialogs/magic_dialog.h"
#include "magic/dialogs/parameters_dialog.h"
#include "text_fit_check.h"
#include "window_test_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

namespace torvik::test {

// Puts the calculator's windows into states chosen for long texts and fails when textMisfits finds
// a text that does not fit. Each test calls openWindow() first, because the dialogs are reached
// through window() or take it as their parent. The helpers then click, type and set values on that
// shared window, and expectAllFit measures the form it is given. Preparation has to come before
// measuring: controls that are not visible in the form are not measured, so a panel left shut or a
// message not yet raised would go unnoticed.
class TextFitTest : public WindowTest {
    Q_OBJECT

    void expectAllFit(QWidget* form) {
        // Each misfit is printed before the verdict, since the failure message carries just their
        // number. By default a failed QVERIFY2 returns from this helper alone, so a test that
        // measures several states goes on to the next one.
        const QStringList misfits = textMisfits(form);
        for (const QString& misfit : misfits) {
            qWarning("%s", qPrintable(misfit));
        }
        QVERIFY2(misfits.isEmpty(),
                 qPrintable(QStringLiteral("%1 texts do not fit").arg(misfits.size())));
    }
    void openSidePanels() {
        for (const char* strip : {"Label15", "Label19", "Label30", "Label33"}) {
            clickAt(control<QWidget>(QString::fromLatin1(strip)));
        }
    }
    // The largest counts an army takes, at level 3, so the cost fields show their largest sums.
    void fillArmies() {
        // Control names are built from the side, a fixed "1" and a slot. For side 2, sideArmy is
        // "21", which gives SpeedButton211, Edit211 to Edit218, CheckBoxOpt213 and EditStarts21.
        for (const char* side : {"1", "2"}) {
            const QString sideArmy = QLatin1String(side) + QStringLiteral("1");
            QTest::mouseClick(
                control<QWidget>(QStringLiteral("SpeedButton") + sideArmy + QStringLiteral("1")),
                Qt::RightButton);
            for (int slot = 1; slot <= 8; ++slot) {
                typeInto(QStringLiteral("Edit") + sideArmy + QString::number(slot),
                         QStringLiteral("9999999"));
            }
        }
        // setText needs no focus and raises textChanged but not textEdited, unlike the typed
        // counts above.
        control<QLineEdit>(QStringLiteral("EditOpt11"))->setText(QStringLiteral("9999999"));
        control<QLineEdit>(QStringLiteral("EditOpt21"))->setText(QStringLiteral("9999999"));
        // The most starts of a deep search, in a field "глубокий поиск" puts within reach.
        for (const char* side : {"1", "2"}) {
            const QString sideArmy = QLatin1String(side) + QStringLiteral("1");
            clickAt(control<QWidget>(QStringLiteral("CheckBoxOpt") + sideArmy + QStringLiteral("3")));
            typeInto(QStringLiteral("EditStarts") + sideArmy, QStringLiteral("1024"));
        }
    }
    void addBuildings(int kind, int level, int times) {
        BuildingDialog& dialog = window().buildingDialog();
        // The index is kind - 1, so callers must pass a kind from 1 to 3; kind 2 presses ImageZ2,
        // a tower. The level goes straight into the button's name: level 7 presses SpeedButton7.
        static const char* const pictures[] = {"ImageZ1", "ImageZ2", "ImageZ3"};
        // The dialog is still open when this helper returns, and the callers close it once they
        // have added all they need.
        dialog.openForChoosing();
        QTest::mouseClick(ui::findControl(&dialog, QString::fromLatin1(pictures[kind - 1])),
                          Qt::LeftButton);
        QTest::mouseClick(ui::findControl(&dialog, QStringLiteral("SpeedButton%1").arg(level)),
                          Qt::LeftButton);
        // Kind and level are pressed once, before the loop, so every click here relies on the
        // dialog keeping that choice.
        for (int i = 0; i < times; ++i) {
            ui::find<QPushButton>(&dialog, QStringLiteral("Button1"))->click();
        }
    }

  private Q_SLOTS:
    // QtTest runs the private slots as tests, and a slot with the same name plus _data supplies
    // the rows of its test. The helpers above are ordinary methods, so they are not run by
    // themselves.
    void theMainWindowsTextsFitWithTheLargestCounts() {
        openWindow();
        openSidePanels();
        fillArmies();
        // setEditText changes the text of an editable combo box only; on any other it does
        // nothing.
        control<QComboBox>(QStringLiteral("ComboBoxS21"))->setEditText(QStringLiteral("255"));
        expectAllFit(&window());
    }

    void theMainWindowsTextsFitWithMonstersBuildingsAndWaves() {
        openWindow();
        openSidePanels();
        // Indexes count from zero, so both sides get the fifth entry of their faction box.
        for (const char* faction : {"ComboBox11", "ComboBox21"}) {
            control<QComboBox>(QString::fromLatin1(faction))->setCurrentIndex(4);
        }
        // Kind 1 is added 43 times at level 1 and once at each of levels 2 to 7, which makes 49.
        // One building each of kinds 2 and 3 bring the total to 51, the same total as the fullest
        // row of the building dialog's test.
        for (int level = 1; level <= 7; ++level) {
            addBuildings(1, level, level == 1 ? 43 : 1);
        }
        addBuildings(2, 7, 1);
        addBuildings(3, 7, 1);
        window().buildingDialog().close();
        typeInto(QStringLiteral("Edit111"), QStringLiteral("9999999"));
        // Each round fights and then presses SpeedButtonV, so the window is measured after the
        // tenth press, not straight after a fight.
        for (int wave = 1; wave <= 10; ++wave) {
            fight();
            clickAt(control<QWidget>(QStringLiteral("SpeedButtonV")));
        }
        expectAllFit(&window());
    }

    void theMagicDialogsTextsFitOnBothSides_data() {
        // The numbers are cast to Side in the test, so they must stay equal to that enum's values.
        QTest::addColumn<int>("side");
        QTest::newRow("attacker") << 1;
        QTest::newRow("defender") << 2;
    }
    void theMagicDialogsTextsFitOnBothSides() {
        QFETCH(int, side);
        openWindow();
        window().openMagicDialog(static_cast<Side>(side), false);
        MagicDialog& dialog = window().magicDialog();
        for (const char* siege : {"EditUkr", "EditMag", "EditOb"}) {
            ui::find<QLineEdit>(&dialog, QString::fromLatin1(siege))
                ->setText(QStringLiteral("9999"));
        }
        ui::find<QLineEdit>(&dialog, QStringLiteral("Editar"))->setText(QStringLiteral("99999"));
        // A full list of the longest lines.
        ui::find<QComboBox>(&dialog, QStringLiteral("ComboBoxTerr"))->setCurrentIndex(3);
        // addMagic takes no arguments, so the choices and the amount have to be in the dialog's
        // fields before the loop below.
        ui::find<QComboBox>(&dialog, QStringLiteral("ComboBoxKto"))->setCurrentIndex(4);
        // 2147483647 is the largest signed 32-bit number, ten digits long.
        ui::find<QLineEdit>(&dialog, QStringLiteral("EditSkolko"))->setText(QStringLiteral("2147483647"));
        for (int line = 0; line < 12; ++line) {
            // Each addition is checked, because a refused one would leave a shorter list to
            // measure than the twelve lines intended.
            QVERIFY(dialog.addMagic());
        }
        // The field itself scrolls a ten-digit amount; what it shows is a usual one.
        ui::find<QLineEdit>(&dialog, QStringLiteral("EditSkolko"))->setText(QStringLiteral("250"));
        expectAllFit(&dialog);
        dialog.done(0);
    }

    void theBuildingDialogsTextsFitAtEveryLimit_data() {
        QTest::addColumn<int>("towers");
        QTest::addColumn<int>("fortifications");
        QTest::newRow("nothing built") << 0 << 0;
        QTest::newRow("two towers") << 2 << 0;
        // 2 + 49 = 51.
        QTest::newRow("51 buildings") << 2 << 49;
    }
    void theBuildingDialogsTextsFitAtEveryLimit() {
        QFETCH(int, towers);
        QFETCH(int, fortifications);
        openWindow();
        // Kind 2 is the towers and kind 1 the fortifications. A zero has to skip the call: even
        // with no additions, addBuildings opens the dialog and presses a picture and a level, and
        // the "nothing built" row would no longer measure an untouched dialog.
        if (towers > 0) {
            addBuildings(2, 1, towers);
        }
        if (fortifications > 0) {
            addBuildings(1, 1, fortifications);
        }
        // Opened again even when addBuildings has left it open, so each row measures the dialog as
        // it stands on opening.
        window().buildingDialog().openForChoosing();
        expectAllFit(&window().buildingDialog());
        window().buildingDialog().close();
    }

    void theExactValuesDialogsTextsFit() {
        openWindow();
        window().enterExactMode(Side::Defender, false);
        ExactAttackDialog& dialog = window().exactDialog();
        dialog.show();
        // field() counts from 1, and number 10 is the tower's field, used again below.
        for (int number = 1; number <= 10; ++number) {
            dialog.field(number)->setText(QStringLiteral("9999999"));
        }
        expectAllFit(&dialog);
        // The longest refusal, said under the fields: a refused text of a whole field's length
        // for the tower, whose value in force is the longest.
        dialog.anyMousePress(QPoint(-1000, -1000)); // a press away from every field takes them in
        // Seven characters, as many as in "9999999"; the comma, the dot and the letter together
        // keep it from being a number.
        dialog.field(10)->setText(QStringLiteral("99,9.9x"));
        // These two checks prove that the refusal is on screen and quotes the value in force. Were
        // the label hidden, the measurement after them would pass without having looked at it.
        QVERIFY(ui::find<QLabel>(&dialog, QStringLiteral("LabelRefusal"))->text().contains(QStringLiteral("9999999")));
        QVERIFY(ui::find<QWidget>(&dialog, QStringLiteral("LabelRefusal"))->isVisibleTo(&dialog));
        expectAllFit(&dialog);
        dialog.done(0);
    }

    void theParametersDialogsTextsFit() {
        openWindow();
        ParametersDialog& dialog = window().parametersDialog();
        dialog.viewparam();
        dialog.show();
        expectAllFit(&dialog);
        dialog.close();
    }

    void theVictoryThresholdDialogsTextsFitWithTheLongestAnswers() {
        openWindow();
        VictoryThreshold threshold;
        threshold.side = Side::Defender;
        // The statuses repeat every three slots: k = 0 is Found, 1 Unreachable, 2 Unconfirmed, 3
        // Found again. Slot k = 2 also holds no troops, so the line of an empty slot is measured
        // among the full ones.
        for (std::size_t k = 0; k < kSlotCount; ++k) {
            SlotThreshold& slot = threshold.slots[k];
            slot.count = 9999999;
            slot.holdsTroops = k != 2;
            slot.answer = {k % 3 == 0 ? ThresholdStatus::Found
                                      : (k % 3 == 1 ? ThresholdStatus::Unreachable
                                                    : ThresholdStatus::Unconfirmed),
                           9999999, -99999999999.0, 99999999999.0};
        }
        threshold.percent = {ThresholdStatus::Found, 1000, 999999999999.0, 999999999999.0};
        VictoryThresholdDialog dialog(threshold, &window());
        // This dialog is never shown, so its layout is made to place the controls now; without
        // that they would not have the sizes to measure against.
        dialog.layout()->activate();
        expectAllFit(&dialog);
    }

    // What the dialog shows after its computation, for both sides of a real battle.
    void theVictoryThresholdDialogsTextsFitAfterItsComputation_data() {
        QTest::addColumn<int>("side");
        QTest::newRow("attacker") << 1;
        QTest::newRow("defender") << 2;
    }
    void theVictoryThresholdDialogsTextsFitAfterItsComputation() {
        QFETCH(int, side);
        openWindow();
        QCOMPARE(window().loadBattleFrom(QStringLiteral(TORVIK_EXAMPLES_DIR "/minimal.json")), QString());
        VictoryThresholdDialog dialog(findVictoryThreshold(window().scenario(), static_cast<Side>(side)), &window());
        dialog.show();
        // Here the window is really shown, and the wait lets the window system put it on screen
        // before its controls are measured.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        expectAllFit(&dialog);
        dialog.close();
    }

    void theChartWindowsTextsFitInEveryView() {
        openWindow();
        fight();
        BattleChartWindow& chart = window().chartWindow();
        chart.show();
        auto* views = ui::find<QComboBox>(&chart, QStringLiteral("ComboBoxChartView"));
        // The loop takes its end from the box, so a view added to the chart later is measured too.
        for (int view = 0; view < views->count(); ++view) {
            views->setCurrentIndex(view);
            expectAllFit(&chart);
        }
        chart.close();
    }

    // "Что если…" before its map and after it, the figures of a cell of the largest armies
    // shown under the pointer.
    void theWhatIfWindowsTextsFitWithACellOfTheLargestArmiesShown() {
        openWindow();
        fillArmies();
        WhatIfDialog& dialog = window().whatIfDialog();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        expectAllFit(&dialog);
        auto* input = ui::find<QComboBox>(&dialog, QStringLiteral("ComboBoxWhatIfInputX"));
        // findText looks for the whole item text and returns -1 when there is none, which would
        // leave the box without a choice. This string must therefore change together with the
        // item's.
        input->setCurrentIndex(input->findText(QStringLiteral("Атакующий: маг, количество")));
        // From 9999990 to 9999999 in steps of 1 makes ten cells, the number awaited below.
        ui::find<QSpinBox>(&dialog, QStringLiteral("SpinBoxWhatIfFromX"))->setValue(9999990);
        ui::find<QSpinBox>(&dialog, QStringLiteral("SpinBoxWhatIfToX"))->setValue(9999999);
        ui::find<QSpinBox>(&dialog, QStringLiteral("SpinBoxWhatIfStepX"))->setValue(1);
        clickAt(ui::find<QPushButton>(&dialog, QStringLiteral("ButtonWhatIfCompute")));
        // Both conditions are needed: computing() may be false before the work has begun, while
        // ten cells show that the map has arrived.
        QTRY_VERIFY(!dialog.computing() && dialog.map().cellCount() == 10);
        OutcomeMapView& view = dialog.mapView();
        // Cells count from zero, so cell 9 is the last one and stands for 9999990 + 9 = 9999999.
        // The mouse event goes to the dialog's window, hence the change from the view's
        // coordinates to the dialog's.
        QTest::mouseMove(dialog.windowHandle(), view.mapTo(&dialog, view.cellCentre(9, 0)));
        QVERIFY(ui::find<QLabel>(&dialog, QStringLiteral("LabelWhatIfCell"))->text().contains(QStringLiteral("9999999")));
        expectAllFit(&dialog);
        dialog.close();
    }

    // The history with the widest figures (the largest armies): with none chosen, one battle's
    // report, and two battles compared.
    void theHistoryWindowsTextsFitWithTwoBattlesCompared() {
        openWindow();
        fillArmies();
        for (int battle = 1; battle <= 2; ++battle) {
            fight();
            // After the first fight this lowers slot 8 of side 2 from 9999999 to 1, so the second
            // battle is a different one. Typed again after the second fight, it alters neither
            // battle.
            typeInto(QStringLiteral("Edit218"), QStringLiteral("1"));
        }
        window().openHistory();
        HistoryDialog& history = window().historyDialog();
        auto* list = ui::find<QTreeWidget>(&history, QStringLiteral("ListHistory"));
        expectAllFit(&history);
        list->topLevelItem(0)->setSelected(true);
        expectAllFit(&history);
        list->topLevelItem(1)->setSelected(true);
        expectAllFit(&history);
        // With the choice cleared the window is back at "none chosen", but reached from the
        // comparison, so anything that view leaves behind is measured as well.
        list->topLevelItem(0)->setSelected(false);
        list->topLevelItem(1)->setSelected(false);
        expectAllFit(&history);
        history.close();
    }

    void theAboutBoxsTextsFit() {
        openWindow();
        AboutDialog about(QStringLiteral("/home/player/.config/torvik-calc/Config.ini"),
                          QStringLiteral("/home/player/.cache/torvik-calc"), &window());
        about.layout()->activate(); // the box lays itself out as it would when shown
        expectAllFit(&about);
    }
};

} // namespace torvik::test

// Q_OBJECT stands in a source file here, so the moc output has to be included after the class for
// the test to link.
TORVIK_WINDOW_TEST_MAIN(torvik::test::TextFitTest)
#include "text_fit_test.moc"
