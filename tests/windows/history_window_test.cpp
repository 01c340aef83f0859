// "История": battles fought through the controls are listed, one chosen shows its report, two
// chosen show what differs, "Восстановить" puts a battle back, and battle files keep the list,
// the page's saved ones too.

#include "calculator/battle_comparison.h"
#include "calculator/widgets/history_dialog.h"
#include "text/file_access.h"
#include "text/number_format.h"
#include "window_test_fixture.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMenu>
#include <QTest>
#include <QScrollBar>
#include <QTreeWidget>

namespace torvik::test {
namespace {

// What the web page saved with its history, and the page's rows for it (see the README there).
const QString kPageSaved = QStringLiteral(TORVIK_PAGE_SAVED_DIR);

// Returns an array with one entry per history row, each an array of the texts of its cells. A
// missing file ends the whole run through qFatal; a file that is not valid JSON gives an empty
// array, which the caller's check for three rows catches.
QJsonArray pageRows() {
    QFile file(kPageSaved + QStringLiteral("/history_rows.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("no %s", qPrintable(file.fileName()));
    }
    return QJsonDocument::fromJson(file.readAll()).array();
}

} // namespace

// Fights battles through the main window's controls and checks the history they leave, both in
// window().history() and in the history window's list. Tests mostly start with fightTwoBattles,
// open the list with F11 and choose rows by mouse; one chosen row brings up a report, two bring up
// the differences. Expected texts come from the core's own functions run on the stored scenarios,
// so the tests compare the window with the core instead of with fixed figures. The history window
// is looked up again on each use, because a test may open a new main window halfway.
class HistoryWindowTest : public WindowTest {
    Q_OBJECT

    void press(const char* name) { clickAt(control<QWidget>(QString::fromLatin1(name))); }

    // Null until the history window has been made, so openWithF11 or the menu entry has to come
    // before anything that uses inHistory.
    HistoryDialog* historyWindow() { return window().findChild<HistoryDialog*>(); }
    template <typename Control> Control* inHistory(const char* name) {
        return ui::find<Control>(historyWindow(), QString::fromLatin1(name));
    }

    // A press on row `row` of the list, with Ctrl to add it to the choice.
    void chooseRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        // visualItemRect gives a rectangle in the viewport's coordinates, so the click goes to the
        // viewport and not to the tree itself. The row has to exist and be in view.
        auto* list = inHistory<QTreeWidget>("ListHistory");
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
    }

    // Two battles: 500 warriors, then 900, against 400 dark elf warriors.
    void fightTwoBattles() {
        // Afterwards entry 0 holds the battle with 500 warriors and entry 1 the one with 900, and
        // the window still shows the second. Several tests build on this state.
        openWindow();
        control<QComboBox>(QStringLiteral("ComboBox21"))->setCurrentIndex(2);
        typeInto(QStringLiteral("Edit112"), QStringLiteral("500"));
        typeInto(QStringLiteral("Edit212"), QStringLiteral("400"));
        fight();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("900"));
        fight();
    }

    void openWithF11() {
        QTest::keyClick(&window(), Qt::Key_F11);
        // A failed check leaves this helper only, not the test that called it, so the test would
        // go on to its next line.
        QVERIFY(historyWindow() != nullptr);
        QVERIFY(historyWindow()->isVisible());
    }

    // The columns are number, date and time, wave, the attacker's and the defender's army value,
    // outcome, the attacker's losses and the defender's losses.
    QString cell(int row, int column) {
        return inHistory<QTreeWidget>("ListHistory")->topLevelItem(row)->text(column);
    }

private Q_SLOTS:
    void everyBattleIsListedWithItsTimeWaveValuesOutcomeAndLosses() {
        fightTwoBattles();
        // The third battle continues the second, so its wave cell shows 2 while the first row
        // shows 1.
        press("SpeedButtonV"); // the next wave, from the survivors
        fight();
        openWithF11();
        auto* list = inHistory<QTreeWidget>("ListHistory");
        QCOMPARE(list->topLevelItemCount(), 3);
        QCOMPARE(cell(0, 2), QStringLiteral("1"));
        QCOMPARE(cell(2, 2), QStringLiteral("2"));
        for (int row = 0; row < 3; ++row) {
            const HistoryEntry& entry = window().history().entry(static_cast<std::size_t>(row));
            // Each battle is played again from the scenario its entry keeps. For the third row
            // this works only if the entry holds the survivors the wave started with, not the
            // armies of the battle before.
            const PlayedBattle played = playBattle(entry.battle.scenario);
            QCOMPARE(cell(row, 0), QString::number(row + 1));
            QVERIFY(isHistoryTime(entry.battle.time));
            // An entry keeps its time with the year first and the list shows the day first:
            // "2025-03-08 14:05:09" becomes "08.03.2025 14:05:09".
            QCOMPARE(cell(row, 1), QDateTime::fromString(QString::fromStdString(entry.battle.time),
                                                         QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                       .toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
            QCOMPARE(cell(row, 3), QString::fromStdString(formatGrouped(played.figures.sides[0].armyValue)));
            QCOMPARE(cell(row, 4), QString::fromStdString(formatGrouped(played.figures.sides[1].armyValue)));
            QCOMPARE(cell(row, 5), QString::fromStdString(outcomeText(played.figures)));
            QCOMPARE(cell(row, 6), QString::fromStdString(lossText(played.figures.sides[0])));
            QCOMPARE(cell(row, 7), QString::fromStdString(lossText(played.figures.sides[1])));
        }
    }

    void theOptimisersClosingBattleIsListedOnce() {
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("300"));
        typeInto(QStringLiteral("Edit213"), QStringLiteral("150"));
        press("Label30"); // the strip opens the attacker's optimiser panel
        QVERIFY(control<QWidget>(QStringLiteral("SpeedButtonOpt111"))->isVisible());
        press("SpeedButtonOpt111");
        // However many battles the optimiser works through, the history gains one entry, and that
        // entry is the battle the window is left with.
        QCOMPARE(window().history().size(), std::size_t{1});
        QCOMPARE(window().history().entry(0).battle.scenario, window().scenario());
    }

    void choosingOneBattleShowsItsReport() {
        fightTwoBattles();
        // Taken from the main window while it still shows the second battle, to be compared with
        // the report the history gives for row 1.
        const QStringList secondReport = reportLines();
        openWithF11();
        // With nothing chosen there is no battle to put back, so the button stays off until a row
        // is picked.
        QVERIFY(!inHistory<QPushButton>("ButtonRestore")->isEnabled());
        chooseRow(0);
        // The two battles differ in the attacker's warriors alone, so setting counts[1] from 900
        // back to 500 gives the first one again.
        BattleScenario first = window().scenario();
        first.attacker.counts[1] = 500;
        QCOMPARE(inHistory<QPlainTextEdit>("MemoHistory")->toPlainText().split(QLatin1Char('\n')), coreReport(first));
        QVERIFY(inHistory<QPushButton>("ButtonRestore")->isEnabled());
        chooseRow(1);
        QCOMPARE(inHistory<QPlainTextEdit>("MemoHistory")->toPlainText().split(QLatin1Char('\n')), secondReport);
    }

    void choosingTwoBattlesShowsTheCountThatDiffersAndTheResultsThatDiffer() {
        fightTwoBattles();
        openWithF11();
        chooseRow(0);
        chooseRow(1, Qt::ControlModifier);
        auto* differences = inHistory<QTreeWidget>("TreeDifferences");
        QVERIFY(differences->isVisible());
        // The differences take the place of the report, and restoring is off because two chosen
        // rows do not say which battle is meant.
        QVERIFY(!inHistory<QPlainTextEdit>("MemoHistory")->isVisible());
        QVERIFY(!inHistory<QPushButton>("ButtonRestore")->isEnabled());
        // The heading goes on with the time of the battle, which changes with every run, so only
        // its first six characters are compared: "Бой 1 " with the trailing space.
        QCOMPARE(differences->headerItem()->text(1).left(6), QStringLiteral("Бой 1 "));
        QCOMPARE(differences->headerItem()->text(2).left(6), QStringLiteral("Бой 2 "));

        QTreeWidgetItem* inputs = differences->topLevelItem(0);
        QCOMPARE(inputs->text(0), QStringLiteral("Входные данные"));
        // Inputs that are equal in both battles are left out, so the one changed count is the only
        // child.
        QCOMPARE(inputs->childCount(), 1);
        QCOMPARE(inputs->child(0)->text(0), QStringLiteral("Атакующий: воин, количество"));
        QCOMPARE(inputs->child(0)->text(1), QStringLiteral("500"));
        QCOMPARE(inputs->child(0)->text(2), QStringLiteral("900"));
        // A differing value stands out by its background, which must not be the tree's ordinary
        // base colour.
        QVERIFY(inputs->child(0)->background(1).color() != differences->palette().base().color());

        // The expected rows come from the core's comparison, given the same scenarios and the
        // figures stored with the entries.
        const BattleComparison expected = compareBattles(
            window().history().entry(0).battle.scenario, window().history().entry(0).figures,
            window().history().entry(1).battle.scenario, window().history().entry(1).figures);
        QTreeWidgetItem* results = differences->topLevelItem(1);
        QCOMPARE(results->text(0), QStringLiteral("Результаты"));
        // Without this check an empty list on both sides would pass, as the loop below would
        // compare nothing.
        QVERIFY(results->childCount() > 0);
        QCOMPARE(static_cast<std::size_t>(results->childCount()), expected.results.size());
        for (int row = 0; row < results->childCount(); ++row) {
            const Difference& difference = expected.results[static_cast<std::size_t>(row)];
            QCOMPARE(results->child(row)->text(0), QString::fromStdString(difference.label));
            QCOMPARE(results->child(row)->text(1), QString::fromStdString(difference.first));
            QCOMPARE(results->child(row)->text(2), QString::fromStdString(difference.second));
            QVERIFY(results->child(row)->text(1) != results->child(row)->text(2));
        }
    }

    void restoringPutsTheChosenBattleBackIntoTheWindow() {
        fightTwoBattles();
        // Both changes come after the last battle, so no history entry holds them. Restoring has
        // to undo them along with the count: 7 goes back to 400 and the terrain to index 0.
        typeInto(QStringLiteral("Edit212"), QStringLiteral("7"));
        control<QComboBox>(QStringLiteral("ComboBoxTerr"))->setCurrentIndex(4);
        openWithF11();
        chooseRow(0);
        clickAt(inHistory<QPushButton>("ButtonRestore"));
        QCOMPARE(control<QLineEdit>(QStringLiteral("Edit112"))->text(), QStringLiteral("500"));
        QCOMPARE(control<QLineEdit>(QStringLiteral("Edit212"))->text(), QStringLiteral("400"));
        QCOMPARE(control<QComboBox>(QStringLiteral("ComboBoxTerr"))->currentIndex(), 0);
        QCOMPARE(window().scenario(), window().history().entry(0).battle.scenario);
        // The restored battle is fought once more, to show that the window calculates with it and
        // does not merely display it.
        fight();
        QCOMPARE(reportLines(), coreReport(window().history().entry(0).battle.scenario));
    }

    void aSavedBattleKeepsItsHistoryAndLoadingItBringsTheListBack() {
        fightTwoBattles();
        // A copy, needed because the next openWindow starts over with an empty history.
        const std::vector<FoughtBattle> fought = window().history().battles();
        const QString path = folder_.filePath(QStringLiteral("battle.json"));
        QCOMPARE(window().saveBattleTo(path), QString());

        openWindow();
        // The list is opened empty before loading, so the two rows seen later show that an open
        // history window follows a loaded file.
        openWithF11();
        QCOMPARE(inHistory<QTreeWidget>("ListHistory")->topLevelItemCount(), 0);
        QCOMPARE(window().loadBattleFrom(path), QString());
        QCOMPARE(window().history().battles(), fought);
        QCOMPARE(inHistory<QTreeWidget>("ListHistory")->topLevelItemCount(), 2);
        // The battle in the file is the one last shown, with 900 warriors, not the first entry of
        // its history.
        QCOMPARE(control<QLineEdit>(QStringLiteral("Edit112"))->text(), QStringLiteral("900"));
    }

    void aBattleFileThePageSavedBringsThePagesHistoryIntoTheListRowForRow() {
        openWindow();
        const QString path = kPageSaved + QStringLiteral("/battle_with_history.json");
        // The answer is prepared before the menu entry is chosen, because the file dialog is modal
        // and holds the test until it is closed.
        answerModalDialog([path](QWidget* dialog) { typeFileName(dialog, path); });
        QVERIFY(chooseFromBattleMenu(QStringLiteral("загрузить бой…")));
        // Read a second time apart from the window, to have the scenario and the history that the
        // window should have taken over.
        const BattleFileResult file = loadBattleFile(path.toStdString(), builtInEffectSettings());
        QVERIFY(file.scenario.has_value());
        QCOMPARE(window().scenario(), *file.scenario);
        QCOMPARE(window().history().battles(), file.history);

        QVERIFY(chooseFromBattleMenu(QStringLiteral("История")));
        QVERIFY(historyWindow() != nullptr && historyWindow()->isVisible());
        const QJsonArray rows = pageRows();
        // The fixed number guards the loop below: with no rows it would compare nothing and pass.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(inHistory<QTreeWidget>("ListHistory")->topLevelItemCount(), rows.size());
        for (int row = 0; row < rows.size(); ++row) {
            const QJsonArray pageCells = rows[row].toArray();
            QCOMPARE(pageCells.size(), 8);
            for (int column = 0; column < pageCells.size(); ++column) {
                QCOMPARE(cell(row, column), pageCells[column].toString());
            }
            // The figures are the core's for the battle the file keeps.
            const PlayedBattle played =
                playBattle(file.history[static_cast<std::size_t>(row)].scenario);
            QCOMPARE(cell(row, 3),
                     QString::fromStdString(formatGrouped(played.figures.sides[0].armyValue)));
            QCOMPARE(cell(row, 5), QString::fromStdString(outcomeText(played.figures)));
            QCOMPARE(cell(row, 7), QString::fromStdString(lossText(played.figures.sides[1])));
        }
        // One chosen shows its report, the core's for that battle.
        chooseRow(1);
        QCOMPARE(inHistory<QPlainTextEdit>("MemoHistory")->toPlainText().split(QLatin1Char('\n')),
                 coreReport(file.history[1].scenario));
    }

    void battlesOfAnotherDayFromAFileShowTheirDate() {
        openWindow();
        BattleScenario battle; // as large as counts go: the longest figures of a row
        // 9999999 is the largest count, and it is given to slot 2 on one side and slot 8 on the
        // other.
        battle.attacker.counts = {0, 9999999, 0, 0, 0, 0, 0, 0};
        battle.defender.counts = {0, 0, 0, 0, 0, 0, 0, 9999999};
        const std::vector<FoughtBattle> kept{{battle, "2025-03-08 14:05:09", 1}, {battle, "2026-12-31 23:59:58", 2}};
        const QString path = folder_.filePath(QStringLiteral("kept.json"));
        // The file is written directly, since battles fought in the test would carry the time of
        // the run and not a chosen date.
        QVERIFY(writeFileAtomically(path.toStdString(), writeBattleFile(battle, kept)));
        QCOMPARE(window().loadBattleFrom(path), QString());
        openWithF11();
        QCOMPARE(inHistory<QTreeWidget>("ListHistory")->headerItem()->text(1), QStringLiteral("Дата и время"));
        QCOMPARE(cell(0, 1), QStringLiteral("08.03.2025 14:05:09"));
        QCOMPARE(cell(1, 1), QStringLiteral("31.12.2026 23:59:58"));
        // The whole row is in view, its last column too.
        QTRY_COMPARE(inHistory<QTreeWidget>("ListHistory")->horizontalScrollBar()->maximum(), 0);
        chooseRow(0);
        chooseRow(1, Qt::ControlModifier);
        // Here the time is fixed, so the heading can be compared whole, with the date in brackets.
        QCOMPARE(inHistory<QTreeWidget>("TreeDifferences")->headerItem()->text(1),
                 QStringLiteral("Бой 1 (08.03.2025 14:05:09)"));
    }

    void aBattleFileWithoutHistoryLeavesTheListAsItWas() {
        fightTwoBattles();
        const std::vector<FoughtBattle> fought = window().history().battles();
        const QString path = folder_.filePath(QStringLiteral("plain.json"));
        // Written without a history argument, so the file holds a battle alone. Loading it
        // replaces the counts, here with 0, but must not clear the battles already listed.
        QVERIFY(writeFileAtomically(path.toStdString(), writeBattleFile(BattleScenario{})));
        QCOMPARE(window().loadBattleFrom(path), QString());
        QCOMPARE(control<QLineEdit>(QStringLiteral("Edit112"))->text(), QStringLiteral("0"));
        QCOMPARE(window().history().battles(), fought);
    }

    void theHistoryEntryIsInTheBattleMenu() {
        openWindow();
        auto* button = control<QPushButton>(QStringLiteral("ButtonBattle"));
        QAction* entry = nullptr;
        for (QAction* action : button->menu()->actions()) {
            if (action->text() == QStringLiteral("История")) {
                entry = action;
            }
        }
        QVERIFY(entry != nullptr);
        // The shortcut is checked on the menu's own action, which ties the entry to the F11 that
        // other tests press.
        QCOMPARE(entry->shortcut(), QKeySequence(Qt::Key_F11));
        entry->trigger();
        QVERIFY(historyWindow()->isVisible());
        // With no battle fought yet the label tells the player how the list gets filled, instead
        // of leaving an empty window.
        QCOMPARE(inHistory<QLabel>("LabelChoice")->text(),
                 QStringLiteral("Боёв ещё не было: каждый «Расчет боя» попадает сюда."));
    }
};

} // namespace torvik::test

TORVIK_WINDOW_TEST_MAIN(torvik::test::HistoryWindowTest)
#include "history_window_test.moc"
