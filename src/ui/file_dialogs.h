#pragma once
// The open and save dialogs of every window: filters and file types named in Russian, the
// chosen filter's extension added to a name typed without one, and the folder the player last
// used, remembered from run to run.

#include <QString>

class QWidget;

namespace torvik::ui {

enum class FileKind { Battle, Army, Magic, Report, PngPicture, SvgPicture, CsvTable };

// The folders are remembered in `settingsFile` (an ini file). Until this is called the dialogs
// start in the working folder and remember nothing.
void rememberDialogFoldersIn(const QString& settingsFile);

// The filters a dialog for `kind` offers, its own kind first, "Все файлы (*)" last.
QString fileFilters(FileKind kind);

// The extension a filter names without its dot ("Бой (*.json)" gives "json"); empty for
// "Все файлы (*)".
QString filterExtension(const QString& filter);
// `path` with `extension` added when its file name has none.
QString withExtension(const QString& path, const QString& extension);

// What the player chose in a save dialog: the path, which ends in the chosen filter's extension
// when the typed name had none, and that extension (empty when "Все файлы (*)" was chosen).
struct SaveChoice {
    QString path; // empty when the dialog was cancelled
    QString extension;
};

// The path the player chose, or an empty text when the dialog was cancelled.
QString askOpenPath(QWidget* parent, const QString& title, FileKind kind);
QString askSavePath(QWidget* parent, const QString& title, FileKind kind);
SaveChoice askSaveChoice(QWidget* parent, const QString& title, FileKind kind);

} // namespace torvik::ui
