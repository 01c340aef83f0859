// The exact attack values dialog, opened by "точн.", driven by control names.

#include "army/widgets/army_panel.h"
#include "army/widgets/exact_attack_dialog.h"
#include "window_test_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

namespace torvik::test {

// Drives the exact attack values dialog through the window that owns it and checks what its ten
// fields show, which of them can be edited and what reaches the battle. A test opens a window,
// calls enterExactMode for one side, works on fields numbered from 1 and closes the dialog with
// done(0) before it relies on the stored result. Field n stands for exactAttack[n - 1], so field 2
// is read back as exactAttack[1]. Tests that depend on focus or visibility show the dialog
// themselves after entering the mode.
class ExactAttackDialogTest : public WindowTest {
    Q_OBJECT

    QLineEdit* exactField(int number) { return window().exactDialog().field(number); }

private Q_SLOTS:
    // The faction and the level are set before exact mode is entered, because the expected 9 is
    // the figure for a Demon's slot 7 at level 2. Fields 9 and 10 are read-only for the attacker,
    // unlike for a defender with towers.
    void aDemonMercenaryAtAverageShowsNineAndTheAttackerHasNoTowerFields() {
        openWindow();
        control<QComboBox>(QStringLiteral("ComboBox11"))->setCurrentIndex(3);
        QTest::mouseClick(control<QWidget>(QStringLiteral("SpeedButton117")), Qt::LeftButton); // level 2
        window().enterExactMode(Side::Attacker, false);
        QCOMPARE(exactField(7)->text(), QStringLiteral("9"));
        QCOMPARE(exactField(9)->text(), QStringLiteral("0"));
        QVERIFY(exactField(9)->isReadOnly());
        QVERIFY(exactField(10)->isReadOnly());
        // The two names differ in the case of one letter: a114 is "точн.", A112 is the level a new
        // window starts with. Entering exact mode has to move the choice from one to the other.
        QVERIFY(control<ui::SpeedButton>(QStringLiteral("SpeedButtona114"))->isChosen());
        QVERIFY(!control<ui::SpeedButton>(QStringLiteral("SpeedButtonA112"))->isChosen());
    }

    // Entering the mode a second time must not fill the fields anew from the level, or the 77
    // would be lost.
    void aSecondPressKeepsWhatWasTyped() {
        openWindow();
        window().enterExactMode(Side::Attacker, false);
        exactField(5)->setText(QStringLiteral("77"));
        window().exactDialog().done(0);
        window().enterExactMode(Side::Attacker, false);
        QCOMPARE(exactField(5)->text(), QStringLiteral("77"));
    }

    // The scenario is copied out, changed and loaded back whole, since the towers have to be in
    // force before the dialog is filled. With the defender at the maximum level each tower field
    // shows 7000 and can be edited.
    void threeDefenderTowersFillTheTwoTowerFields() {
        openWindow();
        BattleScenario scenario = window().scenario();
        scenario.buildings.set(BuildingKind::Tower, 4, 2);
        scenario.defender.attackLevel = AttackLevel::Max;
        window().loadScenario(scenario);
        window().enterExactMode(Side::Defender, false);
        QCOMPARE(exactField(9)->text(), QStringLiteral("7000"));
        QCOMPARE(exactField(10)->text(), QStringLiteral("7000"));
        QVERIFY(!exactField(9)->isReadOnly());
        QVERIFY(!exactField(10)->isReadOnly());
    }

    void tabGoesRoundTheTenFieldsAndAnEmptiedFieldBecomesZero() {
        openWindow();
        window().enterExactMode(Side::Attacker, false);
        window().exactDialog().show();
        // Qt gives a widget the focus only inside the active window, so without this hasFocus()
        // would fail however Tab behaves.
        QApplication::setActiveWindow(&window().exactDialog());
        exactField(10)->setFocus();
        exactField(10)->clear();
        // Field 10 is the last, so Tab has to wrap to field 1; leaving the field is also what
        // turns the empty text into "0".
        QTest::keyClick(exactField(10), Qt::Key_Tab);
        QCOMPARE(exactField(10)->text(), QStringLiteral("0"));
        QVERIFY(exactField(1)->hasFocus());
        window().exactDialog().done(0);
    }

    void enterMovesOnAndSelectsTheNextField() {
        openWindow();
        window().enterExactMode(Side::Attacker, false);
        window().exactDialog().show();
        QApplication::setActiveWindow(&window().exactDialog());
        QLineEdit* first = exactField(1);
        first->setFocus();
        first->clear();
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(first->text(), QStringLiteral("0"));
        QVERIFY(exactField(2)->hasFocus());
        // The next field comes up with its whole text selected, so a player's typing replaces the
        // old number instead of adding to it.
        QCOMPARE(exactField(2)->selectedText(), exactField(2)->text());
        window().exactDialog().done(0);
    }

    // Typed as a player types into the defender's warrior field, then left by Tab: the value
    // stored is the one the field shows, and a refused text is said so and gives way to the
    // value in force (the catalogue's 1.5 here, a level-1 Knight warrior's "средн").
    void aTypedExactValueIsStoredAsShownOrRefusedVisibly_data() {
        // The "stored" number counts for accepted rows alone; for a refused row the test compares
        // with the value that was in force before typing.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("9,5") << QStringLiteral("9,5") << 9.5 << false;
        QTest::newRow("7.25") << QStringLiteral("7.25") << 7.25 << false;
        // Seven digits are accepted, while the eight of 12345678 below are refused, so these two
        // rows hold the length limit from both sides.
        QTest::newRow("9999999") << QStringLiteral("9999999") << 9999999.0 << false;
        QTest::newRow(",5") << QStringLiteral(",5") << 0.5 << false;
        QTest::newRow("1'000") << QStringLiteral("1'000") << 0.0 << true;
        QTest::newRow("1 500") << QStringLiteral("1 500") << 0.0 << true;
        QTest::newRow("-5") << QStringLiteral("-5") << 0.0 << true;
        QTest::newRow("12345678") << QStringLiteral("12345678") << 0.0 << true;
        QTest::newRow("1.2.3") << QStringLiteral("1.2.3") << 0.0 << true;
        QTest::newRow("1e3") << QStringLiteral("1e3") << 0.0 << true;
    }
    // The text goes in key by key, the refusal is checked while the field still has the focus, and
    // only then does Tab leave it. The stored value is read after closing, and the dialog is
    // opened again to compare what it shows.
    void aTypedExactValueIsStoredAsShownOrRefusedVisibly() {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(bool, refused);
        openWindow();
        window().enterExactMode(Side::Defender, false);
        ExactAttackDialog& dialog = window().exactDialog();
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QLineEdit* warrior = exactField(2);
        // Both the shown text and the stored number are taken before any key is pressed, as a
        // refused text has to give way to exactly these.
        const QString before = warrior->text();
        const double inForce = window().scenario().defender.exactAttack[1];
        warrior->setFocus();
        warrior->selectAll();
        QTest::keyClicks(warrior, typed);
        QCOMPARE(warrior->text(), typed); // no character dropped
        auto* refusal = ui::find<QLabel>(&dialog, QStringLiteral("LabelRefusal"));
        QCOMPARE(refusal->isVisible(), refused);
        QTest::keyClick(warrior, Qt::Key_Tab);
        if (refused) {
            // The refusal quotes the typed text after an opening «, so for "-5" it has to contain
            // "«-5".
            QVERIFY(refusal->text().contains(QStringLiteral("«") + typed));
            QCOMPARE(warrior->text(), before);
            stored = inForce;
        }
        dialog.done(0);
        QCOMPARE(window().scenario().defender.exactAttack[1], stored);
        // What the field shows reads back to the value stored, once the dialog opens again.
        window().enterExactMode(Side::Defender, false);
        QString shown = exactField(2)->text();
        QCOMPARE(shown.replace(QLocale::system().decimalPoint(), QStringLiteral(".")).toDouble(), stored);
        window().exactDialog().done(0);
    }

    void aPressInAFieldSelectsAllOfIt() {
        openWindow();
        window().enterExactMode(Side::Attacker, false);
        window().exactDialog().show();
        exactField(4)->setText(QStringLiteral("1234"));
        // A plain click in a line edit places the cursor and selects nothing, so the selection has
        // to come from the dialog's own handling of the press.
        QTest::mouseClick(exactField(4), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(exactField(4)->selectedText(), QStringLiteral("1234"));
        window().exactDialog().done(0);
    }

    void theBattleFightsWithTheTypedValues() {
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("100"));
        typeInto(QStringLiteral("Edit212"), QStringLiteral("100"));
        window().enterExactMode(Side::Attacker, false);
        exactField(2)->setText(QStringLiteral("40"));
        window().exactDialog().done(0);
        fight();

        // Edit112 and Edit212 are slot 2 of each side, hence counts[1]. Reports are compared, not
        // scenarios, so the typed 40 is checked through its effect on the battle.
        BattleScenario expected;
        expected.attacker.counts[1] = 100;
        expected.defender.counts[1] = 100;
        expected.attacker.attackLevel = AttackLevel::Exact;
        expected.attacker.exactAttack = {0, 40, 0, 0, 0, 0, 0, 0, 0, 0};
        QCOMPARE(reportLines(), coreReport(expected));
    }

    void aLevelClickLeavesExactModeForTheLevelItHadBefore() {
        openWindow();
        // "макс" is picked because a new window starts at another level: a fall back to the start
        // level would then be noticed.
        QTest::mouseClick(control<QWidget>(QStringLiteral("SpeedButtonA113")), Qt::LeftButton); // "макс"
        window().enterExactMode(Side::Attacker, false);
        window().exactDialog().done(0);
        QTest::mouseClick(control<QWidget>(QStringLiteral("SpeedButton113")), Qt::LeftButton);
        QVERIFY(control<ui::SpeedButton>(QStringLiteral("SpeedButtonA113"))->isChosen());
        QVERIFY(!control<ui::SpeedButton>(QStringLiteral("SpeedButtona114"))->isChosen());
    }
};

} // namespace torvik::test

TORVIK_WINDOW_TEST_MAIN(torvik::test::ExactAttackDialogTest)
#include "exact_attack_dialog_test.moc"
