// What one press of the player is for undo: one step, named in the window's own words, that a
// single Ctrl+Z takes back whole.

#include "army/widgets/army_panel.h"
#include "army/widgets/exact_attack_dialog.h"
#include "optimiser/widgets/optimiser_panel.h"
#include "window_test_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace torvik::test {

// Checks how many undo steps a single action makes and what the step is called. steps() reads the
// length of the window's history and undoEntry the text of the menu entry, so a test notes the
// length, acts, and compares both. undoKeys then takes the step back, and the counts or the whole
// scenario must match what was noted before. Lengths are compared as differences, because the
// typing that prepares a test makes steps too.
class UndoStepsTest : public WindowTest {
    Q_OBJECT

    void press(const char* name) { clickAt(control<QWidget>(QString::fromLatin1(name))); }
    std::size_t steps() { return window().state().history().undoCount(); }

    QString undoEntry() const {
        for (QAction* action : control<QPushButton>(QStringLiteral("ButtonBattle"))->menu()->actions()) {
            if (action->text().startsWith(QStringLiteral("Отменить"))) {
                return action->text();
            }
        }
        // An empty text here fails the caller's comparison; the lookup itself does not stop the
        // test.
        return {};
    }

    void undoKeys() {
        // A dialog just closed may still count as the active window.
        window().activateWindow();
        QApplication::setActiveWindow(&window());
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        // Sent to the window itself, whichever of its fields has the focus.
        QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
    }

    QStringList countsShown(Side side) {
        QStringList counts;
        for (int slot = 1; slot <= 8; ++slot) {
            counts << window().armyPanel(side).countField(slot)->text();
        }
        return counts;
    }

  private Q_SLOTS:
    void eachPressOfTheOptimisersArrowIsOneNamedStep() {
        openWindow();
        // Counts the optimiser changes.
        for (const char* field : {"Edit112=400", "Edit115=90", "Edit117=300", "Edit213=150", "Edit215=40"}) {
            // "Edit112=400" becomes the field name Edit112 and the count 400.
            const QStringList nameAndCount = QString::fromLatin1(field).split(QLatin1Char('='));
            typeInto(nameAndCount[0], nameAndCount[1]);
        }
        const QStringList entered = countsShown(Side::Attacker);
        window().runOptimiser(Side::Attacker);
        const QStringList optimised = countsShown(Side::Attacker);
        // If the optimiser left the counts alone, both directions of the arrow would show the same
        // army and the checks below would prove nothing.
        QVERIFY2(optimised != entered, "the optimiser changed no count");
        press("Label30"); // the panel opens

        const std::size_t before = steps();
        // One button serves both directions: the first press goes back to the counts entered, the
        // next returns to those found.
        press("SpeedButtonOpt112"); // "<": the counts entered
        QCOMPARE(countsShown(Side::Attacker), entered);
        QCOMPARE(steps(), before + 1);
        QCOMPARE(undoEntry(), QStringLiteral("Отменить: численность до оптимизации"));
        press("SpeedButtonOpt112"); // ">": the counts found
        QCOMPARE(countsShown(Side::Attacker), optimised);
        QCOMPARE(steps(), before + 2);
        QCOMPARE(undoEntry(), QStringLiteral("Отменить: численность после оптимизации"));

        undoKeys(); // one Ctrl+Z, the whole army the press showed
        QCOMPARE(countsShown(Side::Attacker), entered);
        // This takes back the first press, "<", so the counts found by the optimiser come back,
        // not the ones entered.
        undoKeys();
        QCOMPARE(countsShown(Side::Attacker), optimised);
    }

    void exactModeAndItsDialogAreOneStep() {
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("400"));
        const BattleScenario before = window().scenario();
        const std::size_t stepsBefore = steps();
        // Set up before the press, which does not return until the dialog is closed; the Escape at
        // the end closes it.
        answerModalDialog([](QWidget* dialog) {
            auto* warriors = ui::find<QLineEdit>(dialog, QStringLiteral("Edita2"));
            warriors->setFocus();
            warriors->selectAll();
            QTest::keyClicks(warriors, QStringLiteral("12"));
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        press("SpeedButtona114"); // "точн.", its dialog, the warriors' value typed, closed
        QCOMPARE(window().scenario().attacker.attackLevel, AttackLevel::Exact);
        // Field names count from 1 and the array from 0, so Edita2 is element 1.
        QCOMPARE(window().scenario().attacker.exactAttack[1], 12.0);
        QCOMPARE(steps(), stepsBefore + 1);
        QCOMPARE(undoEntry(), QStringLiteral("Отменить: точные значения"));
        undoKeys();
        // The whole scenario is compared, so this one undo must take back both the switch to exact
        // mode and the value typed.
        QVERIFY(window().scenario() == before);
    }

    void stepsAreNamedInTheWindowsOwnWords_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("stepName");
        QTest::newRow("the renegade box") << "CheckBox11" << "отступник";
        QTest::newRow("the retreat field") << "Edit21" << "отступать при потерях";
        QTest::newRow("the upkeep level") << "ComboBoxS11" << "уровень жалования";
        QTest::newRow("a specialisation button") << "SpeedButtonZ1" << "защитник";
        QTest::newRow("an attack level button") << "SpeedButtonA113" << "уровень атаки";
        QTest::newRow("the reset button") << "SpeedButton11" << "обнуление численности";
    }
    void stepsAreNamedInTheWindowsOwnWords() {
        QFETCH(QString, control);
        QFETCH(QString, stepName);
        openWindow();
        // Gives the reset button's row a count to set to zero.
        typeInto(QStringLiteral("Edit112"), QStringLiteral("400"));
        press("Label15"); // the attacker's cost panel opens
        // The fetched variable `control` hides the fixture's method of the same name, so the
        // method has to be called through this->.
        auto* widget = this->control<QWidget>(control);
        // The kind of widget decides how it is operated: a choice box gets the Down key, a field
        // gets typed digits, and the rest get a click. A new row needs a control that one of these
        // changes.
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Down);
        } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("80"));
        } else {
            clickAt(widget);
        }
        QCOMPARE(undoEntry(), QStringLiteral("Отменить: ") + stepName);
    }
};

} // namespace torvik::test

TORVIK_WINDOW_TEST_MAIN(torvik::test::UndoStepsTest)
#include "undo_steps_test.moc"
