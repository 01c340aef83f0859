// Every way of leaving a field of the main window takes its value in by the same rule, and
// the battle in force is the one the fields show: saved through the "Бой" menu and read back,
// the battle file is accepted and holds what was shown.

#include "app/main_window.h"
#include "army/exact_value_text.h"
#include "army/widgets/army_panel.h"
#include "army/widgets/cost_panel.h"
#include "army/widgets/exact_attack_dialog.h"
#include "battle_file/battle_file.h"
#include "optimiser/widgets/optimiser_panel.h"
#include "window_test_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace torvik::test {

// Types a value into a field, leaves the field in one of several ways, and checks that the battle
// in force, the text shown and a battle file saved and read back agree. One data-driven test
// covers fields of the main window, the other the defender's warrior field in the exact values
// dialog. In both, the value is typed by key presses into a selected field, left, compared with
// window().scenario(), saved to the temporary folder and loaded again. The helpers map a field's
// name to its value in the scenario and a way's name to the action that performs it.
class FieldLeavingTest : public WindowTest {
    Q_OBJECT

    // The field a test types into: its control and the value the battle holds for it.
    struct Field {
        QLineEdit* edit;
        // Widened to one integer type, so thresholds, levels and counts can be printed alike and
        // compared with the field's text.
        std::function<std::int64_t(const BattleScenario&)> value;
    };

    // A name without a branch of its own falls through to the attacker's counts[2], which is right
    // for Edit113 alone. Another count field added to the table needs its own branch, or it would
    // be compared with the wrong slot.
    Field field(const QString& name) {
        if (name == QStringLiteral("Edit11") || name == QStringLiteral("Edit21")) {
            const Side side = name == QStringLiteral("Edit11") ? Side::Attacker : Side::Defender;
            // The side is captured by value because the function is called long after this one has
            // returned.
            return {control<QLineEdit>(name), [side](const BattleScenario& b) { return b.army(side).retreatThreshold; }};
        }
        if (name == QStringLiteral("ComboBoxS21")) {
            // An editable combo box is typed into through its inner line edit; lineEdit() is null
            // for a box that is not editable.
            return {control<QComboBox>(name)->lineEdit(),
                    [](const BattleScenario& b) { return std::int64_t{b.defender.upkeepLevel}; }};
        }
        return {control<QLineEdit>(name), [](const BattleScenario& b) { return std::int64_t{b.attacker.counts[2]}; }};
    }

    // A press on "Бой" (whose menu holds "сохранить бой…"), then the save it offers.
    void saveThroughTheMenu(const QString& path) {
        // Queued before the press, so that it is already waiting when the menu comes up. It closes
        // the menu without choosing anything and does nothing if no menu is open.
        QTimer::singleShot(0, this, [] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                menu->close();
            }
        });
        // The press itself is part of the test, since it may be the first thing that happens after
        // typing. The save is then called directly with a path, which needs no file dialog.
        clickAt(control<QPushButton>(QStringLiteral("ButtonBattle")));
        QCOMPARE(window().saveBattleTo(path), QString());
    }

    // The ways are matched by their exact text, so a misspelt one would do nothing and behave like
    // "a save".
    void leave(const QString& way, QLineEdit* edit) {
        if (way == QStringLiteral("Enter")) {
            QTest::keyClick(edit, Qt::Key_Return);
        } else if (way == QStringLiteral("Tab")) {
            QTest::keyClick(edit, Qt::Key_Tab);
        } else if (way == QStringLiteral("a click elsewhere")) {
            clickAt(control<QWidget>(QStringLiteral("Image1")));
        } else if (way == QStringLiteral("F9")) {
            QTest::keyClick(edit, Qt::Key_F9);
        } else if (way == QStringLiteral("Расчет боя")) {
            fight();
        } else if (way == QStringLiteral("оптимизировать")) {
            // This button is on the attacker's optimiser panel, which the test has to open
            // beforehand.
            clickAt(control<QWidget>(QStringLiteral("SpeedButtonOpt111")));
        }
        // "a save" leaves the field by the save itself
    }

  private Q_SLOTS:
    void aFieldLeftByAnyWayHoldsAValueTheBattleFileTakesBack_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("way");
        const QStringList ways{QStringLiteral("Enter"), QStringLiteral("Tab"), QStringLiteral("a click elsewhere"),
                               QStringLiteral("F9"), QStringLiteral("Расчет боя"), QStringLiteral("оптимизировать"),
                               QStringLiteral("a save")};
        // The values lie inside and outside the ranges. A retreat threshold goes from 50 to 100,
        // so 7 and 150 have to be corrected while 75 stands; 300 is beyond the highest upkeep
        // level. Seven pairs and seven ways make 49 rows.
        const QList<std::pair<const char*, const char*>> fields{
            {"Edit11", "7"}, {"Edit11", "150"}, {"Edit21", "0"}, {"Edit21", "75"},
            {"ComboBoxS21", "300"}, {"ComboBoxS21", "6"}, {"Edit113", "9999999"}};
        for (const auto& [name, typed] : fields) {
            for (const QString& way : ways) {
                QTest::addRow("%s %s, %s", name, typed, qPrintable(way))
                    << QString::fromLatin1(name) << QString::fromLatin1(typed) << way;
            }
        }
    }
    void aFieldLeftByAnyWayHoldsAValueTheBattleFileTakesBack() {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, way);
        openWindow();
        // Both sides get units, so that the ways that run a battle or the optimiser have armies to
        // work on.
        typeInto(QStringLiteral("Edit112"), QStringLiteral("50"));
        typeInto(QStringLiteral("Edit212"), QStringLiteral("40"));
        clickAt(control<QWidget>(QStringLiteral("Label30"))); // the attacker's optimiser panel
        clickAt(control<QWidget>(QStringLiteral("Label19"))); // the defender's cost panel
        const Field typedInto = field(name);
        typedInto.edit->setFocus();
        typedInto.edit->selectAll();
        QTest::keyClicks(typedInto.edit, typed);
        leave(way, typedInto.edit);
        // The battle in force is what the field shows.
        if (way != QStringLiteral("a save")) {
            // With "a save" the field has not been left yet, so text and battle need not agree
            // here; the same comparison follows after the save for every way.
            QCOMPARE(QString::number(typedInto.value(window().scenario())), typedInto.edit->text());
        }
        const QString path = folder_.filePath(QStringLiteral("left.json"));
        saveThroughTheMenu(path);
        QCOMPARE(QString::number(typedInto.value(window().scenario())), typedInto.edit->text());
        // The file is read here apart from the window, and the whole scenario is compared, so a
        // value the file's reader refuses or changes is noticed before the window loads it.
        const BattleFileResult read = loadBattleFile(path.toStdString(), builtInEffectSettings());
        QVERIFY2(read.scenario.has_value(), read.error.message.c_str());
        QVERIFY(*read.scenario == window().scenario());
        QCOMPARE(window().loadBattleFrom(path), QString());
        QCOMPARE(QString::number(typedInto.value(window().scenario())), typedInto.edit->text());
    }

    // The same for the exact values dialog's fields, with the dialog's ways of leaving a field.
    void anExactValueLeftByAnyWayIsTheValueSavedAndShown_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("way");
        // Five texts and five ways make 25 rows: two numbers, two texts that are refused, and an
        // emptied field.
        for (const char* typed : {"9,5", "7.25", "1'000", "12345678", ""}) {
            for (const char* way : {"Enter", "Tab", "a click in another field", "a click on a picture", "closing"}) {
                QTest::addRow("\"%s\", %s", typed, way) << QString::fromUtf8(typed) << QString::fromLatin1(way);
            }
        }
    }
    void anExactValueLeftByAnyWayIsTheValueSavedAndShown() {
        QFETCH(QString, typed);
        QFETCH(QString, way);
        openWindow();
        window().enterExactMode(Side::Defender, false);
        ExactAttackDialog& dialog = window().exactDialog();
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QLineEdit* warrior = dialog.field(2);
        // What the rule makes of the text: its number, or the value in force kept.
        const double meant = readExactValueText(typed.toStdString(), window().scenario().defender.exactAttack[1]).value;
        warrior->setFocus();
        warrior->selectAll();
        // The Backspace is there for the empty row: typing "" sends no key, and the selected old
        // text would otherwise stay.
        QTest::keyClick(warrior, Qt::Key_Backspace);
        QTest::keyClicks(warrior, typed);
        if (way == QStringLiteral("Enter")) {
            QTest::keyClick(warrior, Qt::Key_Return);
        } else if (way == QStringLiteral("Tab")) {
            QTest::keyClick(warrior, Qt::Key_Tab);
        } else if (way == QStringLiteral("a click in another field")) {
            clickAt(dialog.field(5));
        } else if (way == QStringLiteral("a click on a picture")) {
            clickAt(ui::findControl(&dialog, QStringLiteral("Image1")));
        }
        // Taken before the dialog closes, to catch what leaving the field made of the text.
        const QString shown = warrior->text();
        dialog.done(0);
        const double value = window().scenario().defender.exactAttack[1];
        QCOMPARE(value, meant);
        // When the dialog is closed straight from the field, the text was read before the field
        // was left, so it may still be the raw typed one. The fallback of -1 makes a shown text
        // that does not read as a number fail the comparison.
        if (way != QStringLiteral("closing")) {
            QCOMPARE(readExactValueText(shown.toStdString(), -1).value, value);
        }
        const QString path = folder_.filePath(QStringLiteral("exact.json"));
        QCOMPARE(window().saveBattleTo(path), QString());
        QCOMPARE(window().loadBattleFrom(path), QString());
        QCOMPARE(window().scenario().defender.exactAttack[1], value);
        window().enterExactMode(Side::Defender, false);
        QCOMPARE(readExactValueText(dialog.field(2)->text().toStdString(), -1).value, value);
        dialog.done(0);
    }
};

} // namespace torvik::test

TORVIK_WINDOW_TEST_MAIN(torvik::test::FieldLeavingTest)
#include "field_leaving_test.moc"
