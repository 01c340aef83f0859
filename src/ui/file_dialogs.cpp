/*
 * Asks the user for files to open or save, and remembers the folder of the last accepted choice.
 * That folder is shared by all file kinds and by both dialogs, and it is kept in the settings file
 * named through rememberDialogFoldersIn(). Until a file is named there, nothing is read or stored.
 * A cancelled dialog returns an empty result and leaves the folder as it was.
 */
#include "ui/file_dialogs.h"

#include "ui/russian_file_details.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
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

// Returns the path unchanged, so callers can store the folder and return the choice in one step.
QString remembered(const QString& chosenPath) {
    if (!chosenPath.isEmpty() && !settingsFilePath().isEmpty()) {
        QSettings(settingsFilePath(), QSettings::IniFormat)
            .setValue(kFolderKey, QFileInfo(chosenPath).absolutePath());
    }
    return chosenPath;
}

} // namespace

void rememberDialogFoldersIn(const QString& settingsFile) {
    settingsFilePath() = settingsFile;
}

// The kind is used as an index without a range check, so a new FileKind needs its filter at the
// same position.
QString fileFilters(FileKind kind) {
    // In the order of FileKind.
    static const char* const kOwnFilters[] = {"Бой (*.json)", "Армия (*.txt)", "Магия (*.txt)",
                                              "Текст (*.txt);;Markdown (*.md);;BBCode (*.bbcode);;HTML (*.html)",
                                              "Рисунок PNG (*.png)", "Рисунок SVG (*.svg)", "Таблица CSV (*.csv)"};
    return QString::fromUtf8(kOwnFilters[static_cast<std::size_t>(kind)]) + QStringLiteral(";;Все файлы (*)");
}

// Takes the first pattern only: "Текст (*.txt);;Markdown (*.md)" gives "txt". The filter for all
// files has no extension and gives an empty text.
QString filterExtension(const QString& filter) {
    static const QRegularExpression kFirstPattern(QStringLiteral("\\(\\*\\.([^ ;)]+)"));
    return kFirstPattern.match(filter).captured(1);
}

// With "json", both "battle" and "battle." become "battle.json", while "battle.v2" already has a
// suffix and stays as it is.
QString withExtension(const QString& path, const QString& extension) {
    if (extension.isEmpty() || !QFileInfo(path).suffix().isEmpty()) {
        return path;
    }
    return path + (path.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) + extension;
}

QString askOpenPath(QWidget* parent, const QString& title, FileKind kind) {
    RussianFileTypes types; // outlives the dialog, which only borrows it
    QFileDialog dialog(parent, title, lastFolder(), fileFilters(kind));
    showFilesInRussian(dialog, types);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return remembered(dialog.selectedFiles().constFirst());
}

SaveChoice askSaveChoice(QWidget* parent, const QString& title, FileKind kind) {
    RussianFileTypes types;
    QFileDialog dialog(parent, title, lastFolder(), fileFilters(kind));
    showFilesInRussian(dialog, types);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog itself adds the extension, so that it asks before replacing the file it names.
    dialog.setDefaultSuffix(filterExtension(dialog.selectedNameFilter()));
    // The suffix has to follow the filter, or switching from text to Markdown would still add
    // "txt".
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(filterExtension(filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    // Read after the dialog closes, so it belongs to the filter chosen last. It is returned even
    // when the typed name carries another suffix.
    const QString extension = filterExtension(dialog.selectedNameFilter());
    // A system's own dialog may leave the name as typed.
    return {remembered(withExtension(dialog.selectedFiles().constFirst(), extension)), extension};
}

QString askSavePath(QWidget* parent, const QString& title, FileKind kind) {
    return askSaveChoice(parent, title, kind).path;
}

} // namespace torvik::ui
