/*
 * Hands the desktop's configuration and cache roots and the executable's directory to
 * findProgramPlaces as plain strings, then converts the chosen paths back to Qt types. The
 * application object must exist before the call, since applicationDirPath depends on it.
 */
#include "app/program_folder.h"

#include "magic/program_places.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace torvik {

ProgramFolder locateProgramFolder() {
    // QStandardPaths follows $XDG_CONFIG_HOME and $XDG_CACHE_HOME, with ~/.config and ~/.cache
    // when they are unset.
    const UserFolders user{
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString(),
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation).toStdString()};
    const ProgramPlaces places =
        findProgramPlaces(QCoreApplication::applicationDirPath().toStdString(), user);
    const auto text = [](const std::filesystem::path& path) {
        return QString::fromStdString(path.string());
    };
    return ProgramFolder{QDir(text(places.pictures)), text(places.configFile()),
                         text(places.settingsFolder), text(places.cacheFolder)};
}

} // namespace torvik
