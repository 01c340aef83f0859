/*
 * Wraps Qt's open and save dialogs so that both start in the folder of the last accepted path. The
 * ini file's path sits in one function-local static; while it is empty, nothing is read or stored.
 * Each ask function passes lastFolder() to the dialog and runs the answer through remembered(),
 * which returns the path unchanged.
 */
#include "ui/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace torvik::ui {
namespace {

const QString kFolderKey = QStringLiteral("dialogs/lastFolder");

QString& settingsFilePath() {
    static QString path;
    return path;
}

QString lastFolder() {
    if (settingsFilePath().isEmpty()) {
        return {};
    }
    return QSettings(settingsFilePath(), QSettings::IniFormat).value(kFolderKey).toString();
}

QString remembered(const QString& chosenPath) {
    // A cancelled dialog gives an empty path, which must not overwrite the stored folder.
    if (!chosenPath.isEmpty() && !settingsFilePath().isEmpty()) {
        // Only the folder is stored: choosing /a/b/army.txt keeps /a/b.
        QSettings(settingsFilePath(), QSettings::IniFormat)
            .setValue(kFolderKey, QFileInfo(chosenPath).absolutePath());
    }
    return chosenPath;
}

} // namespace

void rememberDialogFoldersIn(const QString& settingsFile) {
    settingsFilePath() = settingsFile;
}

QString fileFilters(FileKind kind) {
    // In the order of FileKind.
    static const char* const kOwnFilters[] = {"Бой (*.json)", "Армия (*.txt)", "Магия (*.txt)",
                                              "Текст (*.txt);;Markdown (*.md);;BBCode (*.bbcode);;HTML (*.html)",
                                              "Рисунок PNG (*.png)", "Рисунок SVG (*.svg)"};
    // The enum's value is the index, so FileKind and the table must change together. Army gives
    // "Армия (*.txt);;Все файлы (*)", as Qt separates filters with ";;".
    return QString::fromUtf8(kOwnFilters[static_cast<std::size_t>(kind)]) + QStringLiteral(";;Все файлы (*)");
}

QString askOpenPath(QWidget* parent, const QString& title, FileKind kind) {
    return remembered(QFileDialog::getOpenFileName(parent, title, lastFolder(), fileFilters(kind)));
}

QString askSavePath(QWidget* parent, const QString& title, FileKind kind) {
    return remembered(QFileDialog::getSaveFileName(parent, title, lastFolder(), fileFilters(kind)));
}

} // namespace torvik::ui
