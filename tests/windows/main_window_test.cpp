// The main window driven as a player drives it, by control names.

#include "army/widgets/army_panel.h"
#include "magic/dialogs/parameters_dialog.h"
#include "window_test_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QPointer>
#include <QTimer>

#include <cstdlib>

namespace torvik::test {

// Operates the main window as a player would, with clicks, key presses and choices found by
// control name, and compares texts, states and the scenario afterwards. Every test starts from a
// fresh openWindow, so none depends on another's changes. Names carry their place in digits: side,
// then army 1, then slot from 1 to 8, and slot n is index n - 1 in a scenario's arrays. Where a
// step opens a modal dialog, the answer to it is arranged before the step, because the dialog
// would otherwise hold the test.
class MainWindowTest : public WindowTest {
    Q_OBJECT

    // prefix + side digit + army digit 1 + rest, e.g. named("Edit", "2", "8") is "Edit218".
    static QString named(const char* prefix, const char* side, const QString& rest = {}) {
        return QString::fromLatin1(prefix) + QString::fromLatin1(side) + QStringLiteral("1") + rest;
    }

    // A left click changes the level of one slot; a right click acts on all eight slots of that
    // army.
    void clickLevel(const QString& name, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(control<QWidget>(name), button);
    }

private Q_SLOTS:
    void theWindowOpensWithoutMakingAnyDialogAndMakesEachOnItsFirstUse() {
        MainWindow& main = openWindow();
        // What the first paint does not need waits: no dialog and no picture of one exists yet.
        QCOMPARE(main.findChildren<QDialog*>().size(), 0);
        // Has to come before the click, since the dialog is modal and the click does not return
        // while it is open.
        expectModalDialog(); // "точн." opens its dialog
        QTest::mouseClick(control<QWidget>(QStringLiteral("SpeedButtona114")), Qt::LeftButton);
        const QList<QDialog*> made = main.findChildren<QDialog*>();
        // Exactly one dialog may exist now: making the others along with it would bring back the
        // cost that opening the window avoids.
        QCOMPARE(made.size(), 1);
        QCOMPARE(made.front()->objectName(), QStringLiteral("Form6"));
    }

    void theWindowOpensWithItsStartValues() {
        MainWindow& main = openWindow();
        QCOMPARE(main.size(), QSize(918, 423));
        QVERIFY(main.windowTitle().contains(QStringLiteral("Калькулятор боя")));
        QVERIFY(main.windowTitle().contains(QStringLiteral("TORVIK")));
        QVERIFY(main.windowTitle().contains(QStringLiteral("v2.81")));
        for (const char* side : {"1", "2"}) {
            QCOMPARE(control<QComboBox>(named("ComboBox", side))->currentText(), QStringLiteral("Рыцарь"));
            QCOMPARE(control<QLineEdit>(named("Edit", side))->text(), QStringLiteral("100"));
            QVERIFY(!control<QCheckBox>(named("CheckBox", side))->isChecked());
            QVERIFY(control<ui::SpeedButton>(named("SpeedButtonA", side, "2"))->isChosen());
            QVERIFY(!control<ui::SpeedButton>(named("SpeedButtonA", side, "1"))->isChosen());
            // isHidden looks at the widget's own state, while isVisible is also false when a
            // parent is hidden. It therefore shows that this very panel is closed.
            QVERIFY(control<QWidget>(named("PanelS", side, "1"))->isHidden());
            QVERIFY(control<QWidget>(named("PanelStoim", side))->isHidden());
            for (int slot = 1; slot <= 8; ++slot) {
                QCOMPARE(control<QLineEdit>(named("Edit", side, QString::number(slot)))->text(), QStringLiteral("0"));
                QCOMPARE(control<ui::SpeedButton>(named("SpeedButton", side, QString::number(slot)))->text(),
                         QStringLiteral("1"));
                // The tag repeats the digits of the name: side 2, slot 3 gives 2 * 100 + 10 + 3 =
                // 213, as in Edit213. Renumbering one without the other breaks the match.
                QCOMPARE(ui::tag(control<QLineEdit>(named("Edit", side, QString::number(slot)))),
                         QString(side).toInt() * 100 + 10 + slot);
            }
        }
        QCOMPARE(control<QComboBox>(QStringLiteral("ComboBoxTerr"))->currentText(), QStringLiteral("Священная земля"));
        QVERIFY(!control<QWidget>(QStringLiteral("SpeedButtonN"))->isEnabled());
        QVERIFY(!control<QWidget>(QStringLiteral("SpeedButtonV"))->isEnabled());
        QCOMPARE(control<QWidget>(QStringLiteral("SpeedButton0"))->property("text").toString(), QStringLiteral("1"));
    }

    void theBattleCommandWritesTheCoresReportForWhatWasTyped() {
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("300"));
        typeInto(QStringLiteral("Edit115"), QStringLiteral("120"));
        typeInto(QStringLiteral("Edit212"), QStringLiteral("250"));
        typeInto(QStringLiteral("Edit218"), QStringLiteral("15"));
        clickLevel(QStringLiteral("SpeedButton115")); // archers to level 2
        control<QComboBox>(QStringLiteral("ComboBox21"))->setCurrentIndex(3);
        fight();

        BattleScenario expected;
        // Edit112 is counts[1] and Edit115 is counts[4]; Edit218 below is counts[7]. The single
        // click on SpeedButton115 raises level 1 to 2, hence levels[4] = 2.
        expected.attacker.counts = {0, 300, 0, 0, 120, 0, 0, 0};
        expected.attacker.levels[4] = 2;
        expected.defender.faction = Faction::Demon;
        expected.defender.counts = {0, 250, 0, 0, 0, 0, 0, 15};
        QCOMPARE(reportLines(), coreReport(expected));
        // The focus moves to the report after the battle, away from the field or button used last.
        QVERIFY(control<QPlainTextEdit>(QStringLiteral("Memo1"))->hasFocus());
    }

    void f9RunsTheBattleFromAnyField() {
        openWindow();
        typeInto(QStringLiteral("Edit111"), QStringLiteral("40"));
        // The key is sent to the count field itself, so the field must not swallow it.
        QTest::keyClick(control<QLineEdit>(QStringLiteral("Edit111")), Qt::Key_F9);
        QCOMPARE(reportLines().first(), QStringLiteral("Расчет боя"));
        QVERIFY(reportLines().contains(QStringLiteral("Атакующая армия 1:")));
    }

    void aRightClickOnALevelRaisesAllToThreeThenLowersAllToOne() {
        openWindow();
        // Two clicks take slot 2 from 1 to 3. The mixed state matters: the first right click has
        // to lift the other seven to 3 as well, and only the second, with all at 3, takes them
        // down to 1.
        clickLevel(QStringLiteral("SpeedButton112"));
        clickLevel(QStringLiteral("SpeedButton112")); // slot 2 at level 3, the others at 1
        clickLevel(QStringLiteral("SpeedButton111"), Qt::RightButton);
        for (int slot = 1; slot <= 8; ++slot) {
            QCOMPARE(control<ui::SpeedButton>(QStringLiteral("SpeedButton11%1").arg(slot))->text(), QStringLiteral("3"));
        }
        clickLevel(QStringLiteral("SpeedButton115"), Qt::RightButton);
        for (int slot = 1; slot <= 8; ++slot) {
            QCOMPARE(control<ui::SpeedButton>(QStringLiteral("SpeedButton11%1").arg(slot))->text(), QStringLiteral("1"));
        }
    }

    void choosingRuinsLaysOutAMonsterArmyAndKnightsKeepItsLevels() {
        openWindow();
        // Index 4 is the ruins. They swap the player's panel for the monster panel and hide the
        // check box, and a monster army starts with all eight slots at level 3.
        control<QComboBox>(QStringLiteral("ComboBox11"))->setCurrentIndex(4);
        QVERIFY(control<QWidget>(QStringLiteral("PanelM11"))->isVisible());
        QVERIFY(control<QWidget>(QStringLiteral("PanelP11"))->isHidden());
        QVERIFY(control<QWidget>(QStringLiteral("CheckBox11"))->isHidden());
        QVERIFY(!control<QWidget>(QStringLiteral("PanelS111"))->isHidden()); // "и денег" / "не берут!"
        QCOMPARE(control<QLineEdit>(QStringLiteral("Edit11"))->text(), QStringLiteral("100"));
        QVERIFY(control<ui::SpeedButton>(QStringLiteral("SpeedButtonM116"))->isChosen());
        for (int slot = 1; slot <= 8; ++slot) {
            QCOMPARE(control<ui::SpeedButton>(QStringLiteral("SpeedButton11%1").arg(slot))->text(), QStringLiteral("3"));
        }
        QTest::mouseClick(control<QWidget>(QStringLiteral("SpeedButtonM111")), Qt::LeftButton);
        // This monster army has only its first three slots. The absent ones are disabled, emptied
        // and set to level 1, so nothing typed earlier stays in the battle unseen.
        for (int slot = 4; slot <= 8; ++slot) {
            auto* field = control<QLineEdit>(QStringLiteral("Edit11%1").arg(slot));
            QVERIFY(!field->isEnabled());
            QCOMPARE(field->text(), QStringLiteral("0"));
            QCOMPARE(control<ui::SpeedButton>(QStringLiteral("SpeedButton11%1").arg(slot))->text(), QStringLiteral("1"));
        }
        // Going back to Knights has to enable all eight fields again, the ones the monster army
        // had switched off among them.
        control<QComboBox>(QStringLiteral("ComboBox11"))->setCurrentIndex(0);
        QVERIFY(control<QWidget>(QStringLiteral("PanelM11"))->isHidden());
        for (int slot = 1; slot <= 8; ++slot) {
            QVERIFY(control<QLineEdit>(QStringLiteral("Edit11%1").arg(slot))->isEnabled());
        }
        QCOMPARE(control<QLineEdit>(QStringLiteral("Edit11"))->text(), QStringLiteral("100"));
    }

    void theResetButtonEmptiesCountsOnTheLeftAndTheWholeArmyOnTheRight() {
        openWindow();
        typeInto(QStringLiteral("Edit113"), QStringLiteral("77"));
        clickLevel(QStringLiteral("SpeedButton113"));
        QTest::mouseClick(control<QWidget>(QStringLiteral("SpeedButton11")), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(QStringLiteral("Edit113"))->text(), QStringLiteral("0"));
        // The click before raised this slot to level 2. A left press on the reset button clears
        // the 77 but leaves the level; only the right press takes it back to 1.
        QCOMPARE(control<ui::SpeedButton>(QStringLiteral("SpeedButton113"))->text(), QStringLiteral("2"));
        QTest::mouseClick(control<QWidget>(QStringLiteral("SpeedButton11")), Qt::RightButton);
        QCOMPARE(control<ui::SpeedButton>(QStringLiteral("SpeedButton113"))->text(), QStringLiteral("1"));
    }

    void theResetButtonsShowTheirPictureAndHintWithoutHovering() {
        openWindow();
        for (const char* side : {"1", "2"}) {
            auto* reset = control<ui::SpeedButton>(named("SpeedButton", side));
            QVERIFY(!reset->toolTip().isEmpty());
            // The button is drawn into an image without the mouse being over it, so a picture that
            // appeared on hovering alone would be missing here.
            const QImage shown = reset->grab().toImage();
            const QColor panel = control<QWidget>(named("Panel", side))->palette().color(QPalette::Window);
            int drawn = 0;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    const QColor pixel = shown.pixelColor(x, y);
                    // A pixel counts as drawn when its red, green and blue differ from the panel's
                    // colour by more than 60 in sum: differences of 25, 20 and 20 make 65 and
                    // count, 20, 20 and 20 make 60 and do not.
                    drawn += std::abs(pixel.red() - panel.red()) + std::abs(pixel.green() - panel.green()) +
                                     std::abs(pixel.blue() - panel.blue()) > 60
                                 ? 1
                                 : 0;
                }
            }
            // More than 40 such pixels are asked for, so a few stray ones do not pass for a
            // picture.
            QVERIFY2(drawn > 40, qPrintable(QStringLiteral("%1 pixels drawn on SpeedButton%2").arg(drawn).arg(side)));
        }
    }

    void typingACountUpdatesItsMirrorAndTheCostPanel() {
        openWindow();
        typeInto(QStringLiteral("Edit115"), QStringLiteral("1000"));
        QCOMPARE(control<QLabel>(QStringLiteral("Label115"))->text(), QStringLiteral("1000"));
        // 1000 archers cost 490'000, which is 490 each, with an apostrophe between the thousands.
        QCOMPARE(control<QLineEdit>(QStringLiteral("EditS111"))->text(), QStringLiteral("490'000"));
        QCOMPARE(control<QLineEdit>(QStringLiteral("EditS112"))->text(), QStringLiteral("400"));
        // At level 5 the upkeep falls from 400 to 200. The cost is checked again after it, since
        // the upkeep level must not touch it.
        control<QComboBox>(QStringLiteral("ComboBoxS11"))->setCurrentIndex(5);
        QCOMPARE(control<QLineEdit>(QStringLiteral("EditS112"))->text(), QStringLiteral("200"));
        QCOMPARE(control<QLineEdit>(QStringLiteral("EditS111"))->text(), QStringLiteral("490'000"));
    }

    void aTypedUpkeepLevelThatIsNoNumberKeepsThePreviousLevelAndSaysSo() {
        openWindow();
        typeInto(QStringLiteral("Edit215"), QStringLiteral("100"));
        auto* combo = control<QComboBox>(QStringLiteral("ComboBoxS21"));
        combo->setEditText(QStringLiteral("5"));
        QCOMPARE(control<QLineEdit>(QStringLiteral("editS212"))->text(), QStringLiteral("20"));
        // The message opens while setEditText is still running, so it has to be expected first.
        expectModalDialog();
        combo->setEditText(QStringLiteral("x"));
        // The message has to name the level that stays in force, 5. It is waited for, as its text
        // may be noted a moment later.
        QTRY_VERIFY(lastModalText().contains(QStringLiteral("5")));
        QCOMPARE(control<QLineEdit>(QStringLiteral("editS212"))->text(), QStringLiteral("20"));
        // 257 is held at the highest level, 7, where the upkeep is 12. Cut to eight bits it would
        // come out as 1, so this also guards against a number being narrowed before it is limited.
        combo->setEditText(QStringLiteral("257")); // no level beyond 7
        QCOMPARE(control<QLineEdit>(QStringLiteral("editS212"))->text(), QStringLiteral("12"));
    }

    void theUpkeepBoxesShowTheLevelsOfALoadedBattle_data() {
        QTest::addColumn<int>("attackerLevel");
        QTest::addColumn<int>("defenderLevel");
        QTest::newRow("2 and 5") << 2 << 5;
        QTest::newRow("back to 0 and 7") << 0 << 7;
    }
    void theUpkeepBoxesShowTheLevelsOfALoadedBattle() {
        QFETCH(int, attackerLevel);
        QFETCH(int, defenderLevel);
        openWindow();
        // The boxes show other levels before the battle comes in.
        control<QComboBox>(QStringLiteral("ComboBoxS11"))->setCurrentIndex(3);
        // Levels 3 and 1 occur in neither data row for their side, so a box that loading left
        // alone would show the wrong number.
        control<QComboBox>(QStringLiteral("ComboBoxS21"))->setCurrentIndex(1);
        const QString path = folder_.filePath(QStringLiteral("upkeep.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is written by hand, with %1 and %2 filled in by arg(), so loading is tested
        // without relying on the program's own writer.
        file.write(QStringLiteral(R"({"attacker": {"counts": [100, 0, 0, 0, 0, 0, 0, 0], "upkeepLevel": %1},
                                     "defender": {"counts": [0, 50, 0, 0, 0, 0, 0, 0], "upkeepLevel": %2}})")
                       .arg(attackerLevel)
                       .arg(defenderLevel)
                       .toUtf8());
        // Closing writes out what is still buffered; loading before that could find an incomplete
        // file.
        file.close();
        QCOMPARE(window().loadBattleFrom(path), QString());
        QCOMPARE(window().scenario().attacker.upkeepLevel, attackerLevel);
        QCOMPARE(control<QComboBox>(QStringLiteral("ComboBoxS11"))->currentText(), QString::number(attackerLevel));
        QCOMPARE(control<QComboBox>(QStringLiteral("ComboBoxS21"))->currentText(), QString::number(defenderLevel));
        // What the boxes show is what the upkeep figures use.
        const QString upkeepShown = control<QLineEdit>(QStringLiteral("EditS112"))->text();
        // The box is moved away and back so that the upkeep is worked out anew. Setting the index
        // it already has would send no signal, hence index 1 for level 0 and index 0 for the
        // others.
        control<QComboBox>(QStringLiteral("ComboBoxS11"))->setCurrentIndex(attackerLevel == 0 ? 1 : 0);
        control<QComboBox>(QStringLiteral("ComboBoxS11"))->setCurrentIndex(attackerLevel);
        QCOMPARE(control<QLineEdit>(QStringLiteral("EditS112"))->text(), upkeepShown);
    }

    // A refused battle file is named in Russian with its key path, in the CLI's words.
    void aRefusedBattleFileIsNamedInRussianWithItsKeyPath() {
        openWindow();
        const QString path = folder_.filePath(QStringLiteral("retreat.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 7 is below the lowest retreat threshold of 50. Typed into the field it would be raised
        // to 50, but in a file it is refused.
        file.write(R"({"attacker": {"retreat": 7}})");
        file.close();
        QCOMPARE(window().loadBattleFrom(path),
                 path + QStringLiteral(": attacker.retreat: ожидалось целое число от 50 до 100, найдено: 7"));
        // A refused file leaves the battle as it was, so the threshold keeps its start value of
        // 100.
        QCOMPARE(window().scenario().attacker.retreatThreshold, 100);
    }

    void enterInTheRetreatFieldClampsItAndSoDoesLeavingIt() {
        openWindow();
        // 120 comes down to the upper limit of 100, and 7 below goes up to the lower limit of 50,
        // both on Enter.
        typeInto(QStringLiteral("Edit11"), QStringLiteral("120"));
        QTest::keyClick(control<QLineEdit>(QStringLiteral("Edit11")), Qt::Key_Return);
        QCOMPARE(control<QLineEdit>(QStringLiteral("Edit11"))->text(), QStringLiteral("100"));
        typeInto(QStringLiteral("Edit11"), QStringLiteral("7"));
        QTest::keyClick(control<QLineEdit>(QStringLiteral("Edit11")), Qt::Key_Return);
        QCOMPARE(control<QLineEdit>(QStringLiteral("Edit11"))->text(), QStringLiteral("50"));
        typeInto(QStringLiteral("Edit21"), QStringLiteral("120"));
        // No key is pressed here: the loss of focus alone has to correct the defender's 120.
        control<QLineEdit>(QStringLiteral("Edit111"))->setFocus();
        QCOMPARE(control<QLineEdit>(QStringLiteral("Edit21"))->text(), QStringLiteral("100"));
    }

    void tabMovesRoundTheCountsSkippingAbsentMonsterSlots() {
        openWindow();
        control<QComboBox>(QStringLiteral("ComboBox21"))->setCurrentIndex(4);
        // This monster army has no units in slots 2 to 5, so Tab goes from slot 1 straight to slot
        // 6.
        QTest::mouseClick(control<QWidget>(QStringLiteral("SpeedButtonM215")), Qt::LeftButton);
        auto* carriers = control<QLineEdit>(QStringLiteral("Edit211"));
        carriers->setFocus();
        QTest::keyClick(carriers, Qt::Key_Tab);
        QVERIFY(control<QLineEdit>(QStringLiteral("Edit216"))->hasFocus());
        QTest::keyClick(control<QLineEdit>(QStringLiteral("Edit218")), Qt::Key_Tab);
        // The focus is set by hand, so the wrap on Enter starts from slot 8 wherever the Tab
        // before it went. Enter then leads to slot 1 with its text selected.
        control<QLineEdit>(QStringLiteral("Edit218"))->setFocus();
        QTest::keyClick(control<QLineEdit>(QStringLiteral("Edit218")), Qt::Key_Return);
        QVERIFY(carriers->hasFocus());
        QCOMPARE(carriers->selectedText(), carriers->text());
    }

    void anEmptiedCountComesBackAsZeroWhenTheFocusMovesOn() {
        openWindow();
        auto* field = control<QLineEdit>(QStringLiteral("Edit114"));
        field->setFocus();
        field->clear();
        // Leaving the field writes the "0", so an empty text never stands for a count once the
        // focus has moved on.
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(field->text(), QStringLiteral("0"));
        QVERIFY(control<QLineEdit>(QStringLiteral("Edit115"))->hasFocus());
    }

    void tabInTheRetreatFieldDoesNothing() {
        openWindow();
        auto* retreat = control<QLineEdit>(QStringLiteral("Edit11"));
        retreat->setFocus();
        // Unlike in the count fields, the focus stays where it is; the threshold field is not part
        // of the round that Tab makes.
        QTest::keyClick(retreat, Qt::Key_Tab);
        QVERIFY(retreat->hasFocus());
    }

    void rightClickingASlotPictureEmptiesItsCount() {
        openWindow();
        typeInto(QStringLiteral("Edit116"), QStringLiteral("5"));
        QTest::mouseClick(control<QWidget>(QStringLiteral("Image116")), Qt::RightButton);
        QCOMPARE(control<QLineEdit>(QStringLiteral("Edit116"))->text(), QStringLiteral("0"));
    }

    void aClickOnAStripOrItsArrowsOpensAndClosesItsPanel() {
        openWindow();
        auto* costs = control<QWidget>(QStringLiteral("PanelStoim11"));
        QTest::mouseClick(control<QWidget>(QStringLiteral("Label15")), Qt::LeftButton);
        QVERIFY(costs->isVisible());
        // The second press lands on the strip's panel near its corner and not on the label, to
        // cover the arrows as well. The panel opened by the label must close by them.
        QTest::mouseClick(control<QWidget>(QStringLiteral("PanelS11")), Qt::LeftButton, {}, QPoint(7, 5));
        QVERIFY(costs->isHidden());
        auto* optimiser = control<QWidget>(QStringLiteral("PanelOpt211"));
        QTest::mouseClick(control<QWidget>(QStringLiteral("Label33")), Qt::LeftButton);
        QVERIFY(optimiser->isVisible());
        QTest::mouseClick(control<QWidget>(QStringLiteral("Label33")), Qt::LeftButton);
        QVERIFY(optimiser->isHidden());
    }

    void unitAndBuildingHintsShowPlainLineBreaks() {
        openWindow();
        // The buildings are added through their dialog first, because ImageZ1 and ImageZ2 are
        // among the pictures whose hints are read below.
        clickAt(control<QWidget>(QStringLiteral("ImageZ0")));
        QWidget* dialog = ui::findControl(&window(), QStringLiteral("Form3"));
        clickAt(ui::findControl(dialog, QStringLiteral("ImageZ2")));
        clickAt(ui::findControl(dialog, QStringLiteral("Button1")));
        clickAt(ui::findControl(dialog, QStringLiteral("ImageZ1")));
        clickAt(ui::findControl(dialog, QStringLiteral("Button1")));
        clickAt(ui::findControl(dialog, QStringLiteral("Button1")));
        for (const char* picture : {"Image112", "Image218", "ImageZ1", "ImageZ2"}) {
            const QString hint = control<QWidget>(QString::fromLatin1(picture))->toolTip();
            const QStringList lines = hint.split(QLatin1Char('\n'));
            QVERIFY2(lines.size() >= 2, qPrintable(hint));
            for (const QString& line : lines) {
                // No line may be empty, begin with a space or hold a carriage return. The empty
                // check stands first, since front() must not be called on an empty string.
                QVERIFY2(!line.isEmpty() && !line.front().isSpace() && !line.contains(QLatin1Char('\r')),
                         qPrintable(QString::fromLatin1(picture) + ": [" + line + "]"));
            }
        }
    }

    void everyDialogOpensCentredOnTheMainWindowEveryTime_data() {
        QTest::addColumn<QString>("dialogName");
        // The names are those of the dialogs themselves, by which the test finds them among the
        // window's children once they exist.
        QTest::addColumn<QString>("opener"); // what the player clicks; empty: shown by the test
        QTest::newRow("magic") << "Form2" << "Image21";
        QTest::newRow("building") << "Form3" << "ImageZ0";
        QTest::newRow("parameters") << "Form5" << "";
        QTest::newRow("exact values") << "Form6" << "SpeedButtona214";
    }
    void everyDialogOpensCentredOnTheMainWindowEveryTime() {
        QFETCH(QString, dialogName);
        QFETCH(QString, opener);
        openWindow();
        // The window is moved to a chosen place, so that a dialog placed by the screen or left at
        // a default position is told from one centred on the window.
        window().move(140, 90);
        // Opened twice because the first opening also makes the dialog and the second uses it
        // again; both have to end up centred.
        for (int opening = 1; opening <= 2; ++opening) {
            // Seen as soon as it is open, modal or not, then closed. The window makes each
            // dialog on first use, so it is looked up once open.
            QPoint off(1000, 1000);
            // The offset starts far beyond the limit, so an opening that was never measured fails
            // instead of passing as centred.
            QPointer<QDialog> dialog;
            // Set before the dialog is opened, since a modal one keeps clickAt from returning. The
            // function measures the offset and closes the dialog, which lets the test go on.
            QTimer::singleShot(0, &window(), [&] {
                dialog = window().findChild<QDialog*>(dialogName);
                if (dialog != nullptr) {
                    off = dialog->geometry().center() - window().geometry().center();
                    dialog->done(0);
                }
            });
            if (opener.isEmpty()) {
                window().parametersDialog().show();
            } else {
                clickAt(control<QWidget>(opener));
            }
            // A dialog that is not modal leaves the opener at once, before the timer has fired, so
            // the test waits here until the dialog has been found and closed.
            QTRY_VERIFY(dialog != nullptr && !dialog->isVisible());
            // One pixel is allowed, because the centre of a rectangle is rounded to whole pixels.
            QVERIFY2(off.manhattanLength() <= 1, qPrintable(QStringLiteral("opening %1: %2, %3 off the centre")
                                                                .arg(opening)
                                                                .arg(off.x())
                                                                .arg(off.y())));
        }
    }

    void unitHintsCarryTheFiguresInForce() {
        openWindow();
        const QString warrior = control<QWidget>(QStringLiteral("Image112"))->toolTip();
        QVERIFY2(warrior.startsWith(QStringLiteral("Атака: 2-3  ")), qPrintable(warrior));
        QVERIFY(warrior.contains(QStringLiteral("\nЗащита: 25\n"))); // at home on holy land
        QVERIFY(warrior.contains(QStringLiteral("\nЗдоровье: 10")));
        QVERIFY(!warrior.contains(QStringLiteral("nan")));
        // Knight against Knight: -50 % for attacking one's own race.
        QVERIFY(control<QWidget>(QStringLiteral("Image112"))->toolTip().startsWith(QStringLiteral("Атака: 2-3  -50%\n")));
        // The hint is read anew after each change, as it is rewritten for the battle in force.
        // Without the penalty the first line ends after the two spaces.
        control<QComboBox>(QStringLiteral("ComboBox21"))->setCurrentIndex(3); // a Demon: no penalty
        QVERIFY(control<QWidget>(QStringLiteral("Image112"))->toolTip().startsWith(QStringLiteral("Атака: 2-3  \n")));
        // The -50% returns for another reason, the terrain, while slot 4 gains 50% on the same
        // ground. The Demon stays chosen, so the own-race penalty plays no part in it.
        control<QComboBox>(QStringLiteral("ComboBoxTerr"))->setCurrentIndex(4); // mountains halve warriors
        QVERIFY(control<QWidget>(QStringLiteral("Image112"))->toolTip().startsWith(QStringLiteral("Атака: 2-3  -50%\n")));
        QVERIFY(control<QWidget>(QStringLiteral("Image114"))->toolTip().startsWith(QStringLiteral("Атака: 4-6  +50%\n")));
        // No battle has been fought here: the terrain's bonus is written to the report as soon as
        // the terrain is chosen.
        QVERIFY(reportLines().contains(QStringLiteral("  Бонус террайна: Горы.")));
    }
};

} // namespace torvik::test

// Since the class with Q_OBJECT is declared in a source file, the moc output has to be included
// here, after the class is complete.
TORVIK_WINDOW_TEST_MAIN(torvik::test::MainWindowTest)
#include "main_window_test.moc"
