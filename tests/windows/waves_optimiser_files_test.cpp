// Waves, the optimiser panels and battle files, driven through the main window.

#include "army/widgets/army_panel.h"
#include "army/widgets/exact_attack_dialog.h"
#include "battle_file/battle_file.h"
#include "calculator/widgets/history_dialog.h"
#include "fortifications/widgets/building_dialog.h"
#include "optimiser/optimiser.h"
#include "optimiser/progress_text.h"
#include "optimiser/widgets/optimiser_panel.h"
#include "window_test_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace torvik::test {

// Clicks, types and calls its way through the main window, then checks fields, buttons and report
// lines against values noted beforehand or worked out by the core's `optimise`. A field name ends
// in the side, a digit and the slot, so "Edit112" is the attacker's `counts[1]` and "Edit212" the
// defender's. Tests that interfere with a running search hook `OptimiserPanel::progress`: the
// handler runs inside the search call, acts on the first report, and its notes are read once that
// call has returned. Where a message box is expected, `expectModalDialog()` comes before the
// action that opens it and `lastModalText()` after.
class WavesOptimiserFilesTest : public WindowTest {
    Q_OBJECT

    void press(const char* name) { QTest::mouseClick(control<QWidget>(QString::fromLatin1(name)), Qt::LeftButton); }
    // Reads what the field shows, not the scenario behind it, so numbers are compared as text. A
    // field that was not refreshed after the scenario changed would fail here even with a correct
    // scenario.
    QString count(const char* name) { return control<QLineEdit>(QString::fromLatin1(name))->text(); }

private Q_SLOTS:
    // Walks from wave 1 to wave 2, back again, and then starts over. "SpeedButtonV" goes forward
    // and "SpeedButtonN" back, and at each stop the test checks which of the two is open.
    void afterABattleTheNextWaveStartsFromTheSurvivors() {
        openWindow();
        typeInto(QStringLiteral("Edit115"), QStringLiteral("60"));
        typeInto(QStringLiteral("Edit212"), QStringLiteral("100"));
        fight();
        // Kept as the reference: going back to wave 1 later has to bring up these very lines
        // without another fight.
        const QStringList firstReport = reportLines();
        QVERIFY(control<QWidget>(QStringLiteral("SpeedButtonV"))->isEnabled());
        QVERIFY(!control<QWidget>(QStringLiteral("SpeedButtonN"))->isEnabled());
        press("SpeedButtonV");
        QCOMPARE(control<ui::SpeedButton>(QStringLiteral("SpeedButton0"))->text(), QStringLiteral("2"));
        // The defender is `sides[1]` and slot 2 is `counts[1]`, so the field must agree with the
        // record of wave 2. The check after it shows that losses were taken off the 100 that began
        // wave 1.
        QCOMPARE(count("Edit212"), QString::number(window().waves().record(2).sides[1].counts[1]));
        QVERIFY(count("Edit212").toInt() < 100);
        // A wave not fought yet shows one empty line, so the expected list holds one empty string
        // and is not itself empty.
        QCOMPARE(reportLines(), QStringList{QString()});
        QVERIFY(control<QWidget>(QStringLiteral("SpeedButtonN"))->isEnabled());
        QVERIFY(!control<QWidget>(QStringLiteral("SpeedButtonV"))->isEnabled());
        press("SpeedButtonN");
        // Wave 1 returns with the counts it was fought with, 100, and not with the survivors who
        // went on to wave 2.
        QCOMPARE(count("Edit212"), QStringLiteral("100"));
        QCOMPARE(reportLines(), firstReport);
        // Starts over at wave 1. Forward opens only once a battle has been fought, so its being
        // off shows that the earlier battle no longer counts.
        press("SpeedButton0");
        QCOMPARE(control<ui::SpeedButton>(QStringLiteral("SpeedButton0"))->text(), QStringLiteral("1"));
        QVERIFY(!control<QWidget>(QStringLiteral("SpeedButtonV"))->isEnabled());
    }

    // Runs the same search twice, once straight through the core and once through the window, and
    // wants the same army in all eight slots.
    void theWindowsOptimiserFindsWhatTheCoreFinds() {
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("400"));
        typeInto(QStringLiteral("Edit115"), QStringLiteral("90"));
        typeInto(QStringLiteral("Edit117"), QStringLiteral("300"));
        typeInto(QStringLiteral("Edit213"), QStringLiteral("150"));
        typeInto(QStringLiteral("Edit215"), QStringLiteral("40"));
        // Taken before the run, because the run writes its answer into the window and the core has
        // to search from the same starting army.
        const BattleScenario before = window().scenario();
        OptimiserOptions options;
        // The panel's step field is left alone in this test, so the two results agree only while
        // the window's initial step leads to the same search as 100.
        options.search.step = 100;
        const OptimiserResult expected = optimise(before, options);

        control<QWidget>(QStringLiteral("PanelOpt113"))->setVisible(true);
        window().runOptimiser(Side::Attacker);
        for (int slot = 1; slot <= 8; ++slot) {
            // Slots are numbered from 1 in field names and from 0 in arrays: slot 2 reads
            // "Edit112" and compares it with `expected.counts[1]`.
            QCOMPARE(count(qPrintable(QStringLiteral("Edit11%1").arg(slot))),
                     QString::number(expected.counts[static_cast<std::size_t>(slot - 1)]));
        }
        // A finished run also fights the army it found, so the report starts as a battle's report
        // and wave 1 counts as fought.
        QCOMPARE(reportLines().first(), QStringLiteral("Расчет боя"));
        QVERIFY(window().waves().fought(1));
        QVERIFY(control<QWidget>(QStringLiteral("SpeedButtonOpt112"))->isEnabled());

        press("SpeedButtonOpt112"); // "<": the counts it started from
        QCOMPARE(count("Edit112"), QStringLiteral("400"));
        // The button swaps between two sets of counts and its text names the way it will go next.
        // After the first press the start counts are on show and it reads ">"; the second press
        // brings the optimised ones back.
        QCOMPARE(control<ui::SpeedButton>(QStringLiteral("SpeedButtonOpt112"))->text(), QStringLiteral(">"));
        press("SpeedButtonOpt112");
        QCOMPARE(count("Edit112"), QString::number(expected.counts[1]));
        press("SpeedButtonOpt113"); // "0": forget them
        QVERIFY(!control<QWidget>(QStringLiteral("SpeedButtonOpt112"))->isEnabled());
        QVERIFY(!control<QWidget>(QStringLiteral("SpeedButtonOpt113"))->isEnabled());
    }

    // Covers a run whose answer scores below an army met on the way. The answer still goes into
    // the fields; the better army is only named in the last line of the report.
    void aBetterArmyTheSearchJudgedIsNamedUnderTheOptimisedBattle() {
        // At step 100 the search prunes the attacker's riders and ends worse than an army it
        // judged before.
        const QString path = folder_.filePath(QStringLiteral("pruned.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"terrain": 6,
            "attacker": {"faction": 1, "counts": [5000, 0, 0, 0, 40, 0, 0, 0], "levels": [3, 1, 1, 1, 1, 1, 1, 1], "retreat": 90},
            "defender": {"faction": 3, "counts": [6000, 0, 0, 0, 30, 0, 0, 0], "levels": [3, 1, 1, 1, 2, 1, 1, 1], "retreat": 90,
                         "magic": [{"terrain": 0, "target": 1, "unitClass": 0, "stat": 2, "negative": 0, "amount": 20, "absolute": 1}]}})");
        // Closed before the window reads the path, since written bytes may still sit in the file's
        // buffer until then.
        file.close();
        openWindow();
        // Loading and saving return the problem as text, so an empty string means that it worked.
        QCOMPARE(window().loadBattleFrom(path), QString());
        OptimiserOptions options;
        options.search.step = 100;
        const OptimiserResult expected = optimise(window().scenario(), options);
        // Makes sure this battle still shows the case. If the core's search changed and its answer
        // became the best army seen, the closing line would have nothing to name.
        QVERIFY(expected.bestSeenBeatsAnswer);

        // Set to the same 100 as `options.search.step`, so that the window's run prunes and judges
        // the same armies as the direct one.
        window().optimiserPanel(Side::Attacker).stepField()->setText(QStringLiteral("100"));
        window().runOptimiser(Side::Attacker);
        // Only slots 1 and 5 hold troops in this file, 5000 and 40, so these two fields are the
        // ones the search can tell apart.
        QCOMPARE(count("Edit111"), QString::number(expected.counts[0]));
        QCOMPARE(count("Edit115"), QString::number(expected.counts[4]));
        QCOMPARE(reportLines().first(), QStringLiteral("Расчет боя"));
        // Built from the core's counts and score, so the window has to pass on both, and put them
        // after the whole battle report.
        QCOMPARE(reportLines().last(),
                 QString::fromStdString(bestSeenLine(expected.bestSeenCounts, expected.bestSeenScore)));
    }

    void anOptimiserStepThatCannotEndIsRefusedAndChangesNothing() {
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("400"));
        window().optimiserPanel(Side::Attacker).stepField()->setText(QStringLiteral("100000"));
        // Has to stand before the run, because the message box opens inside `runOptimiser`.
        expectModalDialog();
        window().runOptimiser(Side::Attacker);
        QVERIFY(lastModalText().contains(QStringLiteral("10000")));
        // A refused run must leave no trace: the typed count stays, the battle button is usable
        // and wave 1 is still unfought.
        QCOMPARE(count("Edit112"), QStringLiteral("400"));
        QVERIFY(control<QWidget>(QStringLiteral("Boy"))->isEnabled());
        QVERIFY(!window().waves().fought(1));
    }

    // Each row is one way to cancel; everything else in the test is shared, so both must restore
    // the window alike.
    void cancellingALongRunLeavesTheWindowAsItWas_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("the run's own button") << false;
    }
    void cancellingALongRunLeavesTheWindowAsItWas() {
        QFETCH(bool, byEscape);
        openWindow();
        // A search of millions of battles: it cannot end before the first progress report.
        QCOMPARE(window().loadBattleFrom(QStringLiteral(TORVIK_LONG_OPTIMISATION)), QString());
        // The panel is opened, the step set and the check box clicked before any state is noted.
        // Otherwise these changes would show up as differences made by the run.
        press("Label30");
        window().optimiserPanel(Side::Attacker).stepField()->setText(QStringLiteral("1"));
        press("CheckBoxOpt111");
        // Lists each child widget, at any depth, as its name followed by " on" or " off". Two
        // lists are equal only if the same widgets come in the same order with the same states, so
        // one left disabled by the run is found without being named in the test.
        const auto enabledStates = [this] {
            QStringList states;
            for (const QWidget* child : window().findChildren<QWidget*>()) {
                states << child->objectName() + (child->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
            }
            return states;
        };
        const QStringList statesBefore = enabledStates();
        const BattleScenario scenarioBefore = window().scenario();
        const QStringList reportBefore = reportLines();

        int reports = 0;
        QStringList statesDuringRun;
        // Later reports are counted but not acted on. That is what makes the check for exactly one
        // report meaningful: a second one would mean the search went on after the cancel.
        connect(&window().optimiserPanel(Side::Attacker), &OptimiserPanel::progress, this, [&] {
            if (++reports > 1) {
                return;
            }
            // Noted before the cancel is sent, while the controls are still locked for the run.
            statesDuringRun = enabledStates();
            QVERIFY(reportLines().first().startsWith(QStringLiteral("Оптимизация")));
            if (byEscape) {
                QTest::keyClick(&window(), Qt::Key_Escape);
            } else {
                // The same button starts a search when the window is idle and cancels it while one
                // is running.
                press("SpeedButtonOpt111");
            }
        });
        // Returns only when the search has ended, so the variables the handler holds by reference
        // are filled in and can be read right below.
        window().runOptimiser(Side::Attacker);

        QCOMPARE(reports, 1);
        // While the search runs, fighting and changing the options are locked, but the run's own
        // button has to stay on or there would be nothing to click to stop it.
        QVERIFY(statesDuringRun.contains(QStringLiteral("Boy off")));
        QVERIFY(statesDuringRun.contains(QStringLiteral("CheckBoxOpt111 off")));
        QVERIFY(statesDuringRun.contains(QStringLiteral("SpeedButtonOpt111 on")));
        QCOMPARE(enabledStates(), statesBefore);
        QVERIFY(window().scenario() == scenarioBefore);
        QCOMPARE(reportLines(), reportBefore);
        // The text is checked apart from the enabled states, which do not include it: the button
        // must offer to start a search again, not to cancel one.
        QCOMPARE(control<ui::SpeedButton>(QStringLiteral("SpeedButtonOpt111"))->text(), QStringLiteral("оптимизировать"));
        QVERIFY(!window().waves().fought(1));
    }

    void closingTheWindowWhileARunGoesOnEndsTheRun() {
        openWindow();
        QCOMPARE(window().loadBattleFrom(QStringLiteral(TORVIK_LONG_OPTIMISATION)), QString());
        press("Label30");
        window().optimiserPanel(Side::Attacker).stepField()->setText(QStringLiteral("1"));
        int reports = 0;
        // The close is sent from inside the search, on its first report, so the window goes away
        // while the search is still on the call stack.
        connect(&window().optimiserPanel(Side::Attacker), &OptimiserPanel::progress, this, [&] {
            if (++reports == 1) {
                window().close(); // the window's close box
            }
        });
        // The click does not return until the search has ended, and so the count of reports below
        // is final.
        press("SpeedButtonOpt111");
        // The search of millions of battles stops with the window, not minutes later behind it.
        QCOMPARE(reports, 1);
        QVERIFY(!window().isVisible());
        QVERIFY(!window().searching());
    }

    // The history can be opened during a search, but restoring from it would replace the army
    // being searched. The test goes all the way to the restore button and expects a message there.
    void aBattlePutBackFromTheHistoryWhileARunGoesOnIsRefusedAndSaysWhy() {
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("500"));
        fight(); // a battle in the history
        QCOMPARE(window().loadBattleFrom(QStringLiteral(TORVIK_LONG_OPTIMISATION)), QString());
        press("Label30");
        window().optimiserPanel(Side::Attacker).stepField()->setText(QStringLiteral("1"));
        // Taken after the load, so it holds the long battle. The one in the history has 500 in the
        // attacker's slot 2, and a restore that got through would show as a difference.
        const BattleScenario scenarioBefore = window().scenario();
        int reports = 0;
        bool restoreOffered = false;
        // Set before the search starts, because the refusal appears in the middle of it, from
        // within the progress handler.
        expectModalDialog();
        connect(&window().optimiserPanel(Side::Attacker), &OptimiserPanel::progress, this, [&] {
            if (++reports > 1) {
                return;
            }
            // F11 opens the history even now: looking is no change.
            QTest::keyClick(&window(), Qt::Key_F11);
            // Looked up only after the key press has opened the history, and as a child of the
            // main window.
            auto* history = window().findChild<HistoryDialog*>();
            auto* list = ui::find<QTreeWidget>(history, QStringLiteral("ListHistory"));
            // `visualItemRect` gives its rectangle in viewport coordinates, so the click goes to
            // the viewport and not to the tree widget around it.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
            auto* restore = ui::find<QPushButton>(history, QStringLiteral("ButtonRestore"));
            // The button stays enabled during the search, so that the player gets a reason on
            // pressing it and not just a grey button. It is only noted here and checked after the
            // run.
            restoreOffered = restore->isEnabled();
            clickAt(restore);
            // Comes last: the refusal has to happen while the search is on, and without the cancel
            // the search would run on through its millions of battles.
            press("SpeedButtonOpt111"); // "отмена"
        });
        press("SpeedButtonOpt111");
        QVERIFY(restoreOffered);
        QVERIFY2(lastModalText().startsWith(QStringLiteral("Идёт оптимизация")), qPrintable(lastModalText()));
        QVERIFY(window().scenario() == scenarioBefore);
    }

    // The flag decides whether wave 1 is fought before the run and is also the expected value of
    // `fought(1)` after it.
    void noCommandChangesTheBattleTheWavesOrTheReportWhileARunGoesOn_data() {
        QTest::addColumn<bool>("foughtBefore");
        QTest::newRow("nothing fought yet") << false;
        QTest::newRow("a battle on show") << true;
    }
    void noCommandChangesTheBattleTheWavesOrTheReportWhileARunGoesOn() {
        QFETCH(bool, foughtBefore);
        openWindow();
        QCOMPARE(window().loadBattleFrom(QStringLiteral(TORVIK_LONG_OPTIMISATION)), QString());
        // With a battle on show there is more to lose: a report, a fought wave and an open way to
        // the next one, each of which must survive the run.
        if (foughtBefore) {
            fight();
        }
        press("Label30");
        window().optimiserPanel(Side::Attacker).stepField()->setText(QStringLiteral("1"));
        const BattleScenario scenarioBefore = window().scenario();
        const QStringList reportBefore = reportLines();
        const int waveBefore = window().waves().waveNumber();
        // Wave 2 starts from whoever survives wave 1, so its record would give away a battle
        // fought in secret even if the report looked the same.
        const WaveRecord secondWaveBefore = window().waves().record(2);
        const bool nextBefore = control<QWidget>(QStringLiteral("SpeedButtonV"))->isEnabled();
        const QString otherBattle = folder_.filePath(QStringLiteral("other.json"));
        QFile file(otherBattle);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Has all eight counts, unlike the short array refused in
        // `aRefusedBattleFileChangesNothingAndSaysWhy`, so the load is not turned down for that
        // reason.
        file.write(R"({"terrain": 5, "attacker": {"counts": [1, 1, 1, 1, 1, 1, 1, 1]}})");
        file.close();

        int reports = 0;
        QString loadRefusal;
        connect(&window().optimiserPanel(Side::Attacker), &OptimiserPanel::progress, this, [&] {
            if (++reports > 1) {
                return;
            }
            // The same key is sent to the window and to "Memo1", as a key press is delivered to
            // one widget at a time and must be held back from either place.
            QTest::keyClick(&window(), Qt::Key_F9);
            QTest::keyClick(control<QWidget>(QStringLiteral("Memo1")), Qt::Key_F9);
            // The text is kept for the end of the test, where an empty one would mean that the
            // other battle had been loaded during the search.
            loadRefusal = window().loadBattleFrom(otherBattle);
            press("SpeedButtonOpt111"); // "отмена"
        });
        window().runOptimiser(Side::Attacker);

        QCOMPARE(reports, 1);
        // Checked against the flag and not against a fixed value: a cancelled run must neither
        // mark an unfought wave as fought nor clear one that was.
        QCOMPARE(window().waves().fought(1), foughtBefore);
        QVERIFY(!window().waves().fought(2));
        QCOMPARE(control<QWidget>(QStringLiteral("SpeedButtonV"))->isEnabled(), nextBefore);
        QCOMPARE(window().waves().waveNumber(), waveBefore);
        QVERIFY(window().waves().record(2) == secondWaveBefore);
        QCOMPARE(reportLines(), reportBefore);
        QVERIFY(window().scenario() == scenarioBefore);
        QVERIFY(!loadRefusal.isEmpty());
    }

    // Two waves share the exact mode but not their buildings. Going back to the wave without any
    // must also take the tower's attack value out of the exact values.
    void aWaveLoadedInExactModeTakesTheTowerValuesOfItsOwnBuildings() {
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("300"));
        typeInto(QStringLiteral("Edit212"), QStringLiteral("200"));
        window().enterExactMode(Side::Defender, false);
        // Closes the dialog with result 0. The exact mode stays on all the same, as the check of
        // `attackLevel` on wave 1 shows further down.
        window().exactDialog().done(0);
        fight(); // wave 1, without buildings
        press("SpeedButtonV");
        // The buildings are opened only after the step to wave 2, so that wave 1 keeps a total of
        // 0.
        press("ImageZ0");
        BuildingDialog& buildings = window().buildingDialog();
        QTest::mouseClick(ui::findControl(&buildings, QStringLiteral("ImageZ2")), Qt::LeftButton);
        QTest::mouseClick(ui::findControl(&buildings, QStringLiteral("SpeedButton3")), Qt::LeftButton);
        ui::find<QPushButton>(&buildings, QStringLiteral("Button1"))->click();
        buildings.close();
        // Entered a second time now that the tower stands, so that index 8 of the exact values has
        // something to take over.
        window().enterExactMode(Side::Defender, false);
        window().exactDialog().done(0);
        // Without a value above 0 on wave 2, finding 0 on wave 1 later would prove nothing.
        QVERIFY(window().scenario().defender.exactAttack[8] > 0);
        fight(); // wave 2, with an ordinary tower

        press("SpeedButtonN");
        QCOMPARE(window().scenario().buildings.total(), 0);
        QCOMPARE(window().scenario().defender.attackLevel, AttackLevel::Exact);
        QCOMPARE(window().scenario().defender.exactAttack[8], 0.0);
        // Fields count from 1 and `exactAttack` from 0, so field 9 shows index 8. The dialog must
        // follow the wave along with the scenario.
        QCOMPARE(window().exactDialog().field(9)->text(), QStringLiteral("0"));
    }

    void aRefusedRunLeavesTheOptimisedCountsOnShow() {
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("4000"));
        typeInto(QStringLiteral("Edit213"), QStringLiteral("15"));
        window().runOptimiser(Side::Attacker);
        const QString optimisedSlot2 = count("Edit112");
        // The first run has to change slot 2, or the optimised count could not be told from the
        // 4000 it started from.
        QVERIFY(optimisedSlot2 != QStringLiteral("4000"));
        window().optimiserPanel(Side::Attacker).stepField()->setText(QStringLiteral("7"));
        expectModalDialog();
        window().runOptimiser(Side::Attacker);
        QVERIFY(!lastModalText().isEmpty());
        QCOMPARE(count("Edit112"), optimisedSlot2);
        // "<" means that the optimised counts are on show and the start counts can be called back.
        // A refused run must not flip it.
        QCOMPARE(control<ui::SpeedButton>(QStringLiteral("SpeedButtonOpt112"))->text(), QStringLiteral("<"));
        press("SpeedButtonOpt112");
        // The saved start is still the first run's. Had the refused run stored its own start, this
        // press would give the optimised count and not 4000.
        QCOMPARE(count("Edit112"), QStringLiteral("4000"));
    }

    void typingACountForgetsTheOptimisersStartCounts() {
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("50"));
        typeInto(QStringLiteral("Edit212"), QStringLiteral("50"));
        window().runOptimiser(Side::Attacker);
        QVERIFY(control<QWidget>(QStringLiteral("SpeedButtonOpt112"))->isEnabled());
        // Typed in slot 3, although the run began with troops in slot 2 alone: a change by hand in
        // one slot drops the whole set of start counts.
        typeInto(QStringLiteral("Edit113"), QStringLiteral("5"));
        QVERIFY(!control<QWidget>(QStringLiteral("SpeedButtonOpt112"))->isEnabled());
    }

    // The rows differ in which wave is optimised first. Going forward, the run is on wave 1 and
    // the check on wave 2; going back, it is the other way round.
    void aRunOnAnotherWaveSearchesThatWavesCountsNotTheLastRunsStart_data() {
        QTest::addColumn<bool>("forward");
        QTest::newRow("on to the next wave") << true;
        QTest::newRow("back to the wave before") << false;
    }
    void aRunOnAnotherWaveSearchesThatWavesCountsNotTheLastRunsStart() {
        QFETCH(bool, forward);
        openWindow();
        // Two waves fought, each with 150 warriors against a host that outlives them.
        typeInto(QStringLiteral("Edit112"), QStringLiteral("150"));
        typeInto(QStringLiteral("Edit212"), QStringLiteral("20000"));
        fight();
        press("SpeedButtonV");
        // Typed again because wave 2 opens with the survivors of wave 1, and both waves are meant
        // to hold the same 150.
        typeInto(QStringLiteral("Edit112"), QStringLiteral("150"));
        fight();
        // After the second battle the window stands on wave 2. The forward case needs the first
        // run on wave 1, so it steps back; the other case stays where it is.
        if (forward) {
            press("SpeedButtonN");
        }
        // A run from many more on the other wave.
        typeInto(QStringLiteral("Edit112"), QStringLiteral("4000"));
        typeInto(QStringLiteral("Edit115"), QStringLiteral("300"));
        press("SpeedButtonOpt111");
        QVERIFY(control<QWidget>(QStringLiteral("SpeedButtonOpt112"))->isEnabled());
        press(forward ? "SpeedButtonV" : "SpeedButtonN");
        // A copy, since the next run writes over the scenario. It serves as the upper limit for
        // each slot and as the start that "<" has to bring back.
        const SlotArray<std::int32_t> waveCounts = window().scenario().attacker.counts;
        QCOMPARE(waveCounts[1], 150);
        // The "<" of the optimiser offers the other wave's counts: they are no longer this wave's.
        QVERIFY(!control<QWidget>(QStringLiteral("SpeedButtonOpt112"))->isEnabled());

        press("SpeedButtonOpt111");
        // A run is taken to keep each slot at or below its starting count. A search that began
        // from the other wave's 4000 and 300 could end above 150 in slot 2, or above this wave's
        // count in slot 5.
        for (std::size_t slot = 0; slot < waveCounts.size(); ++slot) {
            QVERIFY2(window().scenario().attacker.counts[slot] <= waveCounts[slot],
                     qPrintable(QStringLiteral("slot %1: %2 of the wave's %3")
                                    .arg(slot + 1)
                                    .arg(window().scenario().attacker.counts[slot])
                                    .arg(waveCounts[slot])));
        }
        press("SpeedButtonOpt112"); // "<": the counts this run started from, the wave's
        QVERIFY(window().scenario().attacker.counts == waveCounts);
    }

    // Both clicks bring the count down to 0, so the rows share their checks and differ only in the
    // mouse button.
    void resettingTheArmyForgetsTheOptimisersStartCounts_data() {
        QTest::addColumn<bool>("wholeArmy");
        QTest::newRow("the counts") << false;
        QTest::newRow("the whole army, by a right click") << true;
    }
    void resettingTheArmyForgetsTheOptimisersStartCounts() {
        QFETCH(bool, wholeArmy);
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("4000"));
        typeInto(QStringLiteral("Edit212"), QStringLiteral("900"));
        press("SpeedButtonOpt111");
        QVERIFY(control<QWidget>(QStringLiteral("SpeedButtonOpt112"))->isEnabled());
        clickAt(control<QWidget>(QStringLiteral("SpeedButton11")), {}, wholeArmy ? Qt::RightButton : Qt::LeftButton);
        QCOMPARE(count("Edit112"), QStringLiteral("0"));
        QVERIFY(!control<QWidget>(QStringLiteral("SpeedButtonOpt112"))->isEnabled());
        press("SpeedButtonOpt111"); // a run on the emptied army brings back none of the old counts
        // An empty initialiser makes all the slots zero. Were the old start still in use, the run
        // could put part of the 4000 back.
        QVERIFY(window().scenario().attacker.counts == SlotArray<std::int32_t>{});
    }

    void anotherMonsterLevelForgetsTheOptimisersStartCounts() {
        openWindow();
        // The monsters are chosen first and then a level with all their slots, so that slots 2 and
        // 5 can be typed into.
        control<QComboBox>(QStringLiteral("ComboBox11"))->setCurrentIndex(4); // the monsters
        press("SpeedButtonM116"); // every slot of them
        typeInto(QStringLiteral("Edit112"), QStringLiteral("4000"));
        typeInto(QStringLiteral("Edit115"), QStringLiteral("300"));
        typeInto(QStringLiteral("Edit212"), QStringLiteral("900"));
        press("SpeedButtonOpt111");
        QVERIFY(control<QWidget>(QStringLiteral("SpeedButtonOpt112"))->isEnabled());
        press("SpeedButtonM113"); // a level without slot 2
        // Confirms that the new level really closes slot 2. Without that, the zero count and the
        // limit below would not test the change of level.
        QVERIFY(!control<QLineEdit>(QStringLiteral("Edit112"))->isEnabled());
        const SlotArray<std::int32_t> levelCounts = window().scenario().attacker.counts;
        QCOMPARE(levelCounts[1], 0);
        QVERIFY(!control<QWidget>(QStringLiteral("SpeedButtonOpt112"))->isEnabled());
        press("SpeedButtonOpt111"); // a run on this level's monsters, none it has not
        for (std::size_t slot = 0; slot < levelCounts.size(); ++slot) {
            // For slot 2 the limit is 0, so even one monster brought back from the earlier 4000
            // fails here.
            QVERIFY(window().scenario().attacker.counts[slot] <= levelCounts[slot]);
        }
    }

    void aBattleSavedFromTheWindowAndLoadedBackGivesTheSameReport() {
        openWindow();
        typeInto(QStringLiteral("Edit114"), QStringLiteral("222"));
        typeInto(QStringLiteral("Edit218"), QStringLiteral("33"));
        control<QComboBox>(QStringLiteral("ComboBoxTerr"))->setCurrentIndex(6);
        fight();
        const QStringList report = reportLines();
        const QString path = folder_.filePath(QStringLiteral("battle.json"));
        QCOMPARE(window().saveBattleTo(path), QString());

        // Count and terrain are changed after the save, 222 to 1 and 6 to 0, so that a load that
        // did nothing could not pass.
        typeInto(QStringLiteral("Edit114"), QStringLiteral("1"));
        control<QComboBox>(QStringLiteral("ComboBoxTerr"))->setCurrentIndex(0);
        QCOMPARE(window().loadBattleFrom(path), QString());
        QCOMPARE(count("Edit114"), QStringLiteral("222"));
        QCOMPARE(control<QComboBox>(QStringLiteral("ComboBoxTerr"))->currentIndex(), 6);
        // The report is compared after a new fight from the loaded data. Equal lines mean that
        // nothing the battle depends on was lost in the file.
        fight();
        QCOMPARE(reportLines(), report);
    }

    void anArmySavedAndLoadedBackKeepsFactionLevelsAndCounts() {
        openWindow();
        control<QComboBox>(QStringLiteral("ComboBox21"))->setCurrentIndex(4);
        QTest::mouseClick(control<QWidget>(QStringLiteral("SpeedButtonM213")), Qt::LeftButton);
        typeInto(QStringLiteral("Edit216"), QStringLiteral("12"));
        const QString path = folder_.filePath(QStringLiteral("army.txt"));
        QCOMPARE(window().armyPanel(Side::Defender).saveArmyTo(path), QString());
        // The faction and the count are both moved away from what was saved, so each has to come
        // back from the file.
        control<QComboBox>(QStringLiteral("ComboBox21"))->setCurrentIndex(0);
        typeInto(QStringLiteral("Edit216"), QStringLiteral("99"));
        QCOMPARE(window().armyPanel(Side::Defender).loadArmyFrom(path), QString());
        QCOMPARE(control<QComboBox>(QStringLiteral("ComboBox21"))->currentIndex(), 4);
        QVERIFY(control<ui::SpeedButton>(QStringLiteral("SpeedButtonM213"))->isChosen());
        QCOMPARE(count("Edit216"), QStringLiteral("12"));
        // The loaded level must also act on the fields: it closes slot 2 here, just as
        // "SpeedButtonM113" does on the attacker's side.
        QVERIFY(!control<QLineEdit>(QStringLiteral("Edit212"))->isEnabled());
    }

    void aReadOnlyBattleOrArmyFileIsNotReplacedAndTheWindowSaysWhy() {
        openWindow();
        typeInto(QStringLiteral("Edit114"), QStringLiteral("222"));
        const QString battle = folder_.filePath(QStringLiteral("kept.json"));
        const QString army = folder_.filePath(QStringLiteral("kept.txt"));
        for (const QString& path : {battle, army}) {
            QFile file(path);
            // `write` returns the number of bytes taken, so 3 confirms that the old content is in
            // place before the file is locked.
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("old") == 3);
            file.close();
            // No write permission is given to anyone, which Qt turns into the read-only attribute
            // on Windows.
            QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        }
        const QString battleProblem = window().saveBattleTo(battle);
        const QString armyProblem = window().armyPanel(Side::Attacker).saveArmyTo(army);
        for (const QString& problem : {battleProblem, armyProblem}) {
            QVERIFY2(problem.contains(QStringLiteral("файл только для чтения")), qPrintable(problem));
        }
        for (const QString& path : {battle, army}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The bytes are compared as well as the message, because a save that emptied the file
            // before noticing the problem would still report it.
            QCOMPARE(file.readAll(), QByteArray("old"));
        }
    }

    void aRefusedArmyFileChangesNothingAndNamesTheLine() {
        openWindow();
        typeInto(QStringLiteral("Edit113"), QStringLiteral("5"));
        const QString path = folder_.filePath(QStringLiteral("broken.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first two lines pass and the third is refused, so the message has to say "строка 3".
        file.write("0\r\n0\r\n7\r\n");
        file.close();
        const QString problem = window().armyPanel(Side::Attacker).loadArmyFrom(path);
        QVERIFY2(problem.contains(QStringLiteral("строка 3")), qPrintable(problem));
        // The count typed earlier stays, so the lines read before the bad one were not applied to
        // the army.
        QCOMPARE(count("Edit113"), QStringLiteral("5"));
    }

    void aRefusedBattleFileChangesNothingAndSaysWhy() {
        openWindow();
        typeInto(QStringLiteral("Edit114"), QStringLiteral("7"));
        const QString path = folder_.filePath(QStringLiteral("bad.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Three counts where eight slots are needed. The message must name the field by its path
        // in the file, `attacker.counts`.
        file.write(R"({"attacker": {"counts": [1, 2, 3]}})");
        file.close();
        const QString problem = window().loadBattleFrom(path);
        QVERIFY2(problem.contains(QStringLiteral("attacker.counts")), qPrintable(problem));
        // The window keeps its own 7 in slot 4: nothing of a refused file, not even the three
        // counts it has, is put in.
        QCOMPARE(count("Edit114"), QStringLiteral("7"));
    }
};

} // namespace torvik::test

// A class with Q_OBJECT that is declared in a .cpp file needs its generated .moc included at the
// end of that file, or its meta-object code is not built.
TORVIK_WINDOW_TEST_MAIN(torvik::test::WavesOptimiserFilesTest)
#include "waves_optimiser_files_test.moc"
