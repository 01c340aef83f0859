#pragma once
// The folders of this run: the pictures, Config.ini, the remembered dialog folders and the
// cache. The core decides the layout (portable or installed); the desktop's own folders come
// from Qt.

#include <QDir>
#include <QString>

namespace torvik {

struct ProgramFolder {
    QDir pictures;
    QString configPath;     // the Config.ini in use
    QString settingsFolder; // holds Config.ini and the remembered dialog folders
    QString cacheFolder;    // the chime
};

// Finds the folders for the executable that runs; creates none of them.
ProgramFolder locateProgramFolder();

} // namespace torvik
