// Qt's own texts speak Russian as the rest of the program: the file dialog's buttons and
// labels, the message box it asks with, a context menu, and the filters the program names.

#include "window_test_fixture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace torvik::test {
namespace {

// The texts of the buttons below `dialog`, without their shortcut marks.
QStringList buttonTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        // A file dialog also holds buttons it keeps hidden; only those on show count, which lets
        // the message box be compared with an exact list.
        if (button->isVisible()) {
            texts << button->text().remove(QLatin1Char('&'));
        }
    }
    return texts;
}

// Unlike buttonTexts(), this takes hidden labels too, so a text found here is known to exist in
// the dialog but not to be on show.
QStringList labelTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        texts << label->text().remove(QLatin1Char('&'));
    }
    return texts;
}

} // namespace

// The two slots about files press a button that opens a modal dialog, and that press returns only
// after the dialog has closed. Their timer callbacks therefore collect the texts and close the
// dialog, and the comparisons follow once the press is over.
class RussianTextsTest : public WindowTest {
    Q_OBJECT

  private Q_SLOTS:
    void theOpenDialogSpeaksRussianAndNamesItsFilesInRussian() {
        openWindow();
        QStringList buttons;
        QStringList labels;
        QStringList filters;
        // The timer is started before the click because the click blocks in the dialog's own event
        // loop. That loop fires the timer, and by then the dialog is the active modal widget.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            buttons = buttonTexts(*dialog);
            labels = labelTexts(*dialog);
            filters = dialog->nameFilters();
            // Closing the dialog ends its loop and lets the mouse click below return.
            dialog->reject();
        });
        expectModalDialog();
        QTest::mouseClick(control<QWidget>(QStringLiteral("ButtonOpen11")), Qt::LeftButton);
        QVERIFY2(buttons.contains(QStringLiteral("Открыть")),
                 qPrintable(buttons.join(QLatin1Char('|'))));
        QVERIFY2(buttons.contains(QStringLiteral("Отмена")),
                 qPrintable(buttons.join(QLatin1Char('|'))));
        QVERIFY2(labels.contains(QStringLiteral("Имя файла:")),
                 qPrintable(labels.join(QLatin1Char('|'))));
        // The order of the filters is compared as well. The parentheses keep the commas inside the
        // braces from splitting the macro's arguments.
        QCOMPARE(filters,
                 (QStringList{QStringLiteral("Армия (*.txt)"), QStringLiteral("Все файлы (*)")}));
    }

    void theReportsContextMenuSpeaksRussian() {
        openWindow();
        auto* report = control<QWidget>(QStringLiteral("Memo1"));
        // What the window system sends on a right click.
        const QPoint at(20, 20);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, report->mapToGlobal(at));
        // sendEvent() delivers at once, so the menu can be looked up on the next line without
        // waiting.
        QApplication::sendEvent(qobject_cast<QAbstractScrollArea*>(report)->viewport(), &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QStringList items;
        for (const QAction* action : menu->actions()) {
            // The text of an action may carry its shortcut after a tab: "&Копировать\tCtrl+C"
            // becomes "Копировать".
            items << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
        }
        // The popup is closed before the check, so a failing check does not leave it open.
        menu->close();
        QVERIFY2(items.contains(QStringLiteral("Копировать")),
                 qPrintable(items.join(QLatin1Char('|'))));
    }

    void replacingAFileIsAskedInRussian() {
        openWindow();
        const QString existing = folder_.filePath(QStringLiteral("армия.txt"));
        QFile file(existing);
        // Opening for writing creates the file with no bytes in it. It has to exist for the
        // question to be asked, and its size of 0 is compared at the end.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QStringList dialogButtons;
        QStringList questionButtons;
        QString question;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            dialogButtons = buttonTexts(*dialog);
            dialog->selectFile(existing);
            // Accepting over an existing file asks first; the question is answered "Нет".
            QTimer::singleShot(0, this, [&] {
                // This inner timer fires inside the message box's loop, which runs within accept()
                // below. It has to be started before accept(), and by now the box, not the file
                // dialog, is the active modal widget.
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box != nullptr);
                question = box->text();
                questionButtons = buttonTexts(*box);
                box->button(QMessageBox::No)->click();
            });
            static_cast<QDialog*>(dialog)->accept(); // accept() is protected in QFileDialog
            // After "Нет" the file dialog stays open, so it is dismissed here; otherwise the click
            // that opened it would not return.
            dialog->reject();
        });
        expectModalDialog();
        QTest::mouseClick(control<QWidget>(QStringLiteral("ButtonSave11")), Qt::LeftButton);
        QVERIFY2(dialogButtons.contains(QStringLiteral("Сохранить")),
                 qPrintable(dialogButtons.join(QLatin1Char('|'))));
        QVERIFY2(question.contains(QStringLiteral("существует")), qPrintable(question));
        // An exact comparison, unlike the contains() checks above: the box must offer these two
        // buttons in this order and no further one.
        QCOMPARE(questionButtons, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
        // "Нет" kept the file as it was.
        QCOMPARE(QFileInfo(existing).size(), 0);
    }
};

} // namespace torvik::test

TORVIK_WINDOW_TEST_MAIN(torvik::test::RussianTextsTest)
#include "russian_texts_test.moc"
