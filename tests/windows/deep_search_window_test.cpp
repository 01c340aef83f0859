// "глубокий поиск" in the window's optimiser panel, pressed as a player presses it: the answer
// is torvik-battle's `optimise --deep K` for the number of starts typed beside it, one undo step
// takes it back, and a cancelled run leaves the window as it was.

#include "app/undo_actions.h"
#include "optimiser/widgets/optimiser_panel.h"
#include "window_test_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

namespace torvik::test {

// Each expected answer comes from running torvik-battle on the same battle, step and starts, so no
// optimised army is written down here. Clicks that start a run are followed at once by checks of
// its result: the tests rely on such a click returning only after the run has ended.
class DeepSearchWindowTest : public WindowTest {
    Q_OBJECT

    QString count(int slot) { return control<QLineEdit>(QStringLiteral("Edit11%1").arg(slot))->text(); }

    // The attacker's panel opened by its strip, "глубокий поиск" checked by a click on it.
    void chooseDeepSearch() {
        // The strip is pressed once, on a panel not yet opened; a test whose panel is already open
        // clicks the check box directly instead.
        clickAt(control<QWidget>(QStringLiteral("Label30")));
        QVERIFY(window().optimiserPanel(Side::Attacker).panelVisible());
        auto* deep = control<QCheckBox>(QStringLiteral("CheckBoxOpt113"));
        // A click toggles the box, so it has to be clear beforehand for the click to switch the
        // deep search on.
        QVERIFY(!deep->isChecked());
        clickAt(deep);
        QVERIFY(deep->isChecked());
    }

    QLineEdit* startsField() { return control<QLineEdit>(QStringLiteral("EditStarts11")); }

    // A battle where a start other than the entered counts finds the best army.
    QString smallBattle() {
        // Opening for writing truncates the file, so a repeated call within the same folder gives
        // the same battle again.
        const QString battle = folder_.filePath(QStringLiteral("small.json"));
        QFile file(battle);
        if (file.open(QIODevice::WriteOnly)) {
            // Eight counts a side, one for each slot from 1 to 8: the attacker's slot 2 holds 400,
            // which the undo check reads back.
            file.write(R"({"terrain": 6,
            "attacker": {"faction": 1, "counts": [500, 400, 200, 0, 90, 0, 300, 0], "retreat": 90},
            "defender": {"faction": 3, "counts": [0, 0, 150, 0, 40, 0, 0, 0], "retreat": 90}})");
        }
        return battle;
    }

    // The starts field pressed where a player presses it, and `text` typed over what it held.
    void typeStarts(const QString& text) {
        clickAt(startsField());
        QVERIFY(startsField()->hasFocus());
        // The click has to select the whole text, because a single Backspace then empties the
        // field. With "16" selected, typing 5 leaves "5"; with nothing selected it would be added
        // to what remained. An empty `text` leaves the field empty.
        QCOMPARE(startsField()->selectedText(), startsField()->text());
        QTest::keyClick(startsField(), Qt::Key_Backspace);
        QTest::keyClicks(startsField(), text);
    }

    // What `torvik-battle optimise BATTLE --side SIDE OPTIONS` prints.
    static QByteArray cliOptimise(const QString& battle, const QStringList& options,
                                  const QString& side = QStringLiteral("attacker")) {
        QProcess cli;
        cli.start(QStringLiteral(TORVIK_BATTLE_CLI),
                  QStringList{QStringLiteral("optimise"), battle, QStringLiteral("--side"), side} + options);
        // The exit code is read only once the process has finished within a minute. A failed
        // start, a timeout or a non-zero code gives an empty result, with the tool's error output
        // put in the test log.
        if (!cli.waitForFinished(60000) || cli.exitCode() != 0) {
            qWarning("torvik-battle: %s", cli.readAllStandardError().constData());
            return {};
        }
        return cli.readAllStandardOutput();
    }
    static QJsonObject cliJson(const QString& battle, QStringList options,
                               const QString& side = QStringLiteral("attacker")) {
        // `options` is a copy, so adding --json leaves the caller's list fit for cliNotes, which
        // needs the plain text. Empty output parses to an empty object, which is why callers check
        // isEmpty() before comparing anything.
        return QJsonDocument::fromJson(cliOptimise(battle, options << QStringLiteral("--json"), side)).object();
    }
    // The lines between the counts and the optimised battle's report.
    static QStringList cliNotes(const QString& battle, const QStringList& options) {
        const QStringList lines = QString::fromUtf8(cliOptimise(battle, options)).split(QLatin1Char('\n'));
        return lines.mid(1, lines.indexOf(QStringLiteral("Расчет боя")) - 1);
    }

private Q_SLOTS:
    void checkedTheAnswerIsTheHeadlessDeepSearchsAndOneUndoTakesItBack() {
        const QString battle = smallBattle();
        const QStringList options{QStringLiteral("--step"), QStringLiteral("100"), QStringLiteral("--deep"),
                                  QStringLiteral("16")};
        const QJsonObject expected = cliJson(battle, options);
        QVERIFY(!expected.isEmpty());
        // A winner of 0, or a missing key read as 0, would not show that the further starts
        // matter.
        QVERIFY2(expected[QStringLiteral("deep")][QStringLiteral("winner")].toInt() > 0,
                 "the battle should need the deep search");
        const QJsonObject classic = cliJson(battle, {QStringLiteral("--step"), QStringLiteral("100")});
        // The plain search must give a different army, otherwise a window that ignored the check
        // box would pass the comparison below.
        QVERIFY(classic[QStringLiteral("counts")] != expected[QStringLiteral("counts")]);

        openWindow();
        QCOMPARE(window().loadBattleFrom(battle), QString());
        // The same step as the --step 100 given to the tool; the two answers are comparable only
        // when they agree.
        window().optimiserPanel(Side::Attacker).stepField()->setText(QStringLiteral("100"));
        chooseDeepSearch();
        // Taken after the battle, step and check box are set, so what the undo must restore is the
        // state just before the run.
        const BattleScenario before = window().scenario();
        clickAt(control<QWidget>(QStringLiteral("SpeedButtonOpt111")));

        const QJsonArray counts = expected[QStringLiteral("counts")].toArray();
        for (int slot = 1; slot <= 8; ++slot) {
            QCOMPARE(count(slot), QString::number(counts[slot - 1].toInt()));
        }
        // Under the optimised battle, the starts as the headless search lists them: the same
        // winner, every start's best army and its battles.
        const QStringList notes = cliNotes(battle, options);
        // One line for the search as a whole and one for each of the 16 starts.
        QCOMPARE(notes.size(), 17);
        const QStringList report = reportLines();
        QCOMPARE(report.first(), QStringLiteral("Расчет боя"));
        QCOMPARE(report.mid(report.size() - notes.size()), notes);
        QVERIFY(window().optimiserPanel(Side::Attacker).optimisedCountsShown());

        QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(window().scenario() == before);
        // The field is checked as well as the scenario, since an undo has to reach what the player
        // sees.
        QCOMPARE(count(2), QStringLiteral("400"));
    }

    void cancelledTheWindowIsLeftAsItWas() {
        openWindow();
        // Sixteen searches of millions of battles each: far from done at the first progress line.
        QCOMPARE(window().loadBattleFrom(QStringLiteral(TORVIK_LONG_OPTIMISATION)), QString());
        window().optimiserPanel(Side::Attacker).stepField()->setText(QStringLiteral("1"));
        chooseDeepSearch();
        const BattleScenario before = window().scenario();
        const QStringList reportBefore = reportLines();
        int reports = 0;
        QString progressLine;
        bool startsOutOfReach = false;
        // The handler runs while the click that started the run is still being handled. It only
        // stores what it sees, and the checks come after that click, because a failed QVERIFY here
        // would leave the lambda and not the test.
        connect(&window().optimiserPanel(Side::Attacker), &OptimiserPanel::progress, this, [&](const QString& text) {
            // The same button starts and cancels a run, so only the first report presses it; a
            // press on a later one could do the opposite.
            if (++reports > 1) {
                return;
            }
            progressLine = text;
            // Out of reach with the panel's other controls while the run goes on.
            startsOutOfReach = !startsField()->isEnabled();
            clickAt(control<QWidget>(QStringLiteral("SpeedButtonOpt111"))); // "отмена"
        });
        clickAt(control<QWidget>(QStringLiteral("SpeedButtonOpt111")));

        // Without a report nothing was cancelled, and the values stored by the handler would mean
        // nothing.
        QVERIFY(reports >= 1);
        QVERIFY(startsOutOfReach);
        QVERIFY(startsField()->isEnabled());
        // 0 of 16 shows that the cancel came before any start was finished, and that the untouched
        // field stood for 16 starts.
        QVERIFY2(progressLine.startsWith(QStringLiteral("глубокий поиск, стартов пройдено 0 из 16")),
                 qPrintable(progressLine));
        QVERIFY(window().scenario() == before);
        QCOMPARE(reportLines(), reportBefore);
        QVERIFY(!window().optimiserPanel(Side::Attacker).running());
        QVERIFY(!window().optimiserPanel(Side::Attacker).optimisedCountsShown());
        // The caption read "отмена" during the run and has to return to the one that starts a run.
        QCOMPARE(control<ui::SpeedButton>(QStringLiteral("SpeedButtonOpt111"))->text(), QStringLiteral("оптимизировать"));
        QVERIFY(!window().waves().fought(1));
    }

    void cancelledAfterARunTheOptimisedCountsStayAndOneUndoTakesThatRunBack() {
        openWindow();
        QCOMPARE(window().loadBattleFrom(QStringLiteral(TORVIK_LONG_OPTIMISATION)), QString());
        const BattleScenario entered = window().scenario();
        // A plain run, with the check box still clear, puts one undo step in place before the deep
        // search is tried.
        window().optimiserPanel(Side::Attacker).stepField()->setText(QStringLiteral("10000"));
        clickAt(control<QWidget>(QStringLiteral("Label30")));
        clickAt(control<QWidget>(QStringLiteral("SpeedButtonOpt111")));
        const BattleScenario optimised = window().scenario();
        // If the first run left the army alone, the later checks could not tell the optimised
        // counts from the entered ones.
        QVERIFY(optimised.attacker.counts != entered.attacker.counts);
        const QString undoAfterRun = window().undoActions().undoAction()->text();
        QCOMPARE(undoAfterRun, QStringLiteral("Отменить: оптимизация"));

        // A deep search from the counts the run started from, cancelled at once.
        window().optimiserPanel(Side::Attacker).stepField()->setText(QStringLiteral("1"));
        // The panel is already open, so chooseDeepSearch, which presses the strip first, is not
        // used here.
        clickAt(control<QCheckBox>(QStringLiteral("CheckBoxOpt113")));
        int reports = 0;
        connect(&window().optimiserPanel(Side::Attacker), &OptimiserPanel::progress, this, [&] {
            if (++reports == 1) {
                clickAt(control<QWidget>(QStringLiteral("SpeedButtonOpt111"))); // "отмена"
            }
        });
        clickAt(control<QWidget>(QStringLiteral("SpeedButtonOpt111")));
        QVERIFY(reports >= 1);
        // The army of the finished run must come back, not the entered one the cancelled search
        // began from.
        QVERIFY(window().scenario() == optimised);
        QVERIFY(window().optimiserPanel(Side::Attacker).optimisedCountsShown());
        QCOMPARE(window().undoActions().undoAction()->text(), undoAfterRun);
        // A single undo reaches the entered counts only if the cancelled search added no step of
        // its own.
        QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(window().scenario().attacker.counts == entered.attacker.counts);
    }

    void theStartsTypedBesideItAreTheHeadlessSearchsOfAsManyStarts_data() {
        QTest::addColumn<QString>("starts");
        // Numbers on both sides of the usual 16 and never 16 itself, so a window that ignored the
        // typed text would fail every row. 1 is also the smallest number the field accepts.
        for (const char* starts : {"1", "5", "40"}) {
            QTest::newRow(starts) << QString::fromLatin1(starts);
        }
    }
    void theStartsTypedBesideItAreTheHeadlessSearchsOfAsManyStarts() {
        QFETCH(QString, starts);
        const QString battle = smallBattle();
        const QStringList options{QStringLiteral("--step"), QStringLiteral("100"), QStringLiteral("--deep"), starts};
        const QJsonObject expected = cliJson(battle, options);
        QVERIFY(!expected.isEmpty());
        // Confirms that the tool itself ran the number asked for before its answer is used as the
        // measure.
        QCOMPARE(expected[QStringLiteral("deep")][QStringLiteral("starts")].toArray().size(), starts.toInt());

        openWindow();
        QCOMPARE(window().loadBattleFrom(battle), QString());
        window().optimiserPanel(Side::Attacker).stepField()->setText(QStringLiteral("100"));
        clickAt(control<QWidget>(QStringLiteral("Label30")));
        // Out of reach until "глубокий поиск" is checked, showing the usual number.
        QVERIFY(!startsField()->isEnabled());
        QCOMPARE(startsField()->text(), QStringLiteral("16"));
        clickAt(startsField()); // a press there selects nothing it could not take
        QCOMPARE(startsField()->selectedText(), QString());
        clickAt(control<QCheckBox>(QStringLiteral("CheckBoxOpt113")));
        QVERIFY(startsField()->isEnabled());
        typeStarts(starts);
        clickAt(control<QWidget>(QStringLiteral("SpeedButtonOpt111")));
        QVERIFY(startsField()->isEnabled());
        // The run must leave the typed number in place and not return to 16.
        QCOMPARE(startsField()->text(), starts);

        const QJsonArray counts = expected[QStringLiteral("counts")].toArray();
        for (int slot = 1; slot <= 8; ++slot) {
            QCOMPARE(count(slot), QString::number(counts[slot - 1].toInt()));
        }
        const QStringList notes = cliNotes(battle, options);
        // The summary line plus one for each start: 40 starts give 41 lines.
        QCOMPARE(notes.size(), 1 + starts.toInt());
        const QStringList report = reportLines();
        QCOMPARE(report.mid(report.size() - notes.size()), notes);
    }

    void theDefendersPanelRunsTheHeadlessDeepSearchOfTheDefender() {
        const QString battle = smallBattle();
        const QStringList options{QStringLiteral("--step"), QStringLiteral("10"), QStringLiteral("--deep"),
                                  QStringLiteral("5")};
        // The side is named here because cliJson takes the attacker by default.
        const QJsonObject expected = cliJson(battle, options, QStringLiteral("defender"));
        QVERIFY(!expected.isEmpty());

        openWindow();
        QCOMPARE(window().loadBattleFrom(battle), QString());
        window().optimiserPanel(Side::Defender).stepField()->setText(QStringLiteral("10"));
        clickAt(control<QWidget>(QStringLiteral("Label33")));
        // The defender's controls carry a 2 where the attacker's carry a 1: CheckBoxOpt213 beside
        // CheckBoxOpt113, Edit21 beside Edit11. The attacker's helpers therefore cannot be used
        // for them.
        clickAt(control<QCheckBox>(QStringLiteral("CheckBoxOpt213")));
        auto* starts = control<QLineEdit>(QStringLiteral("EditStarts21"));
        clickAt(starts);
        QTest::keyClick(starts, Qt::Key_Backspace);
        QTest::keyClicks(starts, QStringLiteral("5"));
        clickAt(control<QWidget>(QStringLiteral("SpeedButtonOpt211")));

        const QJsonArray counts = expected[QStringLiteral("counts")].toArray();
        for (int slot = 1; slot <= 8; ++slot) {
            QCOMPARE(control<QLineEdit>(QStringLiteral("Edit21%1").arg(slot))->text(),
                     QString::number(counts[slot - 1].toInt()));
        }
        // The attacker's panel was not the one asked: its starts stay as they were.
        QCOMPARE(startsField()->text(), QStringLiteral("16"));
        // Five lines, one for each start typed in the defender's field; the attacker's 16 would
        // show up here as a different count.
        QCOMPARE(reportLines().filter(QStringLiteral("  старт ")).size(), 5);
    }

    void theStartsFieldLeftByAnyWayShowsTheNumberInForce_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("inForce");
        // Pairs of typed text and the number that must then hold. 1 to 1024 is accepted, with
        // leading zeros dropped, so "0007" becomes 7; 0, 1025 and an empty field fall back to 16.
        const QList<std::pair<const char*, const char*>> typings{
            {"40", "40"}, {"0007", "7"}, {"1024", "1024"}, {"0", "16"}, {"1025", "16"}, {"", "16"}};
        for (const auto& [typed, inForce] : typings) {
            // Each text is tried with each way of leaving the field, 36 rows in all. The last two
            // ways are the captions of the buttons pressed, hence fromUtf8 for this column.
            for (const char* way : {"Enter", "Tab", "a click elsewhere", "F9", "Расчет боя", "оптимизировать"}) {
                QTest::addRow("\"%s\", %s", typed, way)
                    << QString::fromLatin1(typed) << QString::fromUtf8(way) << QString::fromLatin1(inForce);
            }
        }
    }
    void theStartsFieldLeftByAnyWayShowsTheNumberInForce() {
        QFETCH(QString, typed);
        QFETCH(QString, way);
        QFETCH(QString, inForce);
        openWindow();
        QCOMPARE(window().loadBattleFrom(smallBattle()), QString());
        window().optimiserPanel(Side::Attacker).stepField()->setText(QStringLiteral("1000"));
        chooseDeepSearch();
        typeStarts(typed);
        // A refused text says why in the field's hint while it is there.
        const bool refused = typed != inForce && QString::number(typed.toInt()) != inForce;
        QCOMPARE(startsField()->toolTip().contains(QStringLiteral("не принято")) ||
                     startsField()->toolTip().startsWith(QStringLiteral("нужно")),
                 refused);
        if (way == QStringLiteral("Enter")) {
            QTest::keyClick(startsField(), Qt::Key_Return);
        } else if (way == QStringLiteral("Tab")) {
            QTest::keyClick(startsField(), Qt::Key_Tab);
        } else if (way == QStringLiteral("a click elsewhere")) {
            clickAt(control<QWidget>(QStringLiteral("Image1")));
        } else if (way == QStringLiteral("F9")) {
            QTest::keyClick(startsField(), Qt::Key_F9);
        } else if (way == QStringLiteral("Расчет боя")) {
            fight();
        } else {
            // The only way left is "оптимизировать". The field still has the focus when the button
            // is pressed, so the run has to settle the typed text first.
            clickAt(control<QWidget>(QStringLiteral("SpeedButtonOpt111")));
            // The run was one of the number shown: a line per start under its answer.
            const QStringList report = reportLines();
            QCOMPARE(report.filter(QStringLiteral("  старт ")).size(), inForce.toInt());
        }
        QCOMPARE(startsField()->text(), inForce);
        // The panel's own number must agree with the text shown; a field that only repainted
        // itself would fail here.
        QCOMPARE(window().optimiserPanel(Side::Attacker).deepStarts(), inForce.toInt());
        QVERIFY(!startsField()->toolTip().contains(QStringLiteral("не принято")));
    }
};

} // namespace torvik::test

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// here for its slots to be found and run.
TORVIK_WINDOW_TEST_MAIN(torvik::test::DeepSearchWindowTest)
#include "deep_search_window_test.moc"
