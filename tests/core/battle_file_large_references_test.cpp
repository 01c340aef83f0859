// A battle file whose hundred history battles each name the same large army and magic list
// files: each file is read once per load and only its first lines are split, so the load takes
// a moment rather than most of a minute, and `diff` of the file with itself as little.

#include "army/army_file.h"
#include "battle_file/battle_file.h"
#include "cli_test_support.h"
#include "magic/magic_list_file.h"
#include "scenario_builders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace torvik {
namespace {

namespace fs = std::filesystem;

// A file saved by the program, followed by "0" lines up to the size cap: the readers use only
// the first lines.
std::string paddedToTheCap(std::string bytes) {
    while (bytes.size() + 3 <= kMaxInputFileBytes) {
        bytes += "0\r\n";
    }
    return bytes;
}

class LargeReferencedFiles : public test::CommandLine {
  protected:
    void SetUp() override {
        CommandLine::SetUp();
        ArmyInput army;
        army.faction = Faction::Demon;
        test::setCounts(army, {0, 700, 0, 0, 0, 0, 0, 0});
        army.levels.fill(2);
        army_ = army;
        ASSERT_TRUE(writeFileAtomically(dir_ / "army.txt", paddedToTheCap(formatArmyFile(army))));
        SiegeInput siege;
        siege.weaponLevel = 2;
        siege_ = siege;
        ASSERT_TRUE(writeFileAtomically(dir_ / "hero.txt", paddedToTheCap(formatMagicListFile(MagicList{}, siege))));

        std::string history;
        for (std::size_t i = 0; i < kMaxHistoryEntries; ++i) {
            history += std::string(i == 0 ? "" : ",\n") +
                       R"({"time": "2026-12-15 20:10:35", "wave": 1, "battle": {"attacker": )"
                       R"({"armyFile": "army.txt", "magicFile": "hero.txt"}, "defender": )"
                       R"({"counts": [0, 400, 0, 0, 0, 0, 0, 0]}}})";
        }
        battle_ = dir_ / "battle.json";
        ASSERT_TRUE(writeFileAtomically(battle_, R"({"attacker": {"armyFile": "army.txt"}, "history": [)" + history + "]}"));
        ASSERT_LT(fs::file_size(battle_), 25000u);
    }

    fs::path battle_;
    ArmyInput army_;
    SiegeInput siege_;
};

// A fraction of a second on a build machine; the bounds leave room for the sanitizers and a
// busy machine, far below the 36 to 77 s the reader once took.
constexpr double kGenerousSeconds = 10.0;

TEST_F(LargeReferencedFiles, AreReadOncePerLoadAndGiveEveryBattleTheirContents) {
    const auto start = std::chrono::steady_clock::now();
    const BattleFileResult read = loadBattleFile(battle_, builtInEffectSettings());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(read.scenario) << read.error.path << ": " << read.error.message;
    EXPECT_LT(took.count(), kGenerousSeconds);
    EXPECT_EQ(read.scenario->attacker.counts, army_.counts);
    ASSERT_EQ(read.history.size(), kMaxHistoryEntries);
    for (const FoughtBattle& fought : read.history) {
        EXPECT_EQ(fought.scenario.attacker.faction, Faction::Demon);
        EXPECT_EQ(fought.scenario.attacker.counts, army_.counts);
        EXPECT_EQ(fought.scenario.attacker.siege, siege_);
    }
}

TEST_F(LargeReferencedFiles, DiffOfTheFileWithItselfTakesSeconds) {
    const auto start = std::chrono::steady_clock::now();
    const test::CliRun result = run("diff '" + battle_.string() + "' '" + battle_.string() + "'");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("различий нет"), std::string::npos) << result.out;
    EXPECT_LT(took.count(), kGenerousSeconds);
}

TEST_F(LargeReferencedFiles, StillRefuseANulByteAfterTheLinesThatCount) {
    std::string bytes = paddedToTheCap(formatArmyFile(army_));
    bytes.back() = '\0';
    ASSERT_TRUE(writeFileAtomically(dir_ / "army.txt", bytes));
    const BattleFileResult read = loadBattleFile(battle_, builtInEffectSettings());
    EXPECT_FALSE(read.scenario);
    EXPECT_EQ(read.error.path, "attacker.armyFile");
    EXPECT_NE(read.error.message.find("нулевой байт"), std::string::npos) << read.error.message;
}

} // namespace
} // namespace torvik
