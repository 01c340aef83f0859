#pragma once
// Where the program finds its pictures and keeps Config.ini. A portable program (a build folder
// or an unpacked archive, pictures in img/ beside the executable) keeps everything beside the
// executable. An installed one takes its pictures from <prefix>/share/torvik-calc/img and keeps
// its settings in the user's own folders, because <prefix>/bin is not the user's to write.

#include <filesystem>

namespace torvik {

// The user's base folders, as the desktop defines them ($XDG_CONFIG_HOME, $XDG_CACHE_HOME or
// their defaults under the home folder).
struct UserFolders {
    std::filesystem::path config;
    std::filesystem::path cache;
};

struct ProgramPlaces {
    bool portable = true;
    std::filesystem::path pictures;
    std::filesystem::path settingsFolder; // Config.ini and the remembered dialog folders
    std::filesystem::path cacheFolder;    // files the program can make again, such as the chime
    std::filesystem::path configFile() const { return settingsFolder / "Config.ini"; }
};

inline constexpr const char* kProgramFolderName = "torvik-calc";

// Portable when `executableFolder` holds an img folder; installed otherwise, whatever else is
// there, so an installed program never writes beside its executable.
ProgramPlaces findProgramPlaces(const std::filesystem::path& executableFolder,
                                const UserFolders& user);

} // namespace torvik
