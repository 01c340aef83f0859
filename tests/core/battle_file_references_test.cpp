// A battle file may take a side's army, or its magic list and siege means, from the files the
// window saves; the files' contents replace what they hold.

#include "army/army_file.h"
#include "battle_file/battle_file.h"
#include "magic/magic_list_file.h"
#include "scenario_builders.h"
#include "text/file_io.h"
#include "text_file_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace torvik {
namespace {

namespace fs = std::filesystem;


// The fixtures save real army and magic files into a scratch folder, write a battle file that
// refers to them and load it, so names are resolved from the battle file's own folder.
// BattleFileReferences holds the common files, and RefusedReferences adds table-driven errors to
// it. SharedFolder moves the battle file one folder down, which puts the common files out of its
// reach. A refused reference is recognised by a result without a scenario and by the key path in
// its error.
class BattleFileReferences : public test::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        dir_ = folder_;
        fs::create_directories(dir_ / "armies");
        ArmyInput knights;
        knights.faction = Faction::Elf;
        knights.renegade = true;
        test::setCounts(knights, {10, 20, 30, 40, 50, 60, 70, 80});
        // The counts all differ and the levels vary from slot to slot, so values read into the
        // wrong slot would be noticed.
        knights.levels = {1, 2, 3, 1, 2, 3, 1, 2};
        // The save functions return an error message, and an empty one means success. A fatal
        // failure in SetUp keeps the test body from running on missing files.
        ASSERT_EQ(saveArmyFile(dir_ / "armies" / "elves.txt", knights), "");

        ArmyInput monsters;
        monsters.faction = Faction::Ruins;
        monsters.monsterLevel = 5;
        monsters.levels.fill(3);
        test::setCounts(monsters, {100, 0, 0, 0, 0, 10, 50, 5});
        ASSERT_EQ(saveArmyFile(dir_ / "armies" / "monsters.txt", monsters), "");

        MagicList magic;
        magic.add(test::magic(5, EffectTarget::Enemy, 2, EffectStat::Defence, 10));
        SiegeInput siege;
        siege.weaponLevel = 3;
        siege.trojanHorse = 2;
        ASSERT_EQ(saveMagicListFile(dir_ / "hero.txt", magic, siege), "");
        // Kept as the values that loading hero.txt has to give back.
        magic_ = magic;
        siege_ = siege;
    }

    BattleFileResult load(const std::string& json) const {
        EXPECT_TRUE(writeFileAtomically(dir_ / "battle.json", json));
        return loadBattleFile(dir_ / "battle.json", builtInEffectSettings());
    }

    fs::path dir_;
    MagicList magic_;
    SiegeInput siege_;
};

TEST_F(BattleFileReferences, ArmyAndMagicFilesReplaceWhatTheyHold) {
    // The threshold and the attack level may stand beside "armyFile" because this army file does
    // not set them; the keys it does set would clash with it.
    const BattleFileResult result = load(R"({
        "attacker": {"armyFile": "armies/elves.txt", "retreat": 70, "attackLevel": 3, "magicFile": "hero.txt"},
        "defender": {"armyFile": "armies/monsters.txt"}})");
    ASSERT_TRUE(result.scenario) << result.error.path << ": " << result.error.message;
    const ArmyInput& attacker = result.scenario->attacker;
    EXPECT_EQ(attacker.faction, Faction::Elf);
    EXPECT_TRUE(attacker.renegade);
    EXPECT_EQ(attacker.counts, (SlotArray<std::int32_t>{10, 20, 30, 40, 50, 60, 70, 80}));
    EXPECT_EQ(attacker.levels, (SlotArray<std::uint8_t>{1, 2, 3, 1, 2, 3, 1, 2}));
    EXPECT_EQ(attacker.retreatThreshold, 70); // an army file leaves the threshold alone
    EXPECT_EQ(attacker.attackLevel, AttackLevel::Max);
    EXPECT_EQ(attacker.magic, magic_);
    EXPECT_EQ(attacker.siege, siege_);

    const ArmyInput& defender = result.scenario->defender;
    EXPECT_EQ(defender.faction, Faction::Ruins);
    EXPECT_EQ(defender.monsterLevel, 5);
    // Neither the battle file nor the army file gives this side a threshold, so it keeps the
    // starting value.
    EXPECT_EQ(defender.retreatThreshold, 100);
    EXPECT_EQ(defender.counts[6], 50);
}

// The path is the key the error must name. For a clash that is the key standing beside the file
// reference, such as "attacker.counts", and not the reference itself.
struct RefusedReference {
    const char* name;
    const char* json;
    const char* path;
};

// The base is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RefusedReferences : public BattleFileReferences,
                          public ::testing::WithParamInterface<RefusedReference> {};

TEST_P(RefusedReferences, NameTheKeyAndHandOutNothing) {
    const BattleFileResult result = load(GetParam().json);
    EXPECT_FALSE(result.scenario);
    EXPECT_EQ(result.error.path, GetParam().path) << result.error.message;
    EXPECT_FALSE(result.error.message.empty());
}

// An empty "siege" object still clashes, as the presence of the key is what counts. The threshold
// is refused for the monsters though it is accepted beside the elves, so that answer depends on
// what the army file holds. In the NUL case a name cut at the zero character would be the existing
// elves.txt, so the reference must be refused and not shortened.
INSTANTIATE_TEST_SUITE_P(
    Conflicts, RefusedReferences,
    ::testing::Values(
        RefusedReference{"MissingArmyFile", R"({"attacker": {"armyFile": "nowhere.txt"}})", "attacker.armyFile"},
        RefusedReference{"CountsBesideArmyFile",
                         R"({"attacker": {"armyFile": "armies/elves.txt", "counts": [1,1,1,1,1,1,1,1]}})",
                         "attacker.counts"},
        RefusedReference{"SiegeBesideMagicFile", R"({"defender": {"magicFile": "hero.txt", "siege": {}}})",
                         "defender.siege"},
        RefusedReference{"MonstersWithAThreshold",
                         R"({"defender": {"armyFile": "armies/monsters.txt", "retreat": 80}})", "defender.retreat"},
        RefusedReference{"NotAName", R"({"attacker": {"magicFile": 7}})", "attacker.magicFile"},
        RefusedReference{"ArmyFileIsAMagicFile", R"({"attacker": {"armyFile": "hero.txt"}})", "attacker.armyFile"},
        RefusedReference{"NulInTheName", R"({"attacker": {"armyFile": "armies/elves.txt\u0000.bogus/../x"}})",
                         "attacker.armyFile"},
        RefusedReference{"EscapeInTheName", R"({"defender": {"magicFile": "hero.txt\u001b"}})", "defender.magicFile"}),
    test::CaseName());

TEST_F(BattleFileReferences, AKeyBesideTheArmyFileIsNamedAsTheClash) {
    const BattleFileResult result = load(R"({"attacker": {"armyFile": "armies/monsters.txt", "monsterLevel": 3}})");
    ASSERT_FALSE(result.scenario);
    EXPECT_EQ(result.error.path, "attacker.monsterLevel");
    EXPECT_EQ(result.error.message, "нельзя задавать вместе с \"armyFile\": это значение берётся из его файла");
}

// A battle file in a shared folder, with files beside the folder that it must not reach.
class SharedFolder : public BattleFileReferences {
  protected:
    void SetUp() override {
        BattleFileReferences::SetUp();
        fs::create_directories(dir_ / "shared" / "inside");
        // This is a valid army file, so a refusal can only come from where it lies and not from
        // what it holds.
        ASSERT_EQ(saveArmyFile(dir_ / "outside.txt", ArmyInput{}), "");
        writeBytes(dir_ / "secret.txt", "root:x:0:0:secret line\n");
        // A relative link is resolved from the folder it stands in: this one leads from shared to
        // outside.txt above it, and "up" leads from shared/inside two folders higher, to dir_. The
        // link "door" ends in shared/inside and so never leaves the folder.
        fs::create_symlink("../outside.txt", dir_ / "shared" / "link.txt");
        fs::create_symlink("../..", dir_ / "shared" / "inside" / "up");
        fs::create_symlink(dir_ / "shared" / "inside", dir_ / "shared" / "door");
        ASSERT_EQ(saveArmyFile(dir_ / "shared" / "inside" / "army.txt", ArmyInput{}), "");
    }

    BattleFileResult loadShared(std::string json) const {
        // The absolute path of the scratch folder is known only at run time, so the table carries
        // a seven-letter placeholder that is replaced here. Texts without it are written
        // unchanged.
        const std::size_t at = json.find("OUTSIDE");
        if (at != std::string::npos) {
            json.replace(at, 7, (dir_ / "outside.txt").string());
        }
        EXPECT_TRUE(writeFileAtomically(dir_ / "shared" / "battle.json", json));
        return loadBattleFile(dir_ / "shared" / "battle.json", builtInEffectSettings());
    }
};

class ReferencesOutOfTheFolder : public SharedFolder, public ::testing::WithParamInterface<RefusedReference> {};

TEST_P(ReferencesOutOfTheFolder, AreRefusedWithoutOpeningTheFile) {
    const BattleFileResult result = loadShared(GetParam().json);
    EXPECT_FALSE(result.scenario);
    EXPECT_EQ(result.error.path, GetParam().path) << result.error.message;
    EXPECT_NE(result.error.message.find("в папке файла боя или глубже"), std::string::npos) << result.error.message;
    EXPECT_EQ(result.error.message.find("root"), std::string::npos) << result.error.message;
}

// The name "inside/../../outside.txt" goes down one folder and up two, ending above the shared
// one. The two link cases contain no dots that lead upwards, so looking at the text of the name is
// not enough; the links have to be resolved before the folder is compared.
INSTANTIATE_TEST_SUITE_P(
    Names, ReferencesOutOfTheFolder,
    ::testing::Values(
        RefusedReference{"ParentFolder", R"({"attacker": {"armyFile": "../outside.txt"}})", "attacker.armyFile"},
        RefusedReference{"DownAndUpAgain", R"({"attacker": {"armyFile": "inside/../../outside.txt"}})",
                         "attacker.armyFile"},
        RefusedReference{"AbsolutePath", R"({"attacker": {"armyFile": "OUTSIDE"}})", "attacker.armyFile"},
        RefusedReference{"SystemFile", R"({"defender": {"magicFile": "/etc/passwd"}})", "defender.magicFile"},
        RefusedReference{"SecretBesideTheFolder", R"({"defender": {"magicFile": "../secret.txt"}})",
                         "defender.magicFile"},
        RefusedReference{"LinkToAFileOutside", R"({"attacker": {"armyFile": "link.txt"}})", "attacker.armyFile"},
        RefusedReference{"LinkToTheFolderAbove", R"({"attacker": {"armyFile": "inside/up/outside.txt"}})",
                         "attacker.armyFile"}),
    test::CaseName());

// The counterpart to the refusals: door/army.txt resolves to shared/inside/army.txt, so links as
// such must not be rejected.
TEST_F(SharedFolder, LinksThatStayInsideAreFollowed) {
    const BattleFileResult result = loadShared(R"({"attacker": {"armyFile": "door/army.txt"}})");
    EXPECT_TRUE(result.scenario) << result.error.path << ": " << result.error.message;
}

TEST_F(BattleFileReferences, AMessageFromTheArmyFileNamesItsLine) {
    // The first two lines are accepted and the 7 on the third is not, so the message is expected
    // to carry the file name and the number 3.
    ASSERT_TRUE(writeFileAtomically(dir_ / "broken.txt", "0\r\n0\r\n7\r\n"));
    const BattleFileResult result = load(R"({"attacker": {"armyFile": "broken.txt"}})");
    ASSERT_FALSE(result.scenario);
    EXPECT_NE(result.error.message.find("broken.txt"), std::string::npos) << result.error.message;
    EXPECT_NE(result.error.message.find("3"), std::string::npos) << result.error.message;
}

} // namespace
} // namespace torvik
