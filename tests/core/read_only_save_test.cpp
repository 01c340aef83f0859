// A file the player made read-only is never replaced, by any of the program's saves, even when
// the folder would let a rename do it and the program runs as root.

#include "army/army_file.h"
#include "battle_file/battle_file.h"
#include "magic/magic_list_file.h"
#include "text/file_io.h"
#include "text/report_export.h"
#include "text_file_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace torvik {
namespace {

using std::filesystem::perms;

class ReadOnlyFile : public test::ScratchFolderTest {
  protected:
    // A file of `mode` holding "old", and what saving over it (directly or through a link)
    // gives: the save must refuse and leave the file and the folder as they were.
    void expectRefused(perms mode, const std::function<std::string(const std::filesystem::path&)>& save) {
        const std::filesystem::path path = folder_ / "kept.txt";
        writeBytes(path, "old");
        std::filesystem::permissions(path, mode);
        std::filesystem::create_symlink("kept.txt", folder_ / "link.txt");
        for (const char* name : {"kept.txt", "link.txt"}) {
            const std::string problem = save(folder_ / name);
            EXPECT_NE(problem.find("файл только для чтения"), std::string::npos) << name << ": " << problem;
            EXPECT_EQ(readBytes(path), "old") << name;
            EXPECT_EQ(std::filesystem::status(path).permissions(), mode) << name;
            EXPECT_EQ(folderContents(), (std::set<std::string>{"kept.txt", "link.txt"})) << name;
        }
    }
};

TEST_F(ReadOnlyFile, IsNotReplacedByTheSharedWriteWhateverItsReadBits) {
    for (const perms mode : {perms::owner_read | perms::group_read | perms::others_read, perms::owner_read,
                             perms::none, perms::owner_read | perms::owner_exec}) {
        expectRefused(mode, [](const std::filesystem::path& path) { return writeFileAtomically(path, "new").problem; });
        std::filesystem::remove(folder_ / "link.txt");
        std::filesystem::permissions(folder_ / "kept.txt", perms::owner_all);
        std::filesystem::remove(folder_ / "kept.txt");
    }
    // A file anyone may write to is replaced as before.
    writeBytes(folder_ / "open.txt", "old");
    std::filesystem::permissions(folder_ / "open.txt", perms::others_write | perms::owner_read);
    EXPECT_TRUE(writeFileAtomically(folder_ / "open.txt", "new"));
    EXPECT_EQ(readBytes(folder_ / "open.txt"), "new");
}

TEST_F(ReadOnlyFile, IsNotReplacedBySavingAnArmyMagicListBattleOrReport) {
    const std::function<std::string(const std::filesystem::path&)> saves[] = {
        [](const std::filesystem::path& path) { return saveArmyFile(path, ArmyInput{}); },
        [](const std::filesystem::path& path) { return saveMagicListFile(path, MagicList{}, SiegeInput{}); },
        [](const std::filesystem::path& path) { return saveBattleFile(path, BattleScenario{}); },
        [](const std::filesystem::path& path) { return saveReportFile(path, {"Расчет боя"}); },
    };
    for (const auto& save : saves) {
        expectRefused(perms::owner_read | perms::group_read | perms::others_read, save);
        std::filesystem::remove(folder_ / "link.txt");
        std::filesystem::permissions(folder_ / "kept.txt", perms::owner_all);
        std::filesystem::remove(folder_ / "kept.txt");
    }
}

} // namespace
} // namespace torvik
