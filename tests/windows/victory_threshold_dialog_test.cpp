// "Что нужно для победы" opened from the "Бой" menu as a player opens it: the table shows the
// core's answer for every slot and the whole army, and the dialog's texts fit.

#include "calculator/dialogs/victory_threshold_dialog.h"
#include "calculator/threshold_text.h"
#include "text_fit_check.h"
#include "window_test_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace torvik::test {

// Opens the victory threshold dialog through the battle menu for either side and compares its
// table with the result of findVictoryThreshold() for the same scenario. openFromTheBattleMenu()
// nests the steps: the button opens the menu, a timer clicks the entry while the menu is open, and
// a callback reads the dialog before closing it. The callbacks copy texts into locals of the test,
// which are compared once the dialog is gone. Both tests also collect the texts that do not fit
// their controls.
class VictoryThresholdDialogTest : public WindowTest {
    Q_OBJECT

    // The "Бой" menu opens on the press and waits; the entry is clicked while it is open, and
    // the dialog that entry opens is read by `read` before it is closed.
    void openFromTheBattleMenu(const QString& entry, const std::function<void(QWidget*)>& read) {
        // Both the reader and the timer are set up before the click, because clickAt() returns
        // only after the menu has closed. Set up later, they would come too late to act on the
        // open menu and dialog.
        expectModalDialog(read);
        bool clicked = false;
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr);
            clicked = clickMenuEntry(menu, entry);
        });
        clickAt(control<QPushButton>(QStringLiteral("ButtonBattle")));
        // A failed check inside the timer's lambda leaves only the lambda. The flag carries the
        // outcome out, and it stays false if the timer found no menu or no such entry.
        QVERIFY2(clicked, qPrintable(entry));
    }

    static QString cell(QTableWidget* table, int row, int column) {
        // item() gives null for a cell that was not filled, so this may be called only for cells
        // that hold an item.
        return table->item(row, column)->text();
    }

  private Q_SLOTS:
    void theAttackersTableShowsWhatItTakesToWin() {
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("500"));
        typeInto(QStringLiteral("Edit212"), QStringLiteral("400"));
        // Computed from the window's own scenario before the dialog opens, so both answers rest on
        // the same typed counts.
        const VictoryThreshold expected = findVictoryThreshold(window().scenario(), Side::Attacker);
        QString title;
        QStringList needed;
        QStringList misfits;
        openFromTheBattleMenu(
            QStringLiteral("Что нужно для победы: атакующий"), [&](QWidget* dialog) {
                title = dialog->windowTitle();
                auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("GridThreshold"));
                QVERIFY(table != nullptr);
                // One row for each slot, then one for the whole army.
                QCOMPARE(table->rowCount(), kSlotCount + 1);
                for (int row = 0; row < table->rowCount(); ++row) {
                    needed << cell(table, row, VictoryThresholdDialog::Needed);
                }
                // Rows count from 0 and the fields from 1, so the 500 typed into Edit112 stands in
                // row 1, and its answer is expected.slots[1].
                QCOMPARE(cell(table, 1, VictoryThresholdDialog::Today), QStringLiteral("500"));
                QCOMPARE(cell(table, 1, VictoryThresholdDialog::Cost),
                         QString::fromStdString(answerCostText(expected.slots[1].answer)));
                QCOMPARE(cell(table, VictoryThresholdDialog::kArmyRow,
                              VictoryThresholdDialog::EnemyLoss),
                         QString::fromStdString(answerEnemyLossText(expected.percent)));
                QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("LabelNote"))
                            ->text()
                            .contains(QStringLiteral("подтверждённая боями")));
                misfits = textMisfits(dialog);
                clickAt(dialog->findChild<QPushButton*>(QStringLiteral("ButtonOk")));
            });
        QCOMPARE(title, QStringLiteral("Что нужно для победы: атакующий"));
        QStringList expectedNeeded;
        for (const SlotThreshold& slot : expected.slots) {
            expectedNeeded << QString::fromStdString(answerValueText(slot.answer, false));
        }
        // The last row is a percentage and not a count, which the second argument tells
        // answerValueText(). It is added after the slots to match the order of the rows.
        expectedNeeded << QString::fromStdString(answerValueText(expected.percent, true));
        QCOMPARE(needed, expectedNeeded);
        // Makes sure that the cost compared above belongs to an answer that was found, not to a
        // slot without one.
        QVERIFY(expected.slots[1].answer.status == ThresholdStatus::Found);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
    }

    void aMonsterDefendersAbsentSlotsAreMarked() {
        openWindow();
        control<QComboBox>(QStringLiteral("ComboBox21"))->setCurrentIndex(4);
        clickAt(control<QWidget>(QStringLiteral("SpeedButtonM214"))); // a level without some slots
        typeInto(QStringLiteral("Edit111"), QStringLiteral("100"));
        // Filled by a lambda called on the spot, so the array can be const. It keeps the core's
        // view of which slots hold troops, taken before the dialog opens.
        const SlotArray<bool> holds = [this] {
            const VictoryThreshold threshold =
                findVictoryThreshold(window().scenario(), Side::Defender);
            SlotArray<bool> result{};
            for (std::size_t k = 0; k < kSlotCount; ++k) {
                result[k] = threshold.slots[k].holdsTroops;
            }
            return result;
        }();
        QStringList needed;
        QStringList misfits;
        openFromTheBattleMenu(
            QStringLiteral("Что нужно для победы: защитник"), [&](QWidget* dialog) {
                auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("GridThreshold"));
                QVERIFY(table != nullptr);
                for (int row = 0; row < kSlotCount; ++row) {
                    needed << cell(table, row, VictoryThresholdDialog::Needed);
                }
                misfits = textMisfits(dialog);
                clickAt(dialog->findChild<QPushButton*>(QStringLiteral("ButtonOk")));
            });
        // If the callback stopped early the list would be short, and the loop below would index
        // past its end.
        QCOMPARE(needed.size(), kSlotCount);
        int absent = 0;
        for (int row = 0; row < kSlotCount; ++row) {
            const bool marked = needed[row] == QStringLiteral("нет в армии");
            // Checked in both directions: a slot without troops must carry the mark, and a slot
            // with troops must not.
            QCOMPARE(marked, !holds[static_cast<std::size_t>(row)]);
            absent += marked ? 1 : 0;
        }
        // With no absent slot the loop would pass without testing the mark, so the chosen level
        // must leave out at least one.
        QVERIFY(absent > 0);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
    }
};

} // namespace torvik::test

TORVIK_WINDOW_TEST_MAIN(torvik::test::VictoryThresholdDialogTest)
#include "victory_threshold_dialog_test.moc"
