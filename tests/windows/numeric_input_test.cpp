// The number fields' shared manners, seen from the player's side: presses anywhere tidy and
// take fields by where the pointer is, the wheel and the arrow keys step "шаг:", and the dialogs
// tidy their own fields on every press while they are active.

#include "army/widgets/exact_attack_dialog.h"
#include "magic/dialogs/magic_dialog.h"
#include "magic/dialogs/parameters_dialog.h"
#include "window_test_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QWindow>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

namespace torvik::test {

// Drives the main window and its dialogs with simulated presses, wheel turns and keys, then reads
// back the text, selection, focus and alignment of the number fields. Every test calls openWindow
// before it looks up a control by object name, and the tests that need an optimiser panel shown
// click its strip next. A slot ending in _data supplies the rows for the slot of the same name.
// Dialog tests also make the dialog the active window before pressing in it, and they end it
// themselves.
class NumericInputTest : public WindowTest {
    Q_OBJECT

    QLineEdit* field(const char* name) { return control<QLineEdit>(QString::fromLatin1(name)); }
    // Looks at the one flag only, so vertical flags in the same value do not disturb it. In these
    // tests a settled count is right-justified and one taken for editing is not.
    static bool isRightJustified(const QLineEdit* edit) { return (edit->alignment() & Qt::AlignRight) != 0; }

    // A press with the pointer at `point` of `widget`: it lands on whatever lies there.
    static void pressAt(QWidget* widget, QPoint point, Qt::MouseButton button = Qt::LeftButton) {
        // QTest reads a null point as the widget's centre, and QPoint(0, 0) is null. A press near
        // a corner therefore needs an offset such as (1, 1) or (2, 2).
        QTest::mouseClick(widget, button, {}, point);
    }
    // A positive delta turns the wheel away from the player, a negative one towards them; 120 is
    // one ordinary notch. sendEvent delivers before it returns, so callers can compare the text
    // straight away, and it reaches the field even when the field is not visible.
    void turnWheelOver(QLineEdit* step, int delta) {
        const QPointF local(5, 5);
        QWheelEvent wheel(local, step->mapToGlobal(local), {}, QPoint(0, delta), Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(step, &wheel);
    }
    // A click with no point given lands in the middle of the strip. Label30 leads to EditOpt11 and
    // EditSh11, Label33 to EditSh21.
    void openOptimiserPanel(const char* strip) {
        QTest::mouseClick(control<QWidget>(QString::fromLatin1(strip)), Qt::LeftButton);
    }
    template <typename Dialog> void activate(Dialog& dialog) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // A failed QCOMPARE returns from this helper only: the failure is recorded, but the
        // calling test goes on.
        QCOMPARE(QApplication::activeWindow(), &dialog);
    }

private Q_SLOTS:
    // Follows one count through both states: taken by a press on its own panel, then settled by a
    // press on an unrelated control.
    void aPressOverASlotTakesItsCountAndElsewhereSettlesIt() {
        openWindow();
        auto* slot3 = field("Edit113");
        slot3->setText(QStringLiteral("250"));
        // Over slot 3's panel, away from its level button: the count is taken, all selected.
        auto* panel = control<QWidget>(QStringLiteral("Panel113"));
        pressAt(panel, QPoint(panel->width() - 2, panel->height() / 2));
        QVERIFY(slot3->hasFocus());
        QCOMPARE(slot3->selectedText(), QStringLiteral("250"));
        QVERIFY(!isRightJustified(slot3));

        // The field still has the focus here, so the next press has to settle it while it is being
        // edited and empty.
        slot3->clear();
        pressAt(control<QWidget>(QStringLiteral("Memo1")), QPoint(10, 10));
        QCOMPARE(slot3->text(), QStringLiteral("0"));
        QVERIFY(isRightJustified(slot3));
    }

    void aClickIntoANumberFieldSelectsItsWholeTextReadyToBeOvertyped_data() {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QPoint>("within"); // where in the field the click lands; null: the middle
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::newRow("zero, then 1000") << "Edit113" << "0" << QPoint() << "1000" << false;
        QTest::newRow("23450, then 9") << "Edit218" << "23450" << QPoint() << "9" << false;
        // The click position varies because a plain click would only put the text cursor there: a
        // 9 typed at the left edge of 23450 would give 923450 instead of 9.
        QTest::newRow("23450 at its left edge, then 9") << "Edit111" << "23450" << QPoint(3, 10) << "9" << false;
        QTest::newRow("60, then a pasted 123") << "Edit115" << "60" << QPoint() << "123" << true;
        QTest::newRow("the minimum, then 50") << "EditOpt11" << "0" << QPoint() << "50" << false;
        QTest::newRow("the defender's minimum, pasted") << "EditOpt21" << "75" << QPoint(4, 4) << "8" << true;
    }
    void aClickIntoANumberFieldSelectsItsWholeTextReadyToBeOvertyped() {
        QFETCH(QString, fieldName);
        QFETCH(QString, shown);
        QFETCH(QPoint, within);
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        openWindow();
        // Both panels are opened for every row, so the same steps serve the slot counts and the
        // EditOpt fields alike.
        openOptimiserPanel("Label30");
        openOptimiserPanel("Label33");
        auto* edit = control<QLineEdit>(fieldName);
        edit->setText(shown);
        clickAt(control<QWidget>(QStringLiteral("Memo1"))); // the focus starts elsewhere
        clickAt(edit, within);
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->selectedText(), shown);
        // Typing and pasting reach the field by different routes, and both must replace the
        // selection. The paste row overwrites the application's clipboard.
        if (pasted) {
            QApplication::clipboard()->setText(typed);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(edit, typed);
        }
        QCOMPARE(edit->text(), typed);
    }

    void theMinimumFieldKeepsItsAlignmentFromTheStart() {
        openWindow();
        openOptimiserPanel("Label30");
        auto* minimum = field("EditOpt11");
        // The whole alignment value is kept, so a change to any flag after the press shows up, not
        // just the loss of the right-justified one.
        const Qt::Alignment atStart = minimum->alignment();
        clickAt(control<QWidget>(QStringLiteral("Memo1")));
        QCOMPARE(minimum->alignment(), atStart);
        QVERIFY(isRightJustified(minimum));
    }

    void aSecondQuickClickIntoACountKeepsItWhollySelected() {
        openWindow();
        auto* edit = field("Edit114");
        edit->setText(QStringLiteral("4321"));
        QWindow* handle = window().windowHandle();
        // The double click goes to the window's handle, not to the field, so the point must be in
        // window coordinates and the event finds its own way to the widget under it.
        const QPoint at = edit->mapTo(&window(), QPoint(6, 8));
        QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
        QCOMPARE(edit->selectedText(), QStringLiteral("4321"));
    }

    // Unlike a press on the bare panel of a slot, this one only settles: the emptied count becomes
    // "0", but the field must not take the focus.
    void aPressOnTheLevelButtonSettlesTheCountAndKeepsTheButtonsClick() {
        openWindow();
        auto* slot2 = field("Edit112");
        slot2->clear();
        QTest::mouseClick(control<QWidget>(QStringLiteral("SpeedButton112")), Qt::LeftButton);
        QCOMPARE(slot2->text(), QStringLiteral("0"));
        QVERIFY(!slot2->hasFocus());
    }

    void secondPressesAtTheSamePlaceCountAgain() {
        openWindow();
        auto* slot3 = field("Edit113");
        auto* panel = control<QWidget>(QStringLiteral("Panel113"));
        const QPoint overSlot(panel->width() - 2, panel->height() / 2);
        pressAt(panel, overSlot);
        // Undoes by hand what the first press did, so the checks below can only pass if the second
        // press, with the pointer unmoved, does the work again.
        slot3->clear();
        slot3->setAlignment(Qt::AlignLeft);
        pressAt(panel, overSlot);
        QCOMPARE(slot3->selectedText(), slot3->text());
        QVERIFY(slot3->hasFocus());
    }

    // The steps run from 1 to 10000 and stop at both ends: 10000 down gives 1000, 1 down stays 1,
    // 10000 up stays 10000. A value of 100000 lies outside that run and moves in neither
    // direction.
    void theWheelAndTheArrowsStepThroughThePowersOfTen_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<QString>("after");
        QTest::newRow("towards the player from 10000") << "10000" << -120 << "1000";
        QTest::newRow("towards the player from 1") << "1" << -120 << "1";
        QTest::newRow("away from 1000") << "1000" << 120 << "10000";
        QTest::newRow("away from 10000") << "10000" << 120 << "10000";
        QTest::newRow("a start-up step of 100000 down") << "100000" << -120 << "100000";
        QTest::newRow("a start-up step of 100000 up") << "100000" << 120 << "100000";
    }
    void theWheelAndTheArrowsStepThroughThePowersOfTen() {
        QFETCH(QString, shown);
        QFETCH(int, wheel);
        QFETCH(QString, after);
        openWindow();
        openOptimiserPanel("Label30");
        auto* step = field("EditSh11");
        step->setText(shown);
        turnWheelOver(step, wheel);
        QCOMPARE(step->text(), after);
        // Nothing set the focus before this, so it is the wheel turn that gives it to the step
        // field.
        QVERIFY(step->hasFocus());
        // The wheel may already have moved the value, so the arrow key starts again from the same
        // number and must reach the same result.
        step->setText(shown);
        QTest::keyClick(step, wheel < 0 ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(step->text(), after);
    }

    void eachArrowReleaseStepsOnce() {
        openWindow();
        openOptimiserPanel("Label33");
        auto* step = field("EditSh21");
        step->setText(QStringLiteral("1"));
        step->setFocus();
        QTest::keyClick(step, Qt::Key_Up);
        // keyClick sends a press and a release. Two clicks take 1 to 10 and then to 100; if both
        // halves of a click counted, the result would be 10000.
        QTest::keyClick(step, Qt::Key_Up);
        QCOMPARE(step->text(), QStringLiteral("100"));
        QTest::keyClick(step, Qt::Key_Down);
        QCOMPARE(step->text(), QStringLiteral("10"));
        // Left is an arrow key too, but it must leave the step alone.
        QTest::keyClick(step, Qt::Key_Left);
        QCOMPARE(step->text(), QStringLiteral("10"));
    }

    // "шаг:" takes no typing: it has no field's frame or white box, no text cursor, and its hint
    // (and the arrow beside it) says how it changes.
    void theStepLooksLikeNoFieldAndItsHintSaysHowItChanges() {
        openWindow();
        openOptimiserPanel("Label30");
        auto* step = field("EditSh11");
        QVERIFY(!step->hasFrame());
        QVERIFY(step->cursor().shape() != Qt::IBeamCursor);
        auto* panel = control<QWidget>(QStringLiteral("PanelOpt114"));
        // Renders the panel with its children, so the colours compared are those actually painted.
        // Both points are mapped into the panel's coordinates to match the image.
        const QImage look = panel->grab().toImage();
        const QPoint inside = step->mapTo(panel, QPoint(3, 3));
        // No box of its own behind the number: the panel's own colour, as just beside it.
        QCOMPARE(look.pixelColor(inside), look.pixelColor(step->mapTo(panel, QPoint(-1, 3))));
        // The cast gives both list entries the type QWidget*; without it the braced list would mix
        // pointer types and not compile.
        for (QWidget* hinted : {static_cast<QWidget*>(step), control<QWidget>(QStringLiteral("LabelSh11"))}) {
            QVERIFY(hinted->toolTip().contains(QStringLiteral("колесо")));
            QVERIFY(hinted->toolTip().contains(QStringLiteral("стрелки")));
        }
        const QString before = step->text();
        step->setFocus();
        QTest::keyClicks(step, QStringLiteral("5"));
        QCOMPARE(step->text(), before);
    }

    // The optimiser panel is deliberately left unopened. The event is sent straight to the field,
    // so the field's handling has to refuse it.
    void aWheelOverAHiddenPanelsStepChangesNothing() {
        openWindow();
        auto* step = field("EditSh11");
        const QString before = step->text();
        turnWheelOver(step, 120);
        QCOMPARE(step->text(), before);
    }

    // The same spot beside the field acts by button: with "75" shown, the right button gives "0"
    // and the left keeps "75", and both leave the text selected.
    void theMinimumPanelTakesAndResetsItsField() {
        openWindow();
        openOptimiserPanel("Label30");
        auto* minimum = field("EditOpt11");
        auto* minimumPanel = control<QWidget>(QStringLiteral("PanelOpt112"));
        minimum->setText(QStringLiteral("75"));
        // Right button beside the field: back to "0", selected.
        pressAt(minimumPanel, QPoint(2, 2), Qt::RightButton);
        QCOMPARE(minimum->text(), QStringLiteral("0"));
        QVERIFY(minimum->hasFocus());
        QCOMPARE(minimum->selectedText(), QStringLiteral("0"));
        // Left button beside it: taken, the value kept.
        minimum->setText(QStringLiteral("75"));
        pressAt(minimumPanel, QPoint(2, 2));
        QCOMPARE(minimum->text(), QStringLiteral("75"));
        QCOMPARE(minimum->selectedText(), QStringLiteral("75"));
        // Elsewhere: an emptied minimum comes back as "0".
        minimum->clear();
        pressAt(control<QWidget>(QStringLiteral("Memo1")), QPoint(10, 10));
        QCOMPARE(minimum->text(), QStringLiteral("0"));
    }

    void aPressInTheMagicDialogFillsEmptyFieldsAndTakesTheFrameUnderThePointer() {
        openWindow();
        window().openMagicDialog(Side::Defender, false);
        MagicDialog& dialog = window().magicDialog();
        activate(dialog);
        auto* towers = ui::find<QLineEdit>(&dialog, QStringLiteral("EditOb"));
        auto* amount = ui::find<QLineEdit>(&dialog, QStringLiteral("EditSkolko"));
        auto* magicTowers = ui::find<QLineEdit>(&dialog, QStringLiteral("EditMag"));
        towers->clear();
        amount->clear();
        // Two leading zeros show that a press removes just one: "007" becomes "07", not "7".
        magicTowers->setText(QStringLiteral("007"));
        auto* frame = ui::findControl(&dialog, QStringLiteral("PanelMag"));
        pressAt(frame, QPoint(1, 1));
        QCOMPARE(towers->text(), QStringLiteral("0"));
        QCOMPARE(amount->text(), QStringLiteral("0"));
        QCOMPARE(magicTowers->text(), QStringLiteral("07")); // one leading zero a press
        QVERIFY(magicTowers->hasFocus());
        QCOMPARE(magicTowers->selectedText(), QStringLiteral("07"));

        // The frame rule is not limited to number fields: here the control that takes the focus is
        // a combo box.
        pressAt(ui::findControl(&dialog, QStringLiteral("PanelTr")), QPoint(1, 1));
        QVERIFY(ui::findControl(&dialog, QStringLiteral("ComboBoxTr"))->hasFocus());

        // The main window's rules sleep meanwhile: an emptied count stays empty.
        field("Edit111")->clear();
        pressAt(frame, QPoint(1, 1));
        // QString() compares equal to any empty string, so this checks for emptiness only.
        QCOMPARE(field("Edit111")->text(), QString());
        dialog.done(0);
        // The window is told about the closing after the dialog has ended, with the same side it
        // was opened for.
        window().magicDialogClosed(Side::Defender);
    }

    void aPressInTheExactAttackDialogFillsItsEmptyFields() {
        openWindow();
        window().enterExactMode(Side::Attacker, false);
        ExactAttackDialog& dialog = window().exactDialog();
        activate(dialog);
        dialog.field(3)->clear();
        dialog.field(8)->clear();
        // The press lands on field 1, while the emptied ones are 3 and 8: tidying covers fields
        // the pointer is nowhere near.
        pressAt(dialog.field(1), QPoint(2, 2));
        QCOMPARE(dialog.field(3)->text(), QStringLiteral("0"));
        QCOMPARE(dialog.field(8)->text(), QStringLiteral("0"));
        dialog.done(0);
    }

    void aPressInTheParametersDialogShowsTheValuesInForce() {
        openWindow();
        ParametersDialog& dialog = window().parametersDialog();
        dialog.viewparam();
        activate(dialog);
        auto* maximum = dialog.maximumField(EffectKind::Health);
        // Read after viewparam and before the edit, so the test depends on no particular number.
        const QString inForce = maximum->text();
        maximum->setText(QStringLiteral("-")); // half typed, not taken in
        // The press goes to the minimum field, so the maximum gets its value back without being
        // pressed itself.
        pressAt(dialog.minimumField(EffectKind::Health), QPoint(2, 2));
        QCOMPARE(maximum->text(), inForce);
        dialog.close();
    }
};

} // namespace torvik::test

// The moc include that follows is needed because a Q_OBJECT class is defined in this source file,
// and it must come after the class.
TORVIK_WINDOW_TEST_MAIN(torvik::test::NumericInputTest)
#include "numeric_input_test.moc"
