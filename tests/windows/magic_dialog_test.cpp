// The magic dialog, opened from a hero picture, driven by control names.

#include "army/widgets/army_panel.h"
#include "army/widgets/exact_attack_dialog.h"
#include "ui/picture_box.h"
#include "magic/dialogs/magic_dialog.h"
#include "window_test_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace torvik::test {

// Opens the magic dialog for one side, works its combo boxes, fields and list by control name, and
// checks what reaches the scenario and the report. The dialog belongs to the window and is fetched
// from it on each use. A usual run is openMagicDialog, some choices, addMagic for each line, then
// close with the same side, after which the scenario is read. Spell lines and siege values share
// the dialog but are kept apart: several tests change one and check that the other stays.
class MagicDialogTest : public WindowTest {
    Q_OBJECT

    MagicDialog& dialog() { return window().magicDialog(); }
    template <typename Control> Control* inDialog(const char* name) {
        return ui::find<Control>(&dialog(), QString::fromLatin1(name));
    }
    QStringList listLines() {
        QStringList lines;
        for (int i = 0; i < dialog().list()->count(); ++i) {
            lines << dialog().list()->item(i)->text();
        }
        return lines;
    }
    // setCurrentIndex does not send activated, which Qt keeps for choices made by the user, so it
    // is sent by hand. The index is set first so that whatever answers the signal finds the new
    // value in the box.
    void choose(const char* combo, int index) {
        auto* box = inDialog<QComboBox>(combo);
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    // done(0) ends the dialog, and the window is then told which side it was open for. The side
    // has to match the one given to openMagicDialog.
    void close(Side side) {
        dialog().done(0);
        window().magicDialogClosed(side);
    }

private Q_SLOTS:
    void theDefaultRowAddsTheDefaultLine() {
        openWindow();
        window().openMagicDialog(Side::Attacker, false);
        QCOMPARE(dialog().windowTitle(), QStringLiteral("Атакующий 1. Добавить магию."));
        QCOMPARE(inDialog<QLabel>("LabelU")->text(), QStringLiteral(" -"));
        QVERIFY(dialog().addMagic());
        // A line has five parts: terrain, target, units, stat and signed amount. An untouched row
        // gives +5% attack to all of one's own units on all terrains.
        QCOMPARE(listLines(), QStringList{QStringLiteral("< Все террайны >-< на себя >-< все юниты >-< атака >-< +5% >")});
        close(Side::Attacker);
        QCOMPARE(window().scenario().attacker.magic.count, 1);
        // The list is searched for a whole line, so the six leading spaces count. The report
        // already names the magic though no battle was fought.
        QVERIFY(reportLines().contains(QStringLiteral("      Магия 1 атакующего:")));
    }

    void choosingTerrorOnOneselfShowsMinusAndTheEnemyPlus() {
        openWindow();
        window().openMagicDialog(Side::Defender, false);
        QCOMPARE(dialog().windowTitle(), QStringLiteral("Защитник 1. Добавить магию."));
        auto* stat = inDialog<QComboBox>("ComboBox4to");
        stat->setCurrentIndex(6);
        Q_EMIT stat->activated(6);
        QCOMPARE(inDialog<QLabel>("LabelZnak")->text(), QStringLiteral("-"));
        QCOMPARE(inDialog<QLabel>("LabelEd")->text(), QStringLiteral("%"));
        auto* target = inDialog<QComboBox>("ComboBoxTo");
        // Only the target changes here, from oneself to the enemy, and that alone turns the minus
        // into a plus. The sign thus depends on stat and target together.
        target->setCurrentIndex(2);
        Q_EMIT target->activated(2);
        QCOMPARE(inDialog<QLabel>("LabelZnak")->text(), QStringLiteral("+"));
        close(Side::Defender);
    }

    void aFullListAndAnEmptyAmountAreRefusedWithAMessage() {
        openWindow();
        window().openMagicDialog(Side::Attacker, false);
        inDialog<QLineEdit>("EditSkolko")->clear();
        // Called before addMagic, because the message is modal and has to be dealt with while
        // addMagic is still running.
        expectModalDialog();
        QVERIFY(!dialog().addMagic());
        QTRY_VERIFY(lastModalText().contains(QStringLiteral("величину")));
        inDialog<QLineEdit>("EditSkolko")->setText(QStringLiteral("3"));
        // The same +3% line goes in a hundred times, so repeated lines are accepted. The next one
        // is refused and the list stays at 100.
        for (int i = 0; i < kMagicListCapacity; ++i) {
            QVERIFY(dialog().addMagic());
        }
        expectModalDialog();
        QVERIFY(!dialog().addMagic());
        QTRY_VERIFY(lastModalText().contains(QStringLiteral("100")));
        QCOMPARE(dialog().list()->count(), 100);
        close(Side::Attacker);
    }

    void editingTheThirdOfFiveAndAddingItAgainLeavesItFifth() {
        openWindow();
        window().openMagicDialog(Side::Attacker, false);
        for (int amount = 1; amount <= 5; ++amount) {
            inDialog<QLineEdit>("EditSkolko")->setText(QString::number(amount));
            QVERIFY(dialog().addMagic());
        }
        // Editing takes the line out of the list and puts it into the input row. Index 2 is the
        // third line: 1, 2, 3, 4, 5 becomes 1, 2, 4, 5, and adding it again gives 1, 2, 4, 5, 3.
        dialog().editLine(2);
        QCOMPARE(inDialog<QLineEdit>("EditSkolko")->text(), QStringLiteral("3"));
        QCOMPARE(dialog().list()->count(), 4);
        QVERIFY(dialog().addMagic());
        QVERIFY(listLines().last().endsWith(QStringLiteral("< +3% >")));
        close(Side::Attacker);
    }

    void eraseAllAndClosingLeaveTheEmptyHeroUnlessASiegeValueStays() {
        openWindow();
        window().openMagicDialog(Side::Attacker, false);
        QVERIFY(dialog().addMagic());
        dialog().eraseAll();
        // Typed after eraseAll so that this siege value is the only thing left in the dialog. The
        // spell count is then 0, yet the tower change still reaches the scenario and the report.
        inDialog<QLineEdit>("EditOb")->setText(QStringLiteral("15"));
        close(Side::Attacker);
        QCOMPARE(window().scenario().attacker.magic.count, 0);
        // The change is stored as a positive 15, and the report words it as a reduction.
        QCOMPARE(window().scenario().attacker.siege.towerChange, 15);
        QVERIFY(reportLines().contains(QStringLiteral("атака обычных башен уменьшена на 15%")));
    }

    void numberFieldsLoseLeadingZerosAndEmptyOnesBecomeZero() {
        openWindow();
        window().openMagicDialog(Side::Attacker, false);
        inDialog<QLineEdit>("EditOb")->setText(QStringLiteral("007"));
        // One call removes one leading zero, so "007" needs two calls: first "07", then "7".
        dialog().viewoborona();
        QCOMPARE(inDialog<QLineEdit>("EditOb")->text(), QStringLiteral("07"));
        dialog().viewoborona();
        QCOMPARE(inDialog<QLineEdit>("EditOb")->text(), QStringLiteral("7"));
        inDialog<QLineEdit>("EditMag")->clear();
        // An emptied field is filled with "0" by nextField, not by the trimming above.
        dialog().nextField();
        QCOMPARE(inDialog<QLineEdit>("EditMag")->text(), QStringLiteral("0"));
        close(Side::Attacker);
    }

    void theDefenderCannotChooseTheCatapult() {
        openWindow();
        window().openMagicDialog(Side::Defender, false);
        auto* weapon = inDialog<QComboBox>("ComboBox4k");
        // Index 0 is the catapult. For the defender the box springs back to index 1 once the
        // choice is announced.
        weapon->setCurrentIndex(0);
        Q_EMIT weapon->activated(0);
        QCOMPARE(weapon->currentIndex(), 1);
        close(Side::Defender);
    }

    void theBattleFightsWithTheListAndTheSiegeMeansAsChosen() {
        BattleScenario base;
        base.attacker.counts = {0, 400, 0, 0, 150, 0, 0, 0};
        base.defender.counts = {0, 300, 0, 0, 0, 50, 0, 0};
        base.buildings.set(BuildingKind::Tower, 3, 1);
        base.buildings.set(BuildingKind::Fortification, 2, 1);
        openWindow();
        // Loaded before the dialog opens, so the dialog's choices are laid over these armies and
        // buildings.
        window().loadScenario(base);
        window().openMagicDialog(Side::Attacker, false);
        inDialog<QLineEdit>("EditSkolko")->setText(QStringLiteral("12"));
        QVERIFY(dialog().addMagic());
        choose("ComboBox4to", 1); // defence
        choose("ComboBoxTo", 2);  // of the enemy
        inDialog<QLineEdit>("EditSkolko")->setText(QStringLiteral("8"));
        QVERIFY(dialog().addMagic());
        // ComboBox4k is left alone, and for the attacker the weapon then comes out as the
        // catapult, here with level 2.
        choose("ComboBoxUk", 2);
        choose("ComboBoxTr", 1);
        inDialog<QLineEdit>("Editar")->setText(QStringLiteral("500"));
        inDialog<QLineEdit>("EditOb")->setText(QStringLiteral("20"));
        close(Side::Attacker);
        fight();

        BattleScenario expected = base;
        // Target and stat are stored one higher than their box index: target index 0 becomes 1 and
        // index 2 becomes 3, stat index 1 becomes 2. Terrain and unit class stay 0 for "all".
        expected.attacker.magic.add({.terrain = 0, .target = 1, .unitClass = 0, .stat = 1, .negative = 0, .amount = 12});
        // The amount stays positive and the minus is kept in its own flag, so 8% off the enemy's
        // defence is negative 1 with amount 8.
        expected.attacker.magic.add({.terrain = 0, .target = 3, .unitClass = 0, .stat = 2, .negative = 1, .amount = 8});
        expected.attacker.siege.weapon = SiegeWeapon::Catapult;
        expected.attacker.siege.weaponLevel = 2;
        expected.attacker.siege.trojanHorse = 1;
        expected.attacker.siege.perRound = 500;
        expected.attacker.siege.towerChange = 20;
        QCOMPARE(reportLines(), coreReport(expected));
    }

    void enterInTheListErasesNothing() {
        openWindow();
        window().openMagicDialog(Side::Attacker, false);
        QApplication::setActiveWindow(&dialog());
        QVERIFY(dialog().addMagic());
        inDialog<QLineEdit>("EditOb")->setText(QStringLiteral("15"));
        dialog().list()->setFocus();
        // In a QDialog an Enter that the focused widget leaves unhandled can press the default
        // button. Both the list and a typed siege value are checked, so an erase of either would
        // show.
        QTest::keyClick(dialog().list(), Qt::Key_Return);
        QCOMPARE(dialog().list()->count(), 1);
        QCOMPARE(inDialog<QLineEdit>("EditOb")->text(), QStringLiteral("15"));
        close(Side::Attacker);
        QCOMPARE(window().scenario().attacker.magic.count, 1);
    }

    void editingALineKeepsWhatIsTypedInTheSiegeFields() {
        openWindow();
        window().openMagicDialog(Side::Attacker, false);
        for (int amount = 1; amount <= 3; ++amount) {
            inDialog<QLineEdit>("EditSkolko")->setText(QString::number(amount));
            QVERIFY(dialog().addMagic());
        }
        inDialog<QLineEdit>("EditUkr")->setText(QStringLiteral("20"));
        // Index 1 is the +2% line, so +1% and +3% remain and +3% moves up to index 1. Taking the
        // line out must not reset the fortification field.
        dialog().editLine(1);
        QCOMPARE(inDialog<QLineEdit>("EditUkr")->text(), QStringLiteral("20"));
        QCOMPARE(listLines().size(), 2);
        QVERIFY(listLines().at(1).endsWith(QStringLiteral("< +3% >")));
        close(Side::Attacker);
        QCOMPARE(window().scenario().attacker.siege.fortificationLoss, 20);
    }

    void typedSiegeValuesOutliveTheListsRedrawing() {
        openWindow();
        window().openMagicDialog(Side::Defender, false);
        QApplication::setActiveWindow(&dialog());
        auto* magicTowers = inDialog<QLineEdit>("EditMag");
        auto* perRound = inDialog<QLineEdit>("Editar");
        QWidget* apply = inDialog<QWidget>("Image1");
        clickAt(magicTowers);
        // Entered by click and keys instead of setText, so the values pass through the fields' own
        // handling as they would for a user.
        QTest::keyClicks(magicTowers, QStringLiteral("55"));
        clickAt(perRound);
        QTest::keyClicks(perRound, QStringLiteral("300"));
        clickAt(apply); // "Применить магию"
        QCOMPARE(dialog().list()->count(), 1);
        QCOMPARE(magicTowers->text(), QStringLiteral("55"));
        QCOMPARE(perRound->text(), QStringLiteral("300"));
        // Read while the dialog is still open: applying the magic already passes the siege value
        // to the scenario.
        QCOMPARE(window().scenario().defender.siege.magicTowerChange, 55);

        clickAt(inDialog<QWidget>("BitBtn1")); // "Стереть все"
        // Applied again after the erase: the list holds one new line and not two, and the earlier
        // 55 and 300 do not come back with it.
        clickAt(apply);
        QCOMPARE(dialog().list()->count(), 1);
        QCOMPARE(magicTowers->text(), QStringLiteral("0"));
        QCOMPARE(perRound->text(), QStringLiteral("0"));
        QCOMPARE(window().scenario().defender.siege.perRound, 0);
        close(Side::Defender);
        QCOMPARE(window().scenario().defender.siege.magicTowerChange, 0);
    }

    void shiftTabRunsTheFieldCycleAndFillsAnEmptiedField() {
        openWindow();
        window().openMagicDialog(Side::Attacker, false);
        QApplication::setActiveWindow(&dialog());
        auto* towers = inDialog<QLineEdit>("EditOb");
        towers->setFocus();
        towers->clear();
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier. The focus steps from EditOb
        // back to EditUkr, and the field left empty is filled with "0".
        QTest::keyClick(towers, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(towers->text(), QStringLiteral("0"));
        QVERIFY(inDialog<QLineEdit>("EditUkr")->hasFocus());
        close(Side::Attacker);
    }

    void aHeroCalledUpBySiegeMeansAloneStaysUntilTheFactionChanges() {
        openWindow();
        const auto heroShows = [this](const char* file) {
            const QImage shown = control<ui::PictureBox>(QStringLiteral("Image11"))->pixmap().toImage();
            const QImage expected(QStringLiteral(TORVIK_ARTWORK_IMG_DIR "/") + QString::fromLatin1(file));
            // Two null images compare equal, so a picture file that failed to load is ruled out
            // first. Both sides are converted to one format because QImage treats images of
            // different formats as unequal.
            return !expected.isNull() && shown.convertToFormat(QImage::Format_ARGB32) ==
                                             expected.convertToFormat(QImage::Format_ARGB32);
        };
        QVERIFY(heroShows("geroi0.png"));
        window().openMagicDialog(Side::Attacker, false);
        choose("ComboBoxUk", 1); // a catapult of level 1, no skills or spells
        close(Side::Attacker);
        // The weapon level alone is enough to change the picture, though no spell line was added.
        QVERIFY(heroShows("geroi1.png"));
        window().enterExactMode(Side::Attacker, false);
        // Going through exact mode and resetting the counts must both leave the hero in place.
        // Only the faction change below brings the first picture back.
        window().exactDialog().done(0);
        QTest::mouseClick(control<QWidget>(QStringLiteral("SpeedButton11")), Qt::LeftButton); // counts reset
        QVERIFY(heroShows("geroi1.png"));
        control<QComboBox>(QStringLiteral("ComboBox11"))->setCurrentIndex(1);
        QVERIFY(heroShows("geroi0.png"));
    }

    void aMagicFileSavedAndLoadedBackGivesTheSameListAndSiege() {
        openWindow();
        window().openMagicDialog(Side::Attacker, false);
        inDialog<QLineEdit>("EditSkolko")->setText(QStringLiteral("12"));
        QVERIFY(dialog().addMagic());
        inDialog<QComboBox>("ComboBoxUk")->setCurrentIndex(3);
        const QString path = folder_.filePath(QStringLiteral("hero.txt"));
        QCOMPARE(dialog().saveTo(path), QString());
        // Erased between saving and loading, so the single line counted below has to come from the
        // file and not from the earlier addMagic.
        dialog().eraseAll();
        QCOMPARE(dialog().loadFrom(path), QString());
        QCOMPARE(dialog().list()->count(), 1);
        QCOMPARE(inDialog<QComboBox>("ComboBoxUk")->currentIndex(), 3);
        close(Side::Attacker);
        // The level read from the file also reaches the scenario once the dialog is closed.
        QCOMPARE(window().scenario().attacker.siege.weaponLevel, 3);
    }
};

} // namespace torvik::test

TORVIK_WINDOW_TEST_MAIN(torvik::test::MagicDialogTest)
#include "magic_dialog_test.moc"
