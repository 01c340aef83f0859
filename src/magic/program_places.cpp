/*
 * Picks the portable or the installed layout by one test, whether an img folder lies beside the
 * executable, and fills in the paths to match.
 */
#include "magic/program_places.h"

#include <system_error>

namespace torvik {

ProgramPlaces findProgramPlaces(const std::filesystem::path& executableFolder,
                                const UserFolders& user) {
    ProgramPlaces places;
    places.cacheFolder = user.cache / kProgramFolderName;
    const std::filesystem::path besideExecutable = executableFolder / "img";
    std::error_code error;
    // An error makes this test false instead of throwing, so a folder that can't be examined
    // counts as installed.
    if (std::filesystem::is_directory(besideExecutable, error)) {
        places.portable = true;
        places.pictures = besideExecutable;
        places.settingsFolder = executableFolder;
        return places;
    }
    places.portable = false;
    // An executable in /opt/x/bin gives /opt/x/share/torvik-calc/img.
    places.pictures =
        (executableFolder.parent_path() / "share" / kProgramFolderName / "img").lexically_normal();
    places.settingsFolder = user.config / kProgramFolderName;
    return places;
}

} // namespace torvik
