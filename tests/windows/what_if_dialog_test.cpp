// "Что если…" opened from the "Бой" menu as a player opens it: the axes chosen in its lists and
// fields, the map computed by its button, a cell that wins drawn green and one that loses red
// with the frontier between them, the pointer over a cell showing its figures, a click putting
// the cell's counts into the window and fighting them as one step Ctrl+Z takes back, and the
// CSV saved as `torvik-battle sweep --csv` writes it.

#include "calculator/dialogs/what_if_dialog.h"
#include "calculator/widgets/outcome_map_view.h"
#include "colour_difference.h"
#include "results/sweep_output.h"
#include "text/number_format.h"
#include "window_test_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>

#include <sstream>

namespace torvik::test {

// Fills in the dialog's axes, presses its compute button and then follows the resulting map to
// each place it is used: the pixels of the view, the label, the main window's fields and the saved
// files. `computeKnownMap()` is the usual start and leaves a finished map of 21 by 9 cells; the
// test about another battle builds its own, as it needs one more count. The click on compute
// handles events while it works, so the tests that interrupt it use a timer with no interval,
// whose handler acts once. Index 0 of a cell's results is the attacker, index 1 the defender.
class WhatIfDialogTest : public WindowTest {
    Q_OBJECT

    WhatIfDialog& openWhatIf() {
        // Without the menu entry there is no dialog to return a reference to, so the whole test
        // program stops here.
        if (!chooseFromBattleMenu(QStringLiteral("Что если…"))) {
            qFatal("no \"Что если…\" in the battle menu");
        }
        WhatIfDialog& dialog = window().whatIfDialog();
        // Only a warning, unlike the missing menu entry: the dialog exists and the test can go on,
        // and the message helps to explain a later failure in clicks or pixels.
        if (!QTest::qWaitForWindowExposed(&dialog)) {
            qWarning("the what-if window was not exposed");
        }
        return dialog;
    }

    // Finds a control by type and object name, and a control of another type under that name
    // counts as missing. It stops the program instead of returning null, so callers use the result
    // unchecked.
    template <typename Control> static Control* part(QWidget* dialog, const QString& name) {
        auto* found = dialog->findChild<Control*>(name);
        if (found == nullptr) {
            qFatal("no control named %s", qPrintable(name));
        }
        return found;
    }

    // `entry` chosen in a list as a player does from the keyboard: the list's box in focus,
    // Home, then the down arrow until the entry shows.
    static void chooseInList(QComboBox* box, const QString& entry) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        // At most `count()` presses, so an entry that is not in the list ends the loop too and is
        // then caught by the comparison.
        for (int presses = 0; presses < box->count() && box->currentText() != entry; ++presses) {
            QTest::keyClick(box, Qt::Key_Down);
        }
        QCOMPARE(box->currentText(), entry);
    }

    // Everything is selected first so that the digits replace the old number instead of joining
    // it, and Tab leaves the field so that the edit is taken over. The last comparison catches a
    // number the field's range did not admit.
    static void typeIntoSpin(QSpinBox* spin, int value) {
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(value));
        QTest::keyClick(spin, Qt::Key_Tab);
        QCOMPARE(spin->value(), value);
    }

    // `letter` is "X" or "Y" and completes the object names. The input comes first because
    // choosing one offers a range of its own, which would replace numbers typed before it.
    static void chooseAxis(QWidget* dialog, const QString& letter, const QString& input, int from, int to, int step) {
        chooseInList(part<QComboBox>(dialog, QStringLiteral("ComboBoxWhatIfInput") + letter), input);
        // "до" first: the range a new input is offered may end below the wanted start.
        typeIntoSpin(part<QSpinBox>(dialog, QStringLiteral("SpinBoxWhatIfTo") + letter), to);
        typeIntoSpin(part<QSpinBox>(dialog, QStringLiteral("SpinBoxWhatIfFrom") + letter), from);
        typeIntoSpin(part<QSpinBox>(dialog, QStringLiteral("SpinBoxWhatIfStep") + letter), step);
    }

    // 500 attackers against 400 defenders in slot 2; the map runs the attackers 0..1000 by 50
    // and the defenders 0..800 by 100.
    WhatIfDialog& computeKnownMap() {
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("500"));
        typeInto(QStringLiteral("Edit212"), QStringLiteral("400"));
        WhatIfDialog& dialog = openWhatIf();
        chooseAxis(&dialog, QStringLiteral("X"), QStringLiteral("Атакующий: воин, количество"), 0, 1000, 50);
        chooseAxis(&dialog, QStringLiteral("Y"), QStringLiteral("Защитник: воин, количество"), 0, 800, 100);
        clickAt(part<QPushButton>(&dialog, QStringLiteral("ButtonWhatIfCompute")));
        // 0 to 1000 by 50 gives 21 values and 0 to 800 by 100 gives 9, so the finished map has 189
        // cells. The wait sits in a lambda of its own because the macro leaves its function with a
        // plain `return` on failure, which one that returns a reference does not allow.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!dialog.computing() && dialog.map().cellCount() == 21 * 9, 60000); }();
        return dialog;
    }

    // `grab()` yields an image in device pixels while `cellCentre` is in widget coordinates. At a
    // ratio of 2, a centre at (10, 20) is read from pixel (20, 40).
    static QColor shownColour(OutcomeMapView& view, std::int64_t x, std::int64_t y) {
        return view.grab().toImage().pixelColor(view.cellCentre(x, y) * view.devicePixelRatioF());
    }

    // The entry is found by its beginning, since the rest of the text names the step to be undone.
    // An empty string comes back when no entry starts that way.
    QString undoEntry() const {
        for (QAction* action : control<QPushButton>(QStringLiteral("ButtonBattle"))->menu()->actions()) {
            if (action->text().startsWith(QStringLiteral("Отменить"))) {
                return action->text();
            }
        }
        return {};
    }

  private Q_SLOTS:
    void aWinningCellIsGreenALosingOneRedAndTheFrontierRunsBetween() {
        WhatIfDialog& dialog = computeKnownMap();
        const OutcomeMap& map = dialog.map();
        // Turns cell numbers into counts: column 20 is 20 × 50 = 1000 attackers and row 8 is 8 ×
        // 100 = 800 defenders. The first argument picks the axis.
        QCOMPARE(map.inputValue(0, 20, 0), 1000);
        QCOMPARE(map.inputValue(1, 0, 8), 800);
        // A thousand attackers against nobody win; fifty against 800 defenders lose.
        QCOMPARE(map.cell(20, 0).outcome[0], Outcome::Won);
        QCOMPARE(map.cell(1, 8).outcome[0], Outcome::Lost);
        OutcomeMapView& view = dialog.mapView();
        // Compared by distance and not for equality, so small differences in how a colour is drawn
        // do not fail the test.
        QVERIFY2(colourDifference(shownColour(view, 20, 0), QColor(46, 160, 67)) < 3,
                 qPrintable(shownColour(view, 20, 0).name()));
        QVERIFY2(colourDifference(shownColour(view, 1, 8), QColor(204, 51, 51)) < 3,
                 qPrintable(shownColour(view, 1, 8).name()));
        // Somewhere along the top row the attackers go from losing to winning: the frontier
        // is drawn on the edge between the two cells.
        std::int64_t lastLost = -1;
        // Stops one short of the width, since each cell is compared with its right neighbour: for
        // 21 columns, x runs from 0 to 19. If the outcome changes more than once, the last change
        // is kept.
        for (std::int64_t x = 0; x + 1 < map.width(); ++x) {
            if (map.cell(x, 8).outcome[0] != map.cell(x + 1, 8).outcome[0]) {
                lastLost = x;
            }
        }
        // Row 8 must contain a change of outcome, or there would be no edge whose colour could be
        // checked.
        QVERIFY(lastLost >= 0);
        const QImage shown = view.grab().toImage();
        // The middle between two neighbouring centres lies on their shared border, where the
        // frontier has to be.
        const QPoint edge = (view.cellCentre(lastLost, 8) + view.cellCentre(lastLost + 1, 8)) / 2;
        QVERIFY2(colourDifference(shown.pixelColor(edge * view.devicePixelRatioF()), Qt::black) < 10,
                 qPrintable(shown.pixelColor(edge).name()));
        // Seen from the defender, the defender's own outcomes are coloured.
        chooseInList(part<QComboBox>(&dialog, QStringLiteral("ComboBoxWhatIfSide")), QStringLiteral("защитник"));
        // `map` is still the map computed at the start. Changing the side recolours the same cells
        // from `outcome[1]`, so a thousand attackers against a hundred defenders now show red.
        QCOMPARE(map.cell(20, 1).outcome[1], Outcome::Lost);
        QCOMPARE(map.cell(1, 8).outcome[1], Outcome::Won);
        QVERIFY(colourDifference(shownColour(view, 20, 1), QColor(204, 51, 51)) < 3);
        QVERIFY(colourDifference(shownColour(view, 1, 8), QColor(46, 160, 67)) < 3);
    }

    void thePointerOverACellShowsItsFigures() {
        WhatIfDialog& dialog = computeKnownMap();
        OutcomeMapView& view = dialog.mapView();
        // The move is sent to the dialog's native window, so the point is first mapped from the
        // view to the dialog; Qt then passes it on to the view like a real pointer.
        QTest::mouseMove(dialog.windowHandle(), view.mapTo(&dialog, view.cellCentre(20, 0)));
        const QString figures = part<QLabel>(&dialog, QStringLiteral("LabelWhatIfCell"))->text();
        const SweepCell& cell = dialog.map().cell(20, 0);
        // The beginning covers both axis values and the outcome in one go: column 20 and row 0
        // stand for 1000 and 0.
        QVERIFY2(figures.startsWith(QStringLiteral("Атакующий: воин, количество = 1000, Защитник: воин, количество = 0 — атакующий: победа")),
                 qPrintable(figures));
        // The expected loss goes through the same `formatGrouped`, so the test does not depend on
        // how thousands are separated.
        QVERIFY2(figures.contains(QStringLiteral("потери %1").arg(QString::fromStdString(formatGrouped(cell.lossValue[0])))), qPrintable(figures));
        QVERIFY2(figures.contains(QStringLiteral("раундов %1").arg(cell.rounds)), qPrintable(figures));
    }

    void aClickPutsTheCellIntoTheWindowAndCtrlZTakesItBack() {
        WhatIfDialog& dialog = computeKnownMap();
        // Column 12 is 12 × 50 = 600 attackers and row 2 is 2 × 100 = 200 defenders, the two
        // numbers the fields must show next. Both differ from the starting 500 and 400.
        clickAt(&dialog.mapView(), dialog.mapView().cellCentre(12, 2));
        QCOMPARE(control<QLineEdit>(QStringLiteral("Edit112"))->text(), QStringLiteral("600"));
        QCOMPARE(control<QLineEdit>(QStringLiteral("Edit212"))->text(), QStringLiteral("200"));
        // The cell was fought: the report is the core's for the battle now in the window.
        QCOMPARE(reportLines(), coreReport(window().scenario()));
        QCOMPARE(undoEntry(), QStringLiteral("Отменить: что если"));
        // One Ctrl+Z, pressed where the click was, takes back both counts and the battle.
        QApplication::setActiveWindow(&dialog);
        // A shortcut works only in the active window, so the test waits until the dialog has
        // become active before pressing the keys.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog.mapView(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(control<QLineEdit>(QStringLiteral("Edit112"))->text(), QStringLiteral("500"));
        QCOMPARE(control<QLineEdit>(QStringLiteral("Edit212"))->text(), QStringLiteral("400"));
        // The scenario is checked as well as the fields, because text put back without the counts
        // behind it would look right and fight the wrong battle.
        QCOMPARE(window().scenario().army(Side::Attacker).counts[1], 500);
        QCOMPARE(window().scenario().army(Side::Defender).counts[1], 400);
        // The next step to undo is the typing done before the dialog was opened, so the click had
        // added one step and not one for each count.
        QCOMPARE(undoEntry(), QStringLiteral("Отменить: численность"));
    }

    void aMapInTheMakingShowsItsProgressAndStopsAtCancel() {
        WhatIfDialog& dialog = computeKnownMap();
        // 189 cells from the known map. A cancelled run must leave this many, neither none nor
        // part of the million.
        const std::int64_t shownBefore = dialog.map().cellCount();
        // A million cells; the first report of progress comes after the first block of them.
        chooseAxis(&dialog, QStringLiteral("X"), QStringLiteral("Атакующий: воин, количество"), 0, 999, 1);
        chooseAxis(&dialog, QStringLiteral("Y"), QStringLiteral("Защитник: воин, количество"), 0, 999, 1);
        auto* compute = part<QPushButton>(&dialog, QStringLiteral("ButtonWhatIfCompute"));
        auto* progress = part<QLabel>(&dialog, QStringLiteral("LabelWhatIfProgress"));
        QString progressSeen;
        QTimer whileComputing;
        // A timer with interval 0 fires each time events are handled, so the handler gets its turn
        // whenever the computation lets events through.
        whileComputing.setInterval(0);
        connect(&whileComputing, &QTimer::timeout, this, [&] {
            // Waits for the first text with a count in it and then acts once: as soon as
            // `progressSeen` is filled, later ticks do nothing.
            if (dialog.computing() && progressSeen.isEmpty() && progress->text().contains(QStringLiteral(" из "))) {
                progressSeen = progress->text();
                QCOMPARE(compute->text(), QStringLiteral("отмена"));
                clickAt(compute);
            }
        });
        whileComputing.start();
        // The checks below follow without a wait, so they count on this click returning only after
        // the computation has been cancelled.
        clickAt(compute);
        whileComputing.stop();
        // 0 to 999 by 1 is a thousand values on each axis, which makes the total of 1000000 in the
        // text.
        QVERIFY2(progressSeen.startsWith(QStringLiteral("посчитано клеток: ")) && progressSeen.endsWith(QStringLiteral(" из 1000000")),
                 qPrintable(progressSeen));
        // Shows that the cancel came while cells were still to be done, and so that it really cut
        // the computation short.
        QVERIFY(progressSeen != QStringLiteral("посчитано клеток: 1000000 из 1000000"));
        QVERIFY(!dialog.computing());
        QCOMPARE(compute->text(), QStringLiteral("рассчитать"));
        QCOMPARE(progress->text(), QStringLiteral("Расчёт отменён; показана прежняя карта."));
        // The earlier map is still held whole, which is what the progress label has just told the
        // player.
        QCOMPARE(dialog.map().cellCount(), shownBefore);
    }

    void theOptimiserPressedWhileAMapIsComputedSaysWhyItDoesNotStart() {
        WhatIfDialog& dialog = computeKnownMap();
        chooseAxis(&dialog, QStringLiteral("X"), QStringLiteral("Атакующий: воин, количество"), 0, 999, 1);
        chooseAxis(&dialog, QStringLiteral("Y"), QStringLiteral("Защитник: воин, количество"), 0, 999, 1);
        auto* compute = part<QPushButton>(&dialog, QStringLiteral("ButtonWhatIfCompute"));
        clickAt(control<QWidget>(QStringLiteral("Label30"))); // the attacker's optimiser panel
        // Taken after the map's axes are set and the optimiser's panel is open, so the only thing
        // that could still change it is a search that starts after all.
        const BattleScenario before = window().scenario();
        bool pressed = false;
        QTimer whileComputing;
        whileComputing.setInterval(0);
        expectModalDialog();
        connect(&whileComputing, &QTimer::timeout, this, [&] {
            if (dialog.computing() && !pressed) {
                // Set before the clicks, because the message box handles events while it is open
                // and the timer may fire again during that time.
                pressed = true;
                clickAt(control<QWidget>(QStringLiteral("SpeedButtonOpt111")));
                // The computation is cancelled after the optimiser was pressed, as the refusal is
                // only given while cells are being computed.
                clickAt(compute); // "отмена"
            }
        });
        whileComputing.start();
        clickAt(compute);
        whileComputing.stop();
        QVERIFY(pressed);
        // The message has to name the what-if window as the reason, so that the player knows what
        // to finish or cancel first.
        QVERIFY2(lastModalText().contains(QStringLiteral("Что если")), qPrintable(lastModalText()));
        QVERIFY(!window().searching());
        QVERIFY(window().scenario() == before);
    }

    void closingTheWindowWhileAMapIsComputedStopsTheMap() {
        WhatIfDialog& dialog = computeKnownMap();
        const std::int64_t shownBefore = dialog.map().cellCount();
        chooseAxis(&dialog, QStringLiteral("X"), QStringLiteral("Атакующий: воин, количество"), 0, 999, 1);
        chooseAxis(&dialog, QStringLiteral("Y"), QStringLiteral("Защитник: воин, количество"), 0, 999, 1);
        bool closed = false;
        QTimer whileComputing;
        whileComputing.setInterval(0);
        connect(&whileComputing, &QTimer::timeout, this, [&] {
            if (dialog.computing() && !closed) {
                // Set before the window is closed, so that a timer tick handled during the close
                // does not close it again.
                closed = true;
                window().close(); // the window's close box
            }
        });
        whileComputing.start();
        clickAt(part<QPushButton>(&dialog, QStringLiteral("ButtonWhatIfCompute")));
        whileComputing.stop();
        // Confirms that the close happened during the computation. Without it, an unchanged map
        // could just mean that nothing had been computed.
        QVERIFY(closed);
        // The million cells are not computed behind a closed window.
        QCOMPARE(dialog.map().cellCount(), shownBefore);
    }

    void aCellOfAMapOfAnotherBattleIsRefusedAfterAnOptimiserRun() {
        // Does not use `computeKnownMap()`, because slot 5 has to hold 5000 before the map is
        // computed: that count is on neither axis, and the map takes it as fixed.
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("500"));
        typeInto(QStringLiteral("Edit115"), QStringLiteral("5000"));
        typeInto(QStringLiteral("Edit212"), QStringLiteral("400"));
        WhatIfDialog& dialog = openWhatIf();
        chooseAxis(&dialog, QStringLiteral("X"), QStringLiteral("Атакующий: воин, количество"), 0, 1000, 50);
        chooseAxis(&dialog, QStringLiteral("Y"), QStringLiteral("Защитник: воин, количество"), 0, 800, 100);
        clickAt(part<QPushButton>(&dialog, QStringLiteral("ButtonWhatIfCompute")));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.computing() && dialog.map().cellCount() == 21 * 9, 60000);
        // The optimiser changes the archers too, which the map kept as they were.
        clickAt(control<QWidget>(QStringLiteral("Label30")));
        clickAt(control<QWidget>(QStringLiteral("SpeedButtonOpt111")));
        // The search has to change slot 5, or the map would still fit the battle in the window and
        // the click would rightly be accepted.
        QVERIFY(window().scenario().attacker.counts[4] != 5000);
        const BattleScenario optimised = window().scenario();
        expectModalDialog();
        clickAt(&dialog.mapView(), dialog.mapView().cellCentre(12, 2));
        QVERIFY2(lastModalText().contains(QStringLiteral("постройте")), qPrintable(lastModalText()));
        // Compared with the optimised battle and not with the first one: the refused click must
        // not put in the cell's counts, nor bring back the army the map was made for.
        QVERIFY(window().scenario() == optimised);
        // Built again for the battle now, its cells go in.
        clickAt(part<QPushButton>(&dialog, QStringLiteral("ButtonWhatIfCompute")));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.computing(), 60000);
        clickAt(&dialog.mapView(), dialog.mapView().cellCentre(12, 2));
        QCOMPARE(control<QLineEdit>(QStringLiteral("Edit112"))->text(), QStringLiteral("600"));
        // A cell sets only the two inputs on the axes. Slot 5 therefore keeps the optimiser's
        // count while slot 2 becomes 600.
        QCOMPARE(window().scenario().attacker.counts[4], optimised.attacker.counts[4]);
    }

    // Each row pairs a save button with the ending its file must get; the ending also decides how
    // the file is checked.
    void theMapSavesAsAPictureOfWhatItShows_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("ending");
        QTest::newRow("png") << QStringLiteral("ButtonSavePng") << QStringLiteral(".png");
        QTest::newRow("svg") << QStringLiteral("ButtonSaveSvg") << QStringLiteral(".svg");
    }
    void theMapSavesAsAPictureOfWhatItShows() {
        QFETCH(QString, button);
        QFETCH(QString, ending);
        WhatIfDialog& dialog = computeKnownMap();
        // Given without an ending, so finding the file under `path + ending` shows that the dialog
        // added it.
        const QString path = folder_.filePath(QStringLiteral("map"));
        // The answer is prepared before the click, since the file dialog opens inside it and has
        // to be filled in from there.
        answerModalDialog([&](QWidget* fileDialog) { typeFileName(fileDialog, path); });
        clickAt(part<QPushButton>(&dialog, button));
        QTRY_VERIFY(QFile::exists(path + ending));
        const QSize shown = dialog.mapView().size();
        if (ending == QStringLiteral(".png")) {
            const QImage saved(path + ending);
            // The PNG has the size of the view in device pixels, so the view's size is multiplied
            // by the ratio; the SVG's view box below keeps the plain size.
            QCOMPARE(saved.size(), shown * dialog.mapView().devicePixelRatioF());
            // The winning corner is as green in the file as on the screen.
            QVERIFY(colourDifference(saved.pixelColor(dialog.mapView().cellCentre(20, 0)), QColor(46, 160, 67)) < 3);
        } else {
            QSvgRenderer saved(path + ending);
            // Tells whether the file could be read as an SVG at all, before its view box is
            // compared.
            QVERIFY(saved.isValid());
            QCOMPARE(saved.viewBox().size(), shown);
        }
    }

    void theCsvIsTheOneTheCommandLineWrites() {
        WhatIfDialog& dialog = computeKnownMap();
        const QString path = folder_.filePath(QStringLiteral("map"));
        answerModalDialog([&](QWidget* fileDialog) { typeFileName(fileDialog, path); });
        clickAt(part<QPushButton>(&dialog, QStringLiteral("ButtonSaveCsv")));
        // The name typed into the dialog has no ending here either; ".csv" has to come from the
        // save itself.
        QFile saved(path + QStringLiteral(".csv"));
        QTRY_VERIFY(saved.exists());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        std::ostringstream expected;
        // The expected text is written from the very map on show, so the file must contain its
        // cells and not those of a new computation.
        writeSweepCsv(expected, dialog.map());
        // The file was opened without text mode, so line ends are compared byte for byte along
        // with the figures.
        QCOMPARE(saved.readAll().toStdString(), expected.str());
    }
};

} // namespace torvik::test

// The .moc include after this line holds the meta-object code of the class above, which Qt Test
// uses to find and call the test slots.
TORVIK_WINDOW_TEST_MAIN(torvik::test::WhatIfDialogTest)
#include "what_if_dialog_test.moc"
