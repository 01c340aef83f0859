#include "magic/program_places.h"

#include "text_file_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace torvik {
namespace {

namespace fs = std::filesystem;

// A prefix laid out as a test case asks: <prefix>/bin holds the executable, and img/ may lie
// beside it, under <prefix>/share/torvik-calc, in both places or nowhere.
struct LayoutCase {
    const char* name;
    bool imgBesideExecutable;
    bool imgAsPlainFile; // a file named img beside the executable, not a folder
    bool imgUnderShare;
    bool portable;
};

class ProgramPlacesLayout : public test::ScratchFolderTest,
                            public testing::WithParamInterface<LayoutCase> {};

TEST_P(ProgramPlacesLayout, PicturesAndSettingsFollowTheLayout) {
    const LayoutCase& layout = GetParam();
    const fs::path bin = folder_ / "prefix" / "bin";
    fs::create_directories(bin);
    if (layout.imgBesideExecutable) {
        fs::create_directory(bin / "img");
    }
    if (layout.imgAsPlainFile) {
        writeBytes(bin / "img", "not a folder");
    }
    if (layout.imgUnderShare) {
        fs::create_directories(folder_ / "prefix" / "share" / "torvik-calc" / "img");
    }
    const UserFolders user{folder_ / "home" / ".config", folder_ / "home" / ".cache"};

    const ProgramPlaces places = findProgramPlaces(bin, user);

    EXPECT_EQ(places.portable, layout.portable);
    if (layout.portable) {
        EXPECT_EQ(places.pictures, bin / "img");
        EXPECT_EQ(places.configFile(), bin / "Config.ini");
    } else {
        EXPECT_EQ(places.pictures, folder_ / "prefix" / "share" / "torvik-calc" / "img");
        EXPECT_EQ(places.configFile(), folder_ / "home" / ".config" / "torvik-calc" / "Config.ini");
    }
    // The chime is never written beside the executable or into the working folder.
    EXPECT_EQ(places.cacheFolder, folder_ / "home" / ".cache" / "torvik-calc");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ProgramPlacesLayout,
    testing::Values(LayoutCase{"BuildFolder", true, false, false, true},
                    LayoutCase{"UnpackedArchiveNextToAnInstall", true, false, true, true},
                    LayoutCase{"Installed", false, false, true, false},
                    LayoutCase{"InstalledWithAFileNamedImgBeside", false, true, true, false},
                    LayoutCase{"NoPicturesAnywhereIsTreatedAsInstalled", false, false, false,
                               false}),
    [](const testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace torvik
