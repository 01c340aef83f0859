// Undo and redo in the main window, driven by the keys and the "Бой" menu as a player does.

#include "fortifications/widgets/building_dialog.h"
#include "magic/dialogs/magic_dialog.h"
#include "magic/dialogs/parameters_dialog.h"
#include "optimiser/widgets/optimiser_panel.h"
#include "window_test_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace torvik::test {

// Takes a text snapshot of the main window's controls before and after a change, then checks that
// Ctrl+Z brings back the first and Ctrl+Y the second. shownControls makes the snapshots, and
// battleMenuEntry finds the undo and redo entries, whose texts also tell the name of the step. The
// history belongs to the window, so each test starts with openWindow() and its undo presses must
// match the steps made since. Keys go to whatever has the focus, so tests that opened a dialog
// make the main window active again before pressing them.
class UndoRedoTest : public WindowTest {
    Q_OBJECT

    // Every named control of the main window as the player sees it: enabled and shown, and for
    // a shown one its text, choice, picture and hint.
    QStringList shownControls() {
        // Two snapshots can be compared line by line because findChildren walks the same tree in
        // the same order, provided no named control is created or destroyed in between.
        QStringList lines;
        for (QWidget* widget : window().findChildren<QWidget*>()) {
            // findChildren also descends into dialogs owned by the main window. Their controls
            // have another window() and are left out, so a change inside a dialog shows here only
            // through its effect on the main window.
            if (widget->objectName().isEmpty() || widget->window() != &window()) {
                continue;
            }
            // A line begins like "Edit112 on shown" and goes on with the contents, such as "300".
            // isVisibleTo asks about visibility relative to the main window, so the answer does
            // not depend on the window itself being on screen.
            QString line = widget->objectName() + (widget->isEnabled() ? " on" : " off") +
                           (widget->isVisibleTo(&window()) ? " shown" : " hidden");
            if (!widget->isVisibleTo(&window())) {
                lines << line; // what a hidden control holds is not seen
                continue;
            }
            if (auto* field = qobject_cast<QLineEdit*>(widget)) {
                line += " " + field->text();
            } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
                line += " " + box->currentText();
            } else if (auto* speed = qobject_cast<ui::SpeedButton*>(widget)) {
                // Tried before the general button case below, so that a speed button is recorded
                // by isChosen() and not by isChecked().
                line += " " + speed->text() + (speed->isChosen() ? " chosen" : "");
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                line += " " + button->text() + (button->isChecked() ? " checked" : "");
            } else if (auto* label = qobject_cast<QLabel*>(widget)) {
                // The checksum turns the picture into a number that can be compared as text. A
                // label without a picture gives an empty image and so the same number each time.
                // The image is kept in a variable because QByteArrayView only points at its bytes
                // and does not own them.
                const QImage picture = label->pixmap().toImage();
                line += " " + label->text() + " picture " +
                        QString::number(
                            qChecksum(QByteArrayView(picture.constBits(), picture.sizeInBytes())));
            } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
                line += " " + memo->toPlainText();
            }
            if (!widget->toolTip().isEmpty()) {
                line += " hint " + widget->toolTip();
            }
            lines << line;
        }
        return lines;
    }

    QAction* battleMenuEntry(const QString& startingWith) const {
        // Entries are looked up by how they begin because the rest changes: "Отменить" alone when
        // there is nothing to undo, "Отменить: численность" after a count is typed. The first
        // match wins.
        for (QAction* action :
             control<QPushButton>(QStringLiteral("ButtonBattle"))->menu()->actions()) {
            if (action->text().startsWith(startingWith)) {
                return action;
            }
        }
        // qFatal ends the program, so callers can use the returned action without checking for
        // null.
        qFatal("no entry %s in the battle menu", qPrintable(startingWith));
    }

    void pressKeys(QKeyCombination keys) {
        // The focus is asked for across the whole application, so a field of a dialog that still
        // has it would receive the keys instead of the main window.
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused != nullptr ? focused : &window(), keys.key(),
                        keys.keyboardModifiers());
    }

    void undoKeys() { pressKeys(Qt::CTRL | Qt::Key_Z); }
    void redoKeys() { pressKeys(Qt::CTRL | Qt::Key_Y); }

    // Ctrl+Z shows the controls as `before`, Ctrl+Y as `after` again.
    void checkUndoAndRedo(const QStringList& before, const QStringList& after) {
        // Ends in the state it started from, `after`, so a caller can go on with further steps.
        undoKeys();
        QCOMPARE(shownControls(), before);
        redoKeys();
        QCOMPARE(shownControls(), after);
    }

  private Q_SLOTS:
    void ctrlZAfterTypingACountGivesBackEveryControlAndTheReportAndCtrlYTypesItAgain() {
        openWindow();
        // This earlier count is a step of its own. Undoing the next one must stop here and not go
        // back to the freshly opened window.
        typeInto(QStringLiteral("Edit115"), QStringLiteral("40"));
        const QStringList before = shownControls();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("300")); // three keys, one step
        const QStringList after = shownControls();
        // Without this, an undo that did nothing would pass the comparisons below.
        QVERIFY(after != before);
        QCOMPARE(battleMenuEntry(QStringLiteral("Отменить"))->text(),
                 QStringLiteral("Отменить: численность"));

        undoKeys(); // the count field has the focus: the window's undo still takes the keys
        QCOMPARE(shownControls(), before);
        QCOMPARE(battleMenuEntry(QStringLiteral("Повторить"))->text(),
                 QStringLiteral("Повторить: численность"));
        QVERIFY(battleMenuEntry(QStringLiteral("Повторить"))->isEnabled());

        redoKeys();
        QCOMPARE(shownControls(), after);
        // Undone once more so that the second redo shortcut, Ctrl+Shift+Z, has a step to bring
        // back.
        undoKeys();
        pressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        QCOMPARE(shownControls(), after);
    }

    void eachClickIsAStepThatUndoTakesBackInTurn() {
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("300"));
        typeInto(QStringLiteral("Edit212"), QStringLiteral("250"));
        // seen[0] is the state after the two counts were typed, and each action below appends the
        // state it leaves. The typing steps themselves are not in the list, so the undo loop stops
        // short of them.
        QList<QStringList> seen{shownControls()};
        QTest::mouseClick(control<QWidget>(QStringLiteral("SpeedButton113")),
                          Qt::LeftButton); // level
        seen << shownControls();
        QTest::mouseClick(control<QCheckBox>(QStringLiteral("CheckBox21")),
                          Qt::LeftButton); // renegade
        seen << shownControls();
        QTest::mouseClick(control<QWidget>(QStringLiteral("SpeedButtonA213")),
                          Qt::LeftButton); // "макс"
        seen << shownControls();
        auto* faction = control<QComboBox>(QStringLiteral("ComboBox11"));
        // The focus and the key choose the next faction as a player would, not through
        // setCurrentIndex.
        faction->setFocus();
        QTest::keyClick(faction, Qt::Key_Down); // "Эльф": other pictures, hero and levels
        seen << shownControls();
        fight(); // the report and the wave buttons change
        seen << shownControls();
        QCOMPARE(battleMenuEntry(QStringLiteral("Отменить"))->text(),
                 QStringLiteral("Отменить: расчет боя"));
        // Five actions make six states, seen[0] to seen[5]. The window shows seen[5], so the first
        // undo must give seen[4] and the fifth seen[0]. The size is cast to int so that step can
        // fall to -1 and end the loop.
        for (int step = static_cast<int>(seen.size()) - 2; step >= 0; --step) {
            undoKeys();
            QCOMPARE(shownControls(), seen[step]);
        }
        // Five redos then walk forward again, from seen[1] to seen[5].
        for (int step = 1; step < static_cast<int>(seen.size()); ++step) {
            redoKeys();
            QCOMPARE(shownControls(), seen[step]);
        }
    }

    void eachPanelControlNamesItsStepAndUndoGivesTheControlsBack() {
        struct Click {
            const char* control;
            Qt::MouseButton button;
            const char* stepName;
        };
        // The rows run in this order on one window, each starting from what the row before left. A
        // click has to change something visible, so the zeroing and the full reset come last,
        // while there are still counts to clear.
        const Click clicks[] = {
            {"SpeedButton114", Qt::LeftButton, "уровень"},
            {"SpeedButton215", Qt::RightButton, "уровень"}, // all levels at once
            {"SpeedButtonA211", Qt::LeftButton, "уровень атаки"},
            {"SpeedButtonZ2", Qt::LeftButton, "защитник"},
            {"CheckBoxZ", Qt::LeftButton, "защита за жемчуг"},
            {"SpeedButton11", Qt::LeftButton, "обнуление численности"},
            {"SpeedButton21", Qt::RightButton, "сброс всей армии с магией"},
        };
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("300"));
        typeInto(QStringLiteral("Edit212"), QStringLiteral("250"));
        for (const Click& click : clicks) {
            const QStringList before = shownControls();
            clickAt(control<QWidget>(QString::fromLatin1(click.control)), {}, click.button);
            const QStringList after = shownControls();
            // The control's name serves as the message, to tell which row failed.
            QVERIFY2(after != before, click.control);
            // The step names hold Cyrillic letters in UTF-8, so they need fromUtf8, while the
            // control names are plain Latin.
            QCOMPARE(battleMenuEntry(QStringLiteral("Отменить"))->text(),
                     QStringLiteral("Отменить: ") + QString::fromUtf8(click.stepName));
            checkUndoAndRedo(before, after);
        }
    }

    void typingTheRetreatOrALimitOfTheParametersIsOneStep() {
        openWindow();
        const QStringList before = shownControls();
        // The limits are shown in the parameters dialog, which the snapshots leave out, so the
        // settings are kept and compared separately.
        const EffectSettings settingsBefore = window().scenario().settings;
        auto* retreat = control<QLineEdit>(QStringLiteral("Edit11"));
        retreat->setFocus();
        // With the old text selected, the first key replaces it and the field ends up holding
        // exactly "75".
        retreat->selectAll();
        QTest::keyClicks(retreat, QStringLiteral("75"));
        QCOMPARE(battleMenuEntry(QStringLiteral("Отменить"))->text(), QStringLiteral("Отменить: отступать при потерях"));

        ParametersDialog& parameters = window().parametersDialog();
        parameters.viewparam();
        parameters.show();
        // The keys below depend on the field having the focus, and a field gets that only in the
        // active window.
        QApplication::setActiveWindow(&parameters);
        QLineEdit* minimum = parameters.minimumField(EffectKind::Attack);
        minimum->setFocus();
        minimum->clear();
        QTest::keyClicks(minimum, QStringLiteral("-20"));
        // The field passes through "-" and "-2" on the way, and the scenario must end with the
        // whole number.
        QCOMPARE(window().scenario().settings.limit(EffectKind::Attack).lo, -20);
        QCOMPARE(battleMenuEntry(QStringLiteral("Отменить"))->text(), QStringLiteral("Отменить: параметры"));
        parameters.close();

        window().activateWindow();
        // The window system grants activation in its own time, and keys pressed before that might
        // not reach the main window.
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        undoKeys(); // the three keys of the limit at once
        QCOMPARE(battleMenuEntry(QStringLiteral("Отменить"))->text(), QStringLiteral("Отменить: отступать при потерях"));
        // Only the limit's step has been taken back: the settings are as at the start, while the
        // entry above already names the retreat.
        QVERIFY(window().scenario().settings == settingsBefore);
        undoKeys(); // both keys of the retreat at once
        QCOMPARE(shownControls(), before);
        // Two undos have emptied the history, which shows that the five keys typed made two steps
        // and no more.
        QVERIFY(!battleMenuEntry(QStringLiteral("Отменить"))->isEnabled());
    }

    void loadingABattleThroughTheMenuIsOneStepThatUndoTakesBack() {
        openWindow();
        typeInto(QStringLiteral("Edit114"), QStringLiteral("222"));
        control<QComboBox>(QStringLiteral("ComboBoxTerr"))->setCurrentIndex(6);
        const QString path = folder_.filePath(QStringLiteral("battle.json"));
        QCOMPARE(window().saveBattleTo(path), QString());
        // The count, the terrain and the report now differ from the saved battle, so loading has
        // something to change and undo has all three to bring back.
        typeInto(QStringLiteral("Edit114"), QStringLiteral("1"));
        control<QComboBox>(QStringLiteral("ComboBoxTerr"))->setCurrentIndex(2);
        fight();
        const QStringList before = shownControls();

        // Triggering the menu entry does not return until the file dialog closes. The answer is
        // therefore queued beforehand and runs inside the dialog's own event loop. Capturing by
        // reference is sound because this function is still waiting there.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY2(dialog != nullptr, "no file dialog opened");
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept(); // accept() is protected in QFileDialog
        });
        expectModalDialog();
        battleMenuEntry(QStringLiteral("загрузить бой"))->trigger();
        // 222 is the saved count, proof that the file was really loaded and the dialog not merely
        // closed.
        QCOMPARE(control<QLineEdit>(QStringLiteral("Edit114"))->text(), QStringLiteral("222"));
        const QStringList loaded = shownControls();
        QCOMPARE(battleMenuEntry(QStringLiteral("Отменить"))->text(),
                 QStringLiteral("Отменить: загрузка боя"));

        window().activateWindow(); // the file dialog has closed
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        checkUndoAndRedo(before, loaded);
    }

    void aBuildingAddedAndAClosedMagicDialogAreStepsThatUndoTakesBack() {
        openWindow();
        typeInto(QStringLiteral("Edit212"), QStringLiteral("250"));
        QList<QStringList> seen{shownControls()};
        // The dialog is opened by pressing the picture in the main window, as a player does, and
        // not through openForChoosing().
        QTest::mouseClick(ui::find<QWidget>(control<QWidget>(QStringLiteral("PanelZ")), QStringLiteral("ImageZ0")),
                          Qt::LeftButton);
        BuildingDialog& buildings = window().buildingDialog();
        QTest::mouseClick(ui::find<QWidget>(&buildings, QStringLiteral("ImageZ2")), Qt::LeftButton); // a tower
        QTest::mouseClick(ui::find<QWidget>(&buildings, QStringLiteral("SpeedButton2")), Qt::LeftButton);
        ui::find<QPushButton>(&buildings, QStringLiteral("Button1"))->click(); // "Добавить"
        buildings.close();
        seen << shownControls();
        QCOMPARE(battleMenuEntry(QStringLiteral("Отменить"))->text(), QStringLiteral("Отменить: постройки"));

        window().openMagicDialog(Side::Attacker, false);
        QVERIFY(window().magicDialog().addMagic());
        QVERIFY(window().magicDialog().addMagic());
        window().magicDialog().done(0);
        // The test reports the closing to the window itself, and only then looks for the step.
        window().magicDialogClosed(Side::Attacker); // both entries, one step
        seen << shownControls();
        QCOMPARE(battleMenuEntry(QStringLiteral("Отменить"))->text(), QStringLiteral("Отменить: магия"));

        window().activateWindow(); // the dialogs have closed
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        // The states run from seen[2] back to seen[1] and seen[0], then two redos lead to seen[2]
        // again.
        undoKeys();
        QCOMPARE(shownControls(), seen[1]);
        undoKeys();
        QCOMPARE(shownControls(), seen[0]);
        redoKeys();
        redoKeys();
        QCOMPARE(shownControls(), seen[2]);
    }

    void whileTheOptimiserSearchesNothingCanBeUndoneAndACancelledRunLeavesNoStep() {
        openWindow();
        // A search of millions of battles: it cannot end before the first progress report.
        QCOMPARE(window().loadBattleFrom(QStringLiteral(TORVIK_LONG_OPTIMISATION)), QString());
        QTest::mouseClick(control<QWidget>(QStringLiteral("Label30")), Qt::LeftButton);
        window().optimiserPanel(Side::Attacker).stepField()->setText(QStringLiteral("1"));
        // The same action object is kept for the whole test; its text and enabled state are read
        // again at each check.
        QAction* undo = battleMenuEntry(QStringLiteral("Отменить"));
        QCOMPARE(undo->text(), QStringLiteral("Отменить: загрузка боя"));
        const BattleScenario loaded = window().scenario();

        bool undoOffDuringRun = false;
        int reports = 0;
        // runOptimiser returns only when the run is over, so a progress report is the one place
        // where the test can look at the menu and press keys during the run. The first report does
        // all of it; later ones return at once.
        connect(&window().optimiserPanel(Side::Attacker), &OptimiserPanel::progress, this, [&] {
            if (++reports > 1) {
                return;
            }
            // Kept in a flag and checked after the run, because a failed QVERIFY in here would
            // leave only this lambda. It is read before Escape, which cancels the run.
            undoOffDuringRun =
                !undo->isEnabled() && !battleMenuEntry(QStringLiteral("Повторить"))->isEnabled();
            undoKeys(); // nothing happens: the run's battle is not the window's to change
            QTest::keyClick(&window(), Qt::Key_Escape);
        });
        window().runOptimiser(Side::Attacker);

        // The flag starts as false, so this also fails when no progress report came at all.
        QVERIFY(undoOffDuringRun);
        QVERIFY(window().scenario() == loaded);
        QVERIFY(undo->isEnabled());
        // The last step is still the loading, so neither the run nor the undo keys pressed during
        // it touched the history.
        QCOMPARE(undo->text(), QStringLiteral("Отменить: загрузка боя"));
    }

    void withNothingToTakeBackBothEntriesAreOffAndTheKeysChangeNothing() {
        openWindow();
        QAction* undo = battleMenuEntry(QStringLiteral("Отменить"));
        QAction* redo = battleMenuEntry(QStringLiteral("Повторить"));
        // With no step to name, the entry is the bare word, without a colon and a name.
        QCOMPARE(undo->text(), QStringLiteral("Отменить"));
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        const QStringList before = shownControls();
        undoKeys();
        redoKeys();
        QCOMPARE(shownControls(), before);
    }
};

} // namespace torvik::test

TORVIK_WINDOW_TEST_MAIN(torvik::test::UndoRedoTest)
#include "undo_redo_test.moc"
