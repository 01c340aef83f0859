// The open and save dialogs as a player meets them: a name typed without an extension is
// saved with the chosen file type's, so the open dialog's filter shows the file again; and
// every word the dialog shows of its files is Russian.

#include "magic/dialogs/magic_dialog.h"
#include "window_test_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QPushButton>
#include <QAbstractProxyModel>
#include <QTest>
#include <QTreeView>

namespace torvik::test {

class SaveDialogsTest : public WindowTest {
    Q_OBJECT

    // The file `typed` into the save dialog that pressing `button` opens, in a folder of its
    // own: what the folder holds afterwards.
    QStringList savedBy(const std::function<void()>& press, const QString& typed) {
        const QTemporaryDir saveFolder;
        answerModalDialog([&](QWidget* dialog) { typeFileName(dialog, saveFolder.filePath(typed)); });
        press();
        return QDir(saveFolder.path()).entryList(QDir::Files);
    }

  private Q_SLOTS:
    void aNameTypedWithoutAnExtensionGetsTheChosenFileTypes() {
        openWindow();
        typeInto(QStringLiteral("Edit112"), QStringLiteral("500"));
        const auto battleMenu = [this] { QVERIFY(chooseFromBattleMenu(QStringLiteral("сохранить бой…"))); };
        QCOMPARE(savedBy(battleMenu, QStringLiteral("noext-battle")), QStringList{QStringLiteral("noext-battle.json")});
        QCOMPARE(savedBy(battleMenu, QStringLiteral("с точкой.")), QStringList{QStringLiteral("с точкой.json")});
        QCOMPARE(savedBy(battleMenu, QStringLiteral("свой.бой")), QStringList{QStringLiteral("свой.бой")});
        const auto armyButton = [this] { clickAt(control<QWidget>(QStringLiteral("ButtonSave11"))); };
        QCOMPARE(savedBy(armyButton, QStringLiteral("noext-army")), QStringList{QStringLiteral("noext-army.txt")});

        window().openMagicDialog(Side::Attacker, false);
        MagicDialog& magic = window().magicDialog();
        QVERIFY(magic.addMagic());
        const auto magicButton = [&magic] { clickAt(ui::find<QPushButton>(&magic, QStringLiteral("ButtonMagSave"))); };
        QCOMPARE(savedBy(magicButton, QStringLiteral("noext-magic")), QStringList{QStringLiteral("noext-magic.txt")});
        magic.done(0);
    }

    void theOpenDialogNamesFoldersAndFilesInRussian() {
        openWindow();
        QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("бои")));
        QFile battle(folder_.filePath(QStringLiteral("бой.json")));
        QVERIFY(battle.open(QIODevice::WriteOnly));
        battle.close();
        QString folderType;
        QString fileType;
        QString size;
        QString date;
        QStringList headers;
        answerModalDialog([&](QWidget* dialog) {
            typeFileName(dialog, folder_.path()); // Enter on a folder opens it
            auto* files = dialog->findChild<QFileSystemModel*>();
            QVERIFY(files != nullptr);
            const QModelIndex folder = files->index(folder_.filePath(QStringLiteral("бои")), 2);
            const QModelIndex file = files->index(folder_.filePath(QStringLiteral("бой.json")), 2);
            QTRY_VERIFY(!files->data(folder).toString().isEmpty() && !files->data(file).toString().isEmpty());
            folderType = files->data(folder).toString();
            fileType = files->data(file).toString();
            // The list shows the files through the dialog's own model on top.
            const QAbstractItemModel* shown = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))->model();
            const auto* proxy = qobject_cast<const QAbstractProxyModel*>(shown);
            QVERIFY(proxy != nullptr);
            size = proxy->mapFromSource(file.siblingAtColumn(1)).data().toString();
            date = proxy->mapFromSource(file.siblingAtColumn(3)).data().toString();
            for (int column = 0; column < files->columnCount(); ++column) {
                headers << files->headerData(column, Qt::Horizontal).toString();
            }
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QVERIFY(chooseFromBattleMenu(QStringLiteral("загрузить бой…")));
        QCOMPARE(folderType, QStringLiteral("Папка"));
        QCOMPARE(fileType, QStringLiteral("Файл JSON"));
        QVERIFY2(size.startsWith(QStringLiteral("0 байт")), qPrintable(size));
        QCOMPARE(date, QFileInfo(battle).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        QCOMPARE(headers, (QStringList{QStringLiteral("Имя"), QStringLiteral("Размер"), QStringLiteral("Тип"),
                                       QStringLiteral("Дата изменения")}));
    }
};

} // namespace torvik::test

TORVIK_WINDOW_TEST_MAIN(torvik::test::SaveDialogsTest)
#include "save_dialogs_test.moc"
