// The defender's building strip and the dialog that adds buildings, driven by control names.

#include "army/widgets/exact_attack_dialog.h"
#include "fortifications/widgets/building_dialog.h"
#include "window_test_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace torvik::test {

// Adds buildings through the dialog and removes them by clicks on the strip, then compares the
// strip, the scenario and the battle report. A test calls openDialog and then add, which picks
// kind and level and presses the button. places reads the strip back as nine texts, and placesOf
// pads the expected list to the same length. Two limits run through the tests, two towers and 51
// buildings in total, and the dialog's choices must follow both as buildings come and go.
class BuildingStripTest : public WindowTest {
    Q_OBJECT

    BuildingDialog& dialog() { return window().buildingDialog(); }
    QWidget* strip() { return control<QWidget>(QStringLiteral("PanelZ")); }
    // The strip and the dialog share control names such as ImageZ1 and PanelZ2, so a lookup has to
    // start from the right parent. This one searches the strip and inDialog the dialog.
    template <typename Control = QWidget> Control* onStrip(const QString& name) { return ui::find<Control>(strip(), name); }
    template <typename Control = QWidget> Control* inDialog(const QString& name) {
        return ui::find<Control>(&dialog(), name);
    }

    void openDialog() {
        QTest::mouseClick(onStrip(QStringLiteral("ImageZ0")), Qt::LeftButton);
        QVERIFY(dialog().isVisible());
    }
    // Chooses a kind (1..3) and a level in the dialog and presses "Добавить" `times` times.
    void add(int kind, int level, int times = 1) {
        static const char* const pictures[] = {"ImageZ1", "ImageZ2", "ImageZ3"};
        // Kind 1 is a fortification, 2 a tower and 3 a magic tower. Other values would index
        // outside the array.
        QTest::mouseClick(inDialog(QString::fromLatin1(pictures[kind - 1])), Qt::LeftButton);
        QTest::mouseClick(inDialog(QStringLiteral("SpeedButton%1").arg(level)), Qt::LeftButton);
        for (int i = 0; i < times; ++i) {
            // click() does nothing on a disabled button, so asking for more buildings than fit
            // does not fail here. The tests check the total instead.
            inDialog<QPushButton>(QStringLiteral("Button1"))->click();
        }
    }

    // What places 1..9 show: "level xcount", or "" for a hidden place.
    QStringList places() {
        QStringList shown;
        for (int place = 1; place <= 9; ++place) {
            // isHidden() reflects the place's own state, so the result does not depend on whether
            // the strip around it is on screen.
            if (onStrip(QStringLiteral("PanelZ%1").arg(place))->isHidden()) {
                shown << QString();
                continue;
            }
            shown << onStrip<QLabel>(QStringLiteral("LabelZU%1").arg(place))->text() + QLatin1Char(' ') +
                         onStrip<QLabel>(QStringLiteral("LabelZK%1").arg(place))->text();
        }
        return shown;
    }
    static QStringList placesOf(QStringList shown) {
        // placesOf({"5 x1", "3 x3"}) becomes those two texts and seven empty ones, matching the
        // nine entries of places.
        while (shown.size() < 9) {
            shown << QString();
        }
        return shown;
    }
    bool towerChoicesOffered() {
        // Visibility is asked relative to the dialog, so a choice counts as offered even when the
        // dialog itself is closed. The small z in Panelz3 is part of the control's name.
        return inDialog(QStringLiteral("PanelZ2"))->isVisibleTo(&dialog()) &&
               inDialog(QStringLiteral("Panelz3"))->isVisibleTo(&dialog());
    }

private Q_SLOTS:
    void theBuildingDialogsTwoButtonsStandOnOneLine() {
        openWindow();
        BuildingDialog& dialog = window().buildingDialog();
        dialog.openForChoosing();
        const QRect add = ui::find<QPushButton>(&dialog, QStringLiteral("Button1"))->geometry();
        const QRect close = ui::find<QPushButton>(&dialog, QStringLiteral("Button2"))->geometry();
        QCOMPARE(close.top(), add.top());
        QCOMPARE(close.height(), add.height());
        // QRect::right() is the last pixel inside the button, so a strictly greater left edge
        // means that the two do not overlap.
        QVERIFY(close.left() > add.right());
        dialog.close();
    }

    void towersComeBeforeFortificationsAndTheBattleHasThem() {
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("300"));
        typeInto(QStringLiteral("Edit212"), QStringLiteral("200"));
        openDialog();
        add(1, 3, 3);
        // The tower is added after the three fortifications and still has to take the first place.
        add(2, 5);
        QCOMPARE(places(), placesOf({"5 x1", "3 x3"}));
        QVERIFY(onStrip(QStringLiteral("ImageZ1"))->toolTip().startsWith(QStringLiteral("Башня [5 ур.]")));
        fight();

        // The same battle built by hand: the level comes before the number of buildings in set,
        // and Edit112 is index 1 of the counts. Comparing whole reports shows that the buildings
        // reached the fight.
        BattleScenario expected;
        expected.attacker.counts[1] = 300;
        expected.defender.counts[1] = 200;
        expected.buildings.set(BuildingKind::Fortification, 3, 3);
        expected.buildings.set(BuildingKind::Tower, 5, 1);
        QCOMPARE(reportLines(), coreReport(expected));
    }

    void twoTowersHideTheTowerChoicesUntilOneIsRemoved() {
        openWindow();
        openDialog();
        add(3, 2);
        QVERIFY(towerChoicesOffered());
        add(2, 7);
        QCOMPARE(places(), placesOf({"2 x1", "7 x1"}));
        QVERIFY(!towerChoicesOffered());
        // The kind chosen last was a tower, which can no longer be added, so the choice has to
        // fall back to fortifications.
        QCOMPARE(dialog().chosenKind(), 1);
        QVERIFY(inDialog(QStringLiteral("PanelZ01"))->isVisibleTo(&dialog()));

        QTest::mouseClick(onStrip(QStringLiteral("ImageZ1")), Qt::LeftButton); // the magic tower
        QCOMPARE(places(), placesOf({"7 x1"}));
        openDialog();
        QVERIFY(towerChoicesOffered());
    }

    void sevenFortificationLevelsAndTwoTowersFillTheNinePlaces() {
        openWindow();
        openDialog();
        for (int level = 1; level <= 7; ++level) {
            add(1, level);
        }
        add(3, 1);
        add(2, 1);
        // The magic tower comes first, then the tower, then the fortifications from level 7 down
        // to 1. The first two texts are equal, so the tooltip check below is what tells them
        // apart.
        QCOMPARE(places(), QStringList({"1 x1", "1 x1", "7 x1", "6 x1", "5 x1", "4 x1", "3 x1", "2 x1", "1 x1"}));
        QVERIFY(onStrip(QStringLiteral("ImageZ1"))->toolTip().contains(QStringLiteral("Магическая")));
    }

    void aClickOnALevelLabelRemovesOneAndThePlacesCloseUp() {
        openWindow();
        openDialog();
        add(1, 6, 3);
        add(1, 4);
        add(1, 2, 2);
        QCOMPARE(places(), placesOf({"6 x3", "4 x1", "2 x2"}));
        QTest::mouseClick(onStrip(QStringLiteral("LabelZU1")), Qt::LeftButton);
        QCOMPARE(places(), placesOf({"6 x2", "4 x1", "2 x2"}));
        // The second place holds a single building, so this click empties it and the level 2
        // fortifications move up from the third place.
        QTest::mouseClick(onStrip(QStringLiteral("LabelZU2")), Qt::LeftButton);
        QCOMPARE(places(), placesOf({"6 x2", "2 x2"}));
        QCOMPARE(window().scenario().buildings.count(BuildingKind::Fortification, 4), 0);
    }

    void theFiftyFirstBuildingLeavesNoChoiceEvenAfterReopening() {
        openWindow();
        openDialog();
        add(1, 1, 51);
        QCOMPARE(window().scenario().buildings.total(), 51);
        // At 51 buildings no kind can be chosen, which the dialog reports as 0.
        QCOMPARE(dialog().chosenKind(), 0);
        QVERIFY(!inDialog(QStringLiteral("PanelZ1"))->isVisibleTo(&dialog()));
        dialog().close();
        // Reopening must not restore a default choice, or the press below would add building 52.
        openDialog();
        inDialog<QPushButton>(QStringLiteral("Button1"))->click();
        QCOMPARE(window().scenario().buildings.total(), 51);
        QCOMPARE(places(), placesOf({"1 x51"}));
        dialog().close();
        // Brings the total down to 50, after which the dialog has to offer fortifications again.
        QTest::mouseClick(onStrip(QStringLiteral("ImageZ1")), Qt::LeftButton);
        openDialog();
        QCOMPARE(dialog().chosenKind(), 1);
        QVERIFY(inDialog(QStringLiteral("PanelZ1"))->isVisibleTo(&dialog()));
    }

    void theDialogSaysWhyNothingMoreCanBeAddedAndOffersNoUselessButton() {
        openWindow();
        openDialog();
        // These pointers are used across several closings, so the test relies on the dialog
        // keeping its controls instead of building them anew.
        auto* limit = inDialog<QLabel>(QStringLiteral("LabelLimit"));
        auto* addButton = inDialog<QPushButton>(QStringLiteral("Button1"));
        QVERIFY(!limit->isVisibleTo(&dialog()));
        add(2, 3);
        add(3, 5);
        QVERIFY(limit->isVisibleTo(&dialog()));
        QVERIFY2(limit->text().startsWith(QStringLiteral("Не больше двух башен")), qPrintable(limit->text()));
        QVERIFY(limit->text().endsWith(QLatin1Char('.')));
        QVERIFY(addButton->isEnabled()); // fortifications can still come
        // Two towers and 49 fortifications make 51. The message must change from the tower limit
        // to the total, which now blocks fortifications too.
        add(1, 2, 49);
        QCOMPARE(window().scenario().buildings.total(), 51);
        QVERIFY2(limit->text().startsWith(QStringLiteral("Не больше 51 постройки")), qPrintable(limit->text()));
        QVERIFY(!addButton->isEnabled());
        clickAt(addButton);
        QCOMPARE(window().scenario().buildings.total(), 51);
        dialog().close();
        openDialog();
        QVERIFY(limit->isVisibleTo(&dialog()));
        QVERIFY(!addButton->isEnabled());
        dialog().close();
        // The two towers hold places 1 and 2, so place 3 is the fortification. With 50 buildings
        // left, the tower limit is the one that applies again.
        clickAt(onStrip(QStringLiteral("ImageZ3"))); // one fortification fewer
        openDialog();
        QVERIFY(limit->text().startsWith(QStringLiteral("Не больше двух башен")));
        QVERIFY(addButton->isEnabled());
        dialog().close();
        // Removes one of the two towers, so neither limit is reached and the message has to go.
        clickAt(onStrip(QStringLiteral("ImageZ1")));
        openDialog();
        QVERIFY(!limit->isVisibleTo(&dialog()));
    }

    void inExactModeAFortificationRewritesTheTowerValuesAndASecondTowerEndsIt() {
        openWindow();
        QTest::mouseClick(control<QWidget>(QStringLiteral("SpeedButtonZ2")), Qt::LeftButton);
        QTest::mouseClick(control<QWidget>(QStringLiteral("SpeedButtonA213")), Qt::LeftButton); // "макс"
        openDialog();
        add(2, 4);
        window().enterExactMode(Side::Defender, false);
        // Made-up values that differ from the expected ones, so that the rewrite by the next
        // building can be seen.
        window().exactDialog().field(9)->setText(QStringLiteral("1"));
        window().exactDialog().field(10)->setText(QStringLiteral("5"));
        openDialog();
        add(1, 1);
        QCOMPARE(window().exactDialog().field(9)->text(), QStringLiteral("12250"));
        QCOMPARE(window().exactDialog().field(10)->text(), QStringLiteral("0"));
        // Field 9 of the dialog is index 8 of the array, as fields count from 1.
        QCOMPARE(window().scenario().defender.exactAttack[8], 12250.0);
        QCOMPARE(window().scenario().defender.attackLevel, AttackLevel::Exact);

        add(2, 4);
        // The second tower ends exact mode, and the level returns to the maximum chosen before it
        // was entered.
        QCOMPARE(window().scenario().defender.attackLevel, AttackLevel::Max);
        QVERIFY(control<ui::SpeedButton>(QStringLiteral("SpeedButtonA213"))->isChosen());
        QVERIFY(!control<ui::SpeedButton>(QStringLiteral("SpeedButtona214"))->isChosen());
    }

    void specialisationAndPearlDefenceReachTheBattleAndLeaveTheAttackLevel() {
        openWindow();
        typeInto(QStringLiteral("Edit115"), QStringLiteral("500"));
        typeInto(QStringLiteral("Edit213"), QStringLiteral("300"));
        openDialog();
        add(1, 5, 2);
        add(2, 3);
        dialog().close();
        QTest::mouseClick(control<QWidget>(QStringLiteral("SpeedButtonZ3")), Qt::LeftButton);
        QVERIFY(control<ui::SpeedButton>(QStringLiteral("SpeedButtonZ3"))->isChosen());
        // The specialisation buttons exclude one another, so choosing the third has to release the
        // one numbered 0.
        QVERIFY(!control<ui::SpeedButton>(QStringLiteral("SpeedButtonZ0"))->isChosen());
        QVERIFY(control<ui::SpeedButton>(QStringLiteral("SpeedButtonA212"))->isChosen()); // "средн" stays
        // The click toggles the box, and pearlDefence in the expected battle below is its
        // counterpart.
        control<QCheckBox>(QStringLiteral("CheckBoxZ"))->click();
        fight();

        BattleScenario expected;
        expected.attacker.counts[4] = 500;
        expected.defender.counts[2] = 300;
        expected.buildings.set(BuildingKind::Fortification, 5, 2);
        expected.buildings.set(BuildingKind::Tower, 3, 1);
        expected.specialisation = 3;
        expected.pearlDefence = true;
        QCOMPARE(reportLines(), coreReport(expected));
    }
};

} // namespace torvik::test

TORVIK_WINDOW_TEST_MAIN(torvik::test::BuildingStripTest)
#include "building_strip_test.moc"
