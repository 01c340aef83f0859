// The parameters dialog, driven by control names.

#include "magic/dialogs/parameters_dialog.h"
#include "magic/settings_editing.h"
#include "window_test_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace torvik::test {

// Each slot starts with openDialog() and closes the dialog itself, because the dialog belongs to
// window() and is not built per check. Edits are judged by reading window().scenario().settings,
// or by fighting a battle, so the dialog must write into the window's own scenario and not into a
// copy of its own.
class ParametersDialogTest : public WindowTest {
    Q_OBJECT

    ParametersDialog& dialog() { return window().parametersDialog(); }
    QLineEdit* dialogField(const char* name) { return ui::find<QLineEdit>(&dialog(), QString::fromLatin1(name)); }

    void openDialog() {
        openWindow();
        dialog().viewparam();
        dialog().show();
        // setFocus() gives a field the keyboard focus only while its window is active, so the
        // dialog is made the active window before the slots focus and type into its fields.
        QApplication::setActiveWindow(&dialog());
    }

private Q_SLOTS:
    void itShowsTheCurrentSettingsInShownForm() {
        openDialog();
        // Terror is shown with its sign turned and its ends swapped: the stored lower limit of -90
        // appears as the maximum 90 in EditU2. Attack is shown as stored, so its lower limit -100
        // stands in EditA1 as it is.
        QCOMPARE(dialogField("EditU1")->text(), QStringLiteral("0"));
        QCOMPARE(dialogField("EditU2")->text(), QStringLiteral("90"));
        QCOMPARE(dialogField("EditA1")->text(), QStringLiteral("-100"));
        QVERIFY(ui::find<QRadioButton>(&dialog(), QStringLiteral("RadioButtonU2"))->isChecked());
        QVERIFY(ui::find<QRadioButton>(&dialog(), QStringLiteral("RadioButtonA1"))->isChecked());
        dialog().close();
    }

    void typingTakesValuesInKeyByKeyAndEnterShowsThemAgain() {
        openDialog();
        QLineEdit* minimum = dialogField("EditA1");
        minimum->setFocus();
        minimum->clear();
        QTest::keyClick(minimum, Qt::Key_Minus);
        // A lone minus is not a number yet, and at this point the limit reads 0, no longer the
        // -100 shown on opening.
        QCOMPARE(window().scenario().settings.limit(EffectKind::Attack).lo, 0);
        QTest::keyClicks(minimum, QStringLiteral("20"));
        // The limit is read before Return is pressed, so the typed keys alone must have stored it.
        QCOMPARE(window().scenario().settings.limit(EffectKind::Attack).lo, -20);
        QTest::keyClick(minimum, Qt::Key_Return);
        QCOMPARE(minimum->text(), QStringLiteral("-20"));
        QTest::keyClick(minimum, Qt::Key_X); // discarded by the key filter
        QCOMPARE(minimum->text(), QStringLiteral("-20"));
        dialog().close();
    }

    void aSignAfterTheFirstDigitIsDiscardedButBeforeItPasses() {
        openDialog();
        QLineEdit* maximum = dialogField("EditA2");
        maximum->setFocus();
        maximum->setText(QStringLiteral("150"));
        // setText() leaves the cursor at the end, so it is placed by hand. At position 1 the sign
        // would make "1-50" and is dropped; at position 0 it makes "-150".
        maximum->setCursorPosition(1);
        QTest::keyClick(maximum, Qt::Key_Minus);
        QCOMPARE(maximum->text(), QStringLiteral("150"));
        maximum->setCursorPosition(0);
        QTest::keyClick(maximum, Qt::Key_Minus);
        QCOMPARE(maximum->text(), QStringLiteral("-150"));
        dialog().close();
    }

    void aSignOverAWhollySelectedValueReplacesIt() {
        openDialog();
        QLineEdit* minimum = dialogField("EditA1");
        QTest::mouseClick(minimum, Qt::LeftButton); // a press selects all of "-100"
        minimum->setText(QStringLiteral("100"));
        // setText() drops the selection made by the click, so the text is selected again. The
        // first key then replaces the whole "100" with "-", and the digits complete "-20". The
        // cursor stands behind the last digit here, so a filter that looked only at the cursor
        // would discard the sign.
        minimum->selectAll();
        QTest::keyClicks(minimum, QStringLiteral("-20"));
        QCOMPARE(minimum->text(), QStringLiteral("-20"));
        QCOMPARE(window().scenario().settings.limit(EffectKind::Attack).lo, -20);
        dialog().close();
    }

    void onlyTheFieldsTakeTheFocusSoNoKeyFlipsARule() {
        openDialog();
        // findChildren() searches the whole tree below the dialog, so controls nested in group
        // boxes are checked as well. A focused radio button would react to the arrow keys and the
        // space bar.
        for (QWidget* control : dialog().findChildren<QWidget*>()) {
            if (qobject_cast<QLineEdit*>(control) == nullptr) {
                QCOMPARE(control->focusPolicy(), Qt::NoFocus);
            }
        }
        dialog().close();
    }

    void aTypedDefenceMaximumReachesTheBattle() {
        openDialog();
        BattleScenario expected;
        expected.attacker.counts = {0, 500, 0, 0, 0, 0, 0, 0};
        expected.defender.counts = {0, 0, 400, 0, 0, 0, 0, 0};
        // The amount of 60 lies above the maximum of 35 typed below, so the limit has something to
        // cut.
        expected.defender.magic.add({.terrain = 0, .target = 1, .unitClass = 0, .stat = 2, .negative = 0, .amount = 60, .absolute = 1});
        // The scenario is loaded while the dialog is already open; the maximum typed afterwards
        // must reach the settings this battle is fought with.
        window().loadScenario(expected);
        QLineEdit* defenceMaximum = dialogField("EditZ2");
        defenceMaximum->setFocus();
        defenceMaximum->clear();
        QTest::keyClicks(defenceMaximum, QStringLiteral("35"));
        dialog().close();
        fight();

        // The report without the limit is taken first, since the next line changes the settings
        // inside `expected`.
        const QStringList withoutTheLimit = coreReport(expected);
        setShownMaximum(expected.settings, EffectKind::Defence, 35);
        QCOMPARE(reportLines(), coreReport(expected));
        // Without this check the comparison above could pass even if the limit had no effect on
        // this battle.
        QVERIFY(reportLines() != withoutTheLimit);
    }

    void terrorLimitsChangeTheBattleAndResetRestoresThem() {
        openDialog();
        QLineEdit* terrorMaximum = dialogField("EditU2");
        terrorMaximum->setFocus();
        terrorMaximum->clear();
        QTest::keyClicks(terrorMaximum, QStringLiteral("10"));
        // The shown maximum 10 is stored as the lower limit -10.
        QCOMPARE(window().scenario().settings.limit(EffectKind::Terror).lo, -10);
        ui::find<QRadioButton>(&dialog(), QStringLiteral("RadioButtonU1"))->click();
        QCOMPARE(window().scenario().settings.rule(EffectKind::Terror), StackingRule::Sum);
        // One click must bring back the limit, the rule and the shown text together; the three
        // comparisons below check each of them.
        ui::find<QPushButton>(&dialog(), QStringLiteral("ButtonU"))->click();
        QCOMPARE(window().scenario().settings.limit(EffectKind::Terror).lo, -90);
        QCOMPARE(window().scenario().settings.rule(EffectKind::Terror), StackingRule::Max);
        QCOMPARE(terrorMaximum->text(), QStringLiteral("90"));
        dialog().close();
    }
};

} // namespace torvik::test

// Q_OBJECT stands in a .cpp file here, so moc's output has to be included at the end of the same
// file; without it the class would lack its meta-object and the test its slots.
TORVIK_WINDOW_TEST_MAIN(torvik::test::ParametersDialogTest)
#include "parameters_dialog_test.moc"
