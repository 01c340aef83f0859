#pragma once
// The open and save dialogs of every window: filters named in Russian, and the folder the player
// last used, remembered from run to run.

#include <QString>

class QWidget;

namespace torvik::ui {

enum class FileKind { Battle, Army, Magic, Report, PngPicture, SvgPicture };

// The folders are remembered in `settingsFile` (an ini file). Until this is called the dialogs
// start in the working folder and remember nothing.
void rememberDialogFoldersIn(const QString& settingsFile);

// The filters a dialog for `kind` offers, its own kind first, "Все файлы (*)" last.
QString fileFilters(FileKind kind);

// The path the player chose, or an empty text when the dialog was cancelled.
QString askOpenPath(QWidget* parent, const QString& title, FileKind kind);
QString askSavePath(QWidget* parent, const QString& title, FileKind kind);

} // namespace torvik::ui
