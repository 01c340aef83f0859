// Where the window keeps what it writes: the about box's chime in the cache folder, the folder
// last used in the file dialogs in the settings folder, nothing in the working folder.

#include "app/about_dialog.h"
#include "ui/file_dialogs.h"
#include "window_test_fixture.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace torvik::test {

class DesktopFoldersTest : public WindowTest {
    Q_OBJECT

    // Clicks `button`; when its file dialog is up, `inDialog` looks at it and then chooses
    // `chosenPath` (or cancels when it is empty).
    template <typename Look>
    void clickForFileDialog(const QString& button, const QString& chosenPath, Look inDialog) {
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY2(dialog != nullptr, "no file dialog opened");
            seen = true;
            inDialog(*dialog);
            if (chosenPath.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(chosenPath);
                static_cast<QDialog*>(dialog)->accept(); // accept() is protected in QFileDialog
            }
        });
        expectModalDialog();
        QTest::mouseClick(control<QWidget>(button), Qt::LeftButton);
        QVERIFY(seen);
    }

  private Q_SLOTS:
    void theAboutBoxNamesTheSettingsFileAndWritesItsChimeIntoTheCache() {
        const QString working = folder_.filePath(QStringLiteral("working"));
        QVERIFY(QDir().mkpath(working));
        const QString before = QDir::currentPath();
        QDir::setCurrent(working);
        const QString configPath =
            folder_.filePath(QStringLiteral("config/torvik-calc/Config.ini"));
        const QString cache = folder_.filePath(QStringLiteral("cache/torvik-calc"));
        {
            AboutDialog about(configPath, cache);
            about.show();
            QVERIFY(QTest::qWaitForWindowExposed(&about));
            auto* label = about.findChild<QLabel*>(QStringLiteral("LabelConfig"));
            QVERIFY(label != nullptr);
            QCOMPARE(label->text(), QStringLiteral("Файл настроек: ") + configPath);
        }
        QDir::setCurrent(before);
        QVERIFY(QFile::exists(QDir(cache).filePath(QStringLiteral("temp.wav"))));
        QCOMPARE(QDir(working).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    }

    void theFileDialogsStartInTheFolderLastUsedInAnyRun() {
        const QString armies = folder_.filePath(QStringLiteral("armies"));
        QVERIFY(QDir().mkpath(armies));
        ui::rememberDialogFoldersIn(folder_.filePath(QStringLiteral("dialogs.ini")));
        openWindow();
        const QString saved = QDir(armies).filePath(QStringLiteral("my army.txt"));
        clickForFileDialog(QStringLiteral("ButtonSave11"), saved, [](QFileDialog& dialog) {
            QCOMPARE(dialog.nameFilters(), (QStringList{QStringLiteral("Армия (*.txt)"),
                                                        QStringLiteral("Все файлы (*)")}));
        });
        QVERIFY(QFile::exists(saved));
        // Another panel and another dialog, as in a later run: the same folder comes back.
        clickForFileDialog(QStringLiteral("ButtonOpen21"), QString(), [&](QFileDialog& dialog) {
            QCOMPARE(QDir(dialog.directory()).absolutePath(), QDir(armies).absolutePath());
        });
        ui::rememberDialogFoldersIn(QString());
    }
};

} // namespace torvik::test

TORVIK_WINDOW_TEST_MAIN(torvik::test::DesktopFoldersTest)
#include "desktop_folders_test.moc"
