// A battle or an army brought in from a file meets the rest of the window: the waves, the
// optimiser's "<" and "0" and the hero picture follow what was loaded, not what was there before.

#include "army/widgets/army_panel.h"
#include "calculator/widgets/history_dialog.h"
#include "magic/dialogs/magic_dialog.h"
#include "optimiser/widgets/optimiser_panel.h"
#include "window_test_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace torvik::test {
namespace {

// Replaces the battle or one army in a window that already has waves, optimiser results or a hero,
// and checks that nothing of the earlier state shows through. Files come from the examples folder
// set by the build or are written to the scratch folder, and most go in through the file dialog.
// expectNewWavesStartingFrom holds the shared wave check: it needs a freshly replaced battle,
// fights it, steps to wave 2 and comes back.
const QString kExamples = QStringLiteral(TORVIK_EXAMPLES_DIR);

} // namespace

// The helpers address controls by name. press sends a real click, so pressing a disabled button is
// a valid step that should change nothing.
class BattleLoadTest : public WindowTest {
    Q_OBJECT

    void press(const char* name) { clickAt(control<QWidget>(QString::fromLatin1(name))); }
    QString count(const QString& name) { return control<QLineEdit>(name)->text(); }
    bool enabled(const char* name) { return control<QWidget>(QString::fromLatin1(name))->isEnabled(); }
    QString waveShown() { return control<ui::SpeedButton>(QStringLiteral("SpeedButton0"))->text(); }

    // "Бой" → "загрузить бой…", the file's name typed into the dialog.
    void loadThroughMenu(const QString& path) {
        // The answer is set up before the menu is used, because the dialog opens during that
        // choice. The path is captured by value, so it does not depend on the caller's string.
        answerModalDialog([path](QWidget* dialog) { typeFileName(dialog, path); });
        QVERIFY(chooseFromBattleMenu(QStringLiteral("загрузить бой…")));
    }

    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(folder_.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The counts shown for `side`, slot by slot.
    QStringList countsShown(Side side) {
        QStringList counts;
        for (int slot = 1; slot <= 8; ++slot) {
            // The name is made of the side's number, a 1 and the slot: for side 2 and slot 5, 2 *
            // 10 + 1 is 21, which gives Edit215.
            counts << count(QStringLiteral("Edit%1%2").arg(static_cast<int>(side) * 10 + 1).arg(slot));
        }
        return counts;
    }

    // The battle fought in wave 1 is on show, and ">" leads to the survivors.
    void expectNewWavesStartingFrom(const QStringList& attacker, const QStringList& defender) {
        // Call this right after the replacement and before any fight: wave 1 must be on show with
        // no wave on either side of it.
        QCOMPARE(waveShown(), QStringLiteral("1"));
        QVERIFY2(!enabled("SpeedButtonV"), "the waves of the battle before the load go on");
        QVERIFY(!enabled("SpeedButtonN"));
        window().activateWindow(); // the dialogs have closed
        QApplication::setActiveWindow(&window());
        // Key presses need the window to be active, and closing a dialog does not give that back
        // at once.
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        QTest::keyClick(&window(), Qt::Key_F9);
        press("SpeedButtonV");
        QCOMPARE(waveShown(), QStringLiteral("2"));
        QStringList survivors;
        // sides[1] is the defender. Wave 2's record has to start from the same counts that the
        // edits show after the step forward.
        for (std::int32_t survivor : window().waves().record(2).sides[1].counts) {
            survivors << QString::number(survivor);
        }
        QCOMPARE(countsShown(Side::Defender), survivors);
        // Going back must bring the loaded counts again, not the survivors, and there must be no
        // earlier wave left to reach.
        press("SpeedButtonN");
        QCOMPARE(countsShown(Side::Attacker), attacker);
        QCOMPARE(countsShown(Side::Defender), defender);
        QVERIFY(!enabled("SpeedButtonN"));
    }

  private Q_SLOTS:
    void aBattleLoadedFromAFileBeginsANewSetOfWaves() {
        openWindow();
        QCOMPARE(window().loadBattleFrom(kExamples + QStringLiteral("/minimal.json")), QString());
        // F9 fights the first battle, so that there is a next wave which the load has to discard.
        QTest::keyClick(&window(), Qt::Key_F9);
        QVERIFY(enabled("SpeedButtonV"));
        loadThroughMenu(kExamples + QStringLiteral("/monsters.json"));
        QCOMPARE(count(QStringLiteral("Edit112")), QStringLiteral("1500"));
        expectNewWavesStartingFrom(
            {"0", "1500", "800", "600", "1200", "100", "500", "200"},
            {"800", "1200", "0", "0", "900", "100", "400", "150"});
        // Wave 2 is fought on the loaded battle's ground, not on minimal.json's.
        QCOMPARE(window().waves().record(2).terrain, 4);
    }

    void aBattlePutBackFromTheHistoryBeginsANewSetOfWaves() {
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("700"));
        typeInto(QStringLiteral("Edit212"), QStringLiteral("300"));
        fight();
        press("SpeedButtonV");
        // Makes wave 2 differ from wave 1, so that the restored battle can be recognised by its
        // empty slot 3.
        typeInto(QStringLiteral("Edit113"), QStringLiteral("90"));
        fight(); // wave 2 fought, wave 3 prepared
        QVERIFY(enabled("SpeedButtonV"));
        QTest::keyClick(&window(), Qt::Key_F11);
        auto* list = ui::find<QTreeWidget>(&window().historyDialog(), QStringLiteral("ListHistory"));
        // Row 0 has to be the first battle, fought with 700 against 300 before the 90 was typed.
        // The check of Edit113 below confirms that the right row was restored.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
        clickAt(ui::find<QPushButton>(&window().historyDialog(), QStringLiteral("ButtonRestore")));
        window().historyDialog().close();
        QCOMPARE(count(QStringLiteral("Edit113")), QStringLiteral("0"));
        expectNewWavesStartingFrom({"0", "700", "0", "0", "0", "0", "0", "0"},
                                   {"0", "300", "0", "0", "0", "0", "0", "0"});
    }

    void everyBattleLoadForgetsBothSidesOptimiserStartCounts() {
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("400"));
        typeInto(QStringLiteral("Edit213"), QStringLiteral("150"));
        typeInto(QStringLiteral("Edit215"), QStringLiteral("40"));
        // Both sides are optimised, so both have start counts to go back to. The two checks below
        // make sure of that before the load.
        window().runOptimiser(Side::Attacker);
        window().runOptimiser(Side::Defender);
        QVERIFY(enabled("SpeedButtonOpt112"));
        QVERIFY(enabled("SpeedButtonOpt212"));
        writeFile(QStringLiteral("other.json"),
                  R"({"attacker": {"faction": 3, "counts": [0, 11, 0, 0, 0, 0, 0, 0]},
                      "defender": {"counts": [0, 0, 22, 0, 0, 0, 0, 0]}})");
        loadThroughMenu(folder_.filePath(QStringLiteral("other.json")));
        for (const char* button : {"SpeedButtonOpt112", "SpeedButtonOpt113", "SpeedButtonOpt212", "SpeedButtonOpt213"}) {
            QVERIFY2(!enabled(button), button);
        }
        // The click needs a visible button, so the panel is shown first.
        control<QWidget>(QStringLiteral("PanelOpt111"))->show();
        press("SpeedButtonOpt112"); // a press on the "<" that is off: the loaded counts stay
        QCOMPARE(countsShown(Side::Attacker), (QStringList{"0", "11", "0", "0", "0", "0", "0", "0"}));
        QCOMPARE(countsShown(Side::Defender), (QStringList{"0", "0", "22", "0", "0", "0", "0", "0"}));
    }

    // Qt Test finds this slot by its _data ending and runs the test of the same name once for each
    // row.
    void theHeroFollowsTheFactionOfAnArmyFileLoadedIntoItsSide_data() {
        QTest::addColumn<bool>("withMagic");
        QTest::addColumn<QString>("heroAfter");
        QTest::newRow("a side with magic: the new faction's hero") << true << QStringLiteral("geroi3.png");
        QTest::newRow("a side without: still the empty hero") << false << QStringLiteral("geroi0.png");
    }
    void theHeroFollowsTheFactionOfAnArmyFileLoadedIntoItsSide() {
        QFETCH(bool, withMagic);
        QFETCH(QString, heroAfter);
        openWindow();
        if (withMagic) {
            window().openMagicDialog(Side::Attacker, false);
            QVERIFY(window().magicDialog().addMagic());
            // The dialog was opened by a direct call, and here too closing it and telling the
            // window are two separate steps.
            window().magicDialog().done(0);
            window().magicDialogClosed(Side::Attacker);
            // The hero before the load differs from both expected results, so the final check
            // cannot pass on a picture left unchanged.
            QCOMPARE(window().armyPanel(Side::Attacker).heroPicture(), QStringLiteral("geroi1.png"));
        }
        // A dark elf army: faction 2, not a renegade, then level and count of each slot.
        writeFile(QStringLiteral("dark-elves.txt"), "2\r\n0\r\n1\r\n0\r\n2\r\n300\r\n1\r\n0\r\n1\r\n0\r\n"
                                                    "1\r\n0\r\n1\r\n0\r\n1\r\n0\r\n1\r\n0\r\n");
        answerModalDialog([this](QWidget* dialog) { typeFileName(dialog, folder_.filePath(QStringLiteral("dark-elves.txt"))); });
        press("ButtonOpen11");
        // Proves that the file was read, which matters for the row without magic, where the hero
        // alone would not show it.
        QCOMPARE(control<QComboBox>(QStringLiteral("ComboBox11"))->currentIndex(), 2);
        QCOMPARE(window().armyPanel(Side::Attacker).heroPicture(), heroAfter);
        // The panel and the window's state each report a hero picture, and the two must agree.
        QCOMPARE(QString::fromStdString(window().state().heroPicture(Side::Attacker)), heroAfter);
    }
};

} // namespace torvik::test

TORVIK_WINDOW_TEST_MAIN(torvik::test::BattleLoadTest)
#include "battle_load_test.moc"
