// The exact attack values dialog, opened by "точн.", driven by control names.

#include "army/widgets/army_panel.h"
#include "army/widgets/exact_attack_dialog.h"
#include "window_test_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

namespace torvik::test {

// Puts one side of the window into exact mode, reads or fills the dialog's numbered fields, closes
// it with done(0) and then looks at the scenario, the report or the level buttons. Fields count
// from 1 while the scenario's arrays count from 0, so field 3 is exactAttack[2]. Faction, level
// and buildings have to be set before enterExactMode, because the fields are filled from them on
// entry. Tests that check focus also show and activate the dialog first.
class ExactAttackDialogTest : public WindowTest {
    Q_OBJECT

    QLineEdit* exactField(int number) { return window().exactDialog().field(number); }

private Q_SLOTS:
    void aDemonMercenaryAtAverageShowsNineAndTheAttackerHasNoTowerFields() {
        openWindow();
        control<QComboBox>(QStringLiteral("ComboBox11"))->setCurrentIndex(3);
        QTest::mouseClick(control<QWidget>(QStringLiteral("SpeedButton117")), Qt::LeftButton); // level 2
        window().enterExactMode(Side::Attacker, false);
        QCOMPARE(exactField(7)->text(), QStringLiteral("9"));
        // The attacker's tower field reads "0" rather than being empty, and neither tower field
        // accepts typing.
        QCOMPARE(exactField(9)->text(), QStringLiteral("0"));
        QVERIFY(exactField(9)->isReadOnly());
        QVERIFY(exactField(10)->isReadOnly());
        // The two names differ in the case of one letter: SpeedButtona114 marks exact mode, while
        // SpeedButtonA112 is an ordinary attack level, which has to be released once exact mode is
        // on.
        QVERIFY(control<ui::SpeedButton>(QStringLiteral("SpeedButtona114"))->isChosen());
        QVERIFY(!control<ui::SpeedButton>(QStringLiteral("SpeedButtonA112"))->isChosen());
    }

    void aSecondPressKeepsWhatWasTyped() {
        openWindow();
        window().enterExactMode(Side::Attacker, false);
        // Typed between two entries, so 77 survives only if the second entry does not fill the
        // fields again.
        exactField(5)->setText(QStringLiteral("77"));
        window().exactDialog().done(0);
        window().enterExactMode(Side::Attacker, false);
        QCOMPARE(exactField(5)->text(), QStringLiteral("77"));
    }

    void threeDefenderTowersFillTheTwoTowerFields() {
        openWindow();
        BattleScenario scenario = window().scenario();
        scenario.buildings.set(BuildingKind::Tower, 4, 2);
        scenario.defender.attackLevel = AttackLevel::Max;
        // Loaded before exact mode is entered, since the tower fields take their values from this
        // scenario's buildings and attack level.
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
        // hasFocus() is true only in the active window, so without this the check on field 1 could
        // not hold.
        QApplication::setActiveWindow(&window().exactDialog());
        exactField(10)->setFocus();
        exactField(10)->clear();
        // Leaving the last field does two things: the empty text becomes "0", and the focus wraps
        // from field 10 to field 1.
        QTest::keyClick(exactField(10), Qt::Key_Tab);
        QCOMPARE(exactField(10)->text(), QStringLiteral("0"));
        QVERIFY(exactField(1)->hasFocus());
        window().exactDialog().done(0);
    }

    void enterMovesOnAndOnlyDigitsAreTypedButAPrefilledFractionStaysEditable() {
        openWindow();
        window().enterExactMode(Side::Attacker, false);
        window().exactDialog().show();
        QApplication::setActiveWindow(&window().exactDialog());
        QLineEdit* first = exactField(1);
        first->setFocus();
        first->clear();
        // Return works like Tab here: it fills the emptied field with "0" and moves on, and the
        // next field arrives with its whole text selected, ready to be typed over.
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(first->text(), QStringLiteral("0"));
        QVERIFY(exactField(2)->hasFocus());
        QCOMPARE(exactField(2)->selectedText(), exactField(2)->text());

        QLineEdit* third = exactField(3);
        third->setFocus();
        QVERIFY(third->hasFocus());
        // The separator comes from the system locale, so the text is "2.5" on one machine and
        // "2,5" on another.
        third->setText(QStringLiteral("2") + QLocale::system().decimalPoint() + QStringLiteral("5"));
        // The cursor goes to the end so that Backspace removes the 5 and not the separator.
        third->end(false);
        // All four characters are refused, separators included, so the length stays at 3.
        // Backspace and 7 then turn 2.5 into 2.7.
        QTest::keyClicks(third, QStringLiteral("x.,-"));
        QCOMPARE(third->text().size(), 3);
        QTest::keyClick(third, Qt::Key_Backspace);
        QTest::keyClick(third, Qt::Key_7);
        QCOMPARE(third->text(), QStringLiteral("2") + QLocale::system().decimalPoint() + QStringLiteral("7"));
        window().exactDialog().done(0);
        QCOMPARE(window().scenario().attacker.exactAttack[2], 2.7);
    }

    void aPressInAFieldSelectsAllOfIt() {
        openWindow();
        window().enterExactMode(Side::Attacker, false);
        window().exactDialog().show();
        exactField(4)->setText(QStringLiteral("1234"));
        // A plain line edit would only place the cursor at this point, so the selection has to
        // come from the field's own handling of the press.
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

        BattleScenario expected;
        expected.attacker.counts[1] = 100;
        expected.defender.counts[1] = 100;
        expected.attacker.attackLevel = AttackLevel::Exact;
        // Only field 2 was typed into, so index 1 holds 40 and the other nine values stay 0.
        expected.attacker.exactAttack = {0, 40, 0, 0, 0, 0, 0, 0, 0, 0};
        QCOMPARE(reportLines(), coreReport(expected));
    }

    void aLevelClickLeavesExactModeForTheLevelItHadBefore() {
        openWindow();
        QTest::mouseClick(control<QWidget>(QStringLiteral("SpeedButtonA113")), Qt::LeftButton); // "макс"
        window().enterExactMode(Side::Attacker, false);
        window().exactDialog().done(0);
        // This is SpeedButton113, not the SpeedButtonA113 pressed above: a click on a different
        // control ends exact mode, and the attack level from before, "макс", comes back.
        QTest::mouseClick(control<QWidget>(QStringLiteral("SpeedButton113")), Qt::LeftButton);
        QVERIFY(control<ui::SpeedButton>(QStringLiteral("SpeedButtonA113"))->isChosen());
        QVERIFY(!control<ui::SpeedButton>(QStringLiteral("SpeedButtona114"))->isChosen());
    }
};

} // namespace torvik::test

// The Q_OBJECT class is declared in a source file, so its generated moc code has to be included
// after the class.
TORVIK_WINDOW_TEST_MAIN(torvik::test::ExactAttackDialogTest)
#include "exact_attack_dialog_test.moc"
