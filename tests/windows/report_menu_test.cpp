// The report view's context menu, opened by a right click: each format is copied to the
// clipboard exactly as the core exports the report, the battle shown as its one-line summary,
// and the report is saved to a file.

#include "calculator/battle_summary.h"
#include "text/report_export.h"
#include "window_test_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

namespace torvik::test {

// Drives the window with simulated mouse and keyboard input, then compares what reached the
// clipboard or the disk with what the core functions return for the same battle. The tests type
// two numbers, fight and choose a menu entry; the expected text is computed with exportReport over
// the lines on show, or battleSummaryLine over a replayed scenario, instead of being written out.
// Each _data slot supplies the rows for the test slot of the same name, which Qt Test runs once
// per row. The menu helpers act on the report, so the window has to be opened first.
class ReportMenuTest : public WindowTest {
    Q_OBJECT

    QPlainTextEdit* report() const { return control<QPlainTextEdit>(QStringLiteral("Memo1")); }

    // A right click on the report, then a left click on `entry` of the menu it opens.
    void chooseFromReportMenu(const QString& entry) {
        clickAt(report()->viewport(), QPoint(30, 30), Qt::RightButton);
        // The popup is looked up at once, without waiting, so the menu must be up when the click
        // returns. The cast gives null both when no popup is open and when the popup is not a
        // QMenu.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A failed QVERIFY returns from this helper only; the failure is recorded and the calling
        // test goes on to its next line.
        QVERIFY(menu != nullptr);
        QVERIFY2(clickMenuEntry(menu, entry), qPrintable(entry));
    }

    // Whether the report menu's `entry` can be chosen; the menu is closed again.
    bool menuEntryEnabled(const QString& entry) {
        clickAt(report()->viewport(), QPoint(30, 30), Qt::RightButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // QVERIFY expands to a bare return, which a function returning bool cannot hold, so a
        // missing menu is answered with false.
        if (menu == nullptr) {
            return false;
        }
        bool enabled = false;
        for (const QAction* action : menu->actions()) {
            enabled = enabled || (action->text() == entry && action->isEnabled());
        }
        // An open popup would take the mouse and keyboard input that the caller sends to the
        // window next.
        menu->close();
        return enabled;
    }

    std::vector<std::string> shownLines() const {
        std::vector<std::string> lines;
        for (const QString& line : reportLines()) {
            lines.push_back(line.toStdString());
        }
        return lines;
    }

  private Q_SLOTS:
    // The column names and types must match the QFETCH lines of the test, so the format travels as
    // an int and is cast back there.
    void eachFormatIsCopiedToTheClipboard_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("format");
        QTest::newRow("text") << QStringLiteral("Копировать как текст")
                              << static_cast<int>(ReportFormat::Text);
        QTest::newRow("markdown") << QStringLiteral("Копировать как Markdown")
                                  << static_cast<int>(ReportFormat::Markdown);
        QTest::newRow("bbcode") << QStringLiteral("Копировать как BBCode")
                                << static_cast<int>(ReportFormat::BBCode);
        QTest::newRow("html") << QStringLiteral("Копировать как HTML")
                              << static_cast<int>(ReportFormat::Html);
    }
    void eachFormatIsCopiedToTheClipboard() {
        QFETCH(QString, entry);
        QFETCH(int, format);
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("500"));
        typeInto(QStringLiteral("Edit212"), QStringLiteral("400"));
        fight();
        // Without this, text left by an earlier row could pass for a fresh copy.
        QApplication::clipboard()->clear();
        chooseFromReportMenu(entry);
        const QString copied = QApplication::clipboard()->text();
        QCOMPARE(copied, QString::fromStdString(
                             exportReport(shownLines(), static_cast<ReportFormat>(format))));
        // The comparison above would also hold for a report without a battle, so the first round's
        // heading must be there too.
        QVERIFY(copied.contains(QStringLiteral("Раунд 1")));
    }

    void theBattleShownIsCopiedAsOneLineAndOnlyWhileItIsShown() {
        const QString entry = QStringLiteral("Копировать как строку");
        openWindow();
        QVERIFY(!menuEntryEnabled(entry)); // the preamble alone is no battle
        typeInto(QStringLiteral("Edit112"), QStringLiteral("500"));
        typeInto(QStringLiteral("Edit212"), QStringLiteral("400"));
        // Taken before the fight, so the replay below starts from the same input; the comparison
        // needs playBattle to give the same result for the same scenario.
        const BattleScenario fought = window().scenario();
        fight();
        QApplication::clipboard()->clear();
        chooseFromReportMenu(entry);
        const QString line = QString::fromStdString(battleSummaryLine(playBattle(fought)));
        QCOMPARE(QApplication::clipboard()->text(), line);
        QVERIFY(line.contains(QStringLiteral("потери атакующего")));

        typeInto(QStringLiteral("Edit112"), QStringLiteral("900"));
        QVERIFY(!menuEntryEnabled(entry)); // the report shows the changed battle's preamble
        QTest::keyClick(report(), Qt::Key_Z, Qt::ControlModifier);
        // Polls until the entry is enabled, opening and closing the menu at each try.
        QTRY_VERIFY(menuEntryEnabled(entry));
        QApplication::clipboard()->clear();
        chooseFromReportMenu(entry);
        // Still the line of 500 against 400, although 900 was typed in between.
        QCOMPARE(QApplication::clipboard()->text(), line);
    }

    void theReportIsSavedInTheFormatOfItsNameOrOfTheChosenFileType_data() {
        QTest::addColumn<QString>("fileType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("format");
        const QString text = QStringLiteral("Текст (*.txt)");
        const QString html = QStringLiteral("HTML (*.html)");
        // An extension the program knows outweighs the chosen type: the text type is chosen, yet
        // the file holds HTML.
        QTest::newRow("the name's extension") << text << "отчет.html" << "отчет.html" << static_cast<int>(ReportFormat::Html);
        QTest::newRow("HTML chosen, no extension") << html << "отчет" << "отчет.html" << static_cast<int>(ReportFormat::Html);
        QTest::newRow("Markdown chosen, no extension")
            << QStringLiteral("Markdown (*.md)") << "отчет" << "отчет.md" << static_cast<int>(ReportFormat::Markdown);
        QTest::newRow("text, no extension") << text << "отчет" << "отчет.txt" << static_cast<int>(ReportFormat::Text);
        // An unknown extension is kept as typed and the chosen type decides the content, so a .log
        // file holds HTML.
        QTest::newRow("HTML chosen, another extension") << html << "отчет.log" << "отчет.log" << static_cast<int>(ReportFormat::Html);
        // The type for all files has no extension to add, so the name stays bare and the content
        // is plain text.
        QTest::newRow("all files, no extension")
            << QStringLiteral("Все файлы (*)") << "отчет" << "отчет" << static_cast<int>(ReportFormat::Text);
    }
    void theReportIsSavedInTheFormatOfItsNameOrOfTheChosenFileType() {
        QFETCH(QString, fileType);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QFETCH(int, format);
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("500"));
        typeInto(QStringLiteral("Edit212"), QStringLiteral("400"));
        fight();
        const QTemporaryDir rowFolder; // nothing saved by an earlier row
        bool asked = false;
        // The answer has to be set up before the menu entry is chosen, because the modal dialog
        // holds up that call until it closes. The file type comes before the name, since entering
        // the name ends with Enter and accepts the dialog.
        answerModalDialog([&](QWidget* dialog) {
            asked = true;
            chooseFileFilter(dialog, fileType);
            typeFileName(dialog, rowFolder.filePath(typed));
        });
        chooseFromReportMenu(QStringLiteral("Сохранить отчет…"));
        QVERIFY(asked);
        // Comparing the whole listing catches a wrong name as well as a second file.
        QCOMPARE(QDir(rowFolder.path()).entryList(QDir::Files), QStringList{saved});
        QFile file(rowFolder.filePath(saved));
        // Opened without QIODevice::Text, so line ends are compared as they were written.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QString::fromStdString(exportReport(shownLines(), static_cast<ReportFormat>(format))));
    }
};

} // namespace torvik::test

TORVIK_WINDOW_TEST_MAIN(torvik::test::ReportMenuTest)
#include "report_menu_test.moc"
