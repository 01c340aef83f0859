/*
 * Checks the army text file from end to end: formatting an army, parsing the text back, refusing
 * bad lines, applying the result to a side, and saving and loading on disk. Parsing yields either
 * contents or a problem with its line number, and applying is a separate step that overwrites only
 * the fields the file carries. Two sample armies, a Knight one and a Ruins one, are paired with
 * their expected lines, and most cases change one or two of those lines. The last group works in a
 * scratch folder and checks the messages for files that cannot be read or written.
 */
#include "army/army_file.h"

#include "scenario_builders.h"
#include "text_file_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace torvik {
namespace {

using namespace test; // Lines, crlf, withLine and the other file-test helpers

// A renegade Knight army with every level and a full slot.
ArmyInput knightArmy() {
    ArmyInput army;
    army.faction = Faction::Knight;
    army.renegade = true;
    army.levels = {1, 2, 3, 1, 2, 3, 1, 2};
    army.counts = {100, 0, 9999999, 5, 0, 0, 7, 1};
    return army;
}

const Lines kKnightLines = {"0", "1", "1", "100", "2", "0", "3", "9999999", "1",
                            "5", "2", "0", "3",   "0", "1", "7", "2",       "1"};

// Monster level 3 holds carrier 2, flyer 2 and archer .. mage 1; warrior and rider are absent
// and show level 2.
ArmyInput ruinsArmy() {
    ArmyInput army;
    army.faction = Faction::Ruins;
    army.monsterLevel = 3;
    army.levels = {2, 2, 2, 2, 1, 1, 1, 1};
    army.counts = {10, 0, 0, 20, 30, 40, 50, 60};
    return army;
}

const Lines kRuinsLines = {"4",  "3", "2",  "10", "2",  "0", "2",  "0", "2",
                           "20", "1", "30", "1",  "40", "1", "50", "1", "60"};

ArmyFileContents contentsOf(const ArmyInput& army) {
    ArmyFileContents contents;
    contents.faction = army.faction;
    if (army.faction == Faction::Ruins) {
        contents.monsterLevel = army.monsterLevel;
    } else {
        contents.renegade = army.renegade;
    }
    contents.levels = army.levels;
    contents.counts = army.counts;
    return contents;
}

TEST(ArmyFileFormat, WritesEighteenLinesWithCrLfByteForByte) {
    // Compares the whole text, so a missing final line end or a bare line feed fails as surely as
    // a wrong number.
    EXPECT_EQ(formatArmyFile(knightArmy()), crlf(kKnightLines));
}

TEST(ArmyFileFormat, ARuinsArmyWritesFourAndItsMonsterLevelFirst) {
    ArmyInput army = ruinsArmy();
    army.renegade = true; // hidden for monsters: not part of a Ruins file
    EXPECT_EQ(formatArmyFile(army), crlf(kRuinsLines));
}

TEST(ArmyFileFormat, LineTwoOfOtherFactionsIsTheRenegadeBox) {
    ArmyInput army = knightArmy();
    army.faction = Faction::Demon;
    army.renegade = false;
    army.monsterLevel = 5; // not shown for a Demon army, so not written
    // Demon is number 3. The two inner edits replace the faction and the flag, and the sixteen
    // slot lines stay as they were, so the monster level 5 has no place to appear.
    EXPECT_EQ(formatArmyFile(army), crlf(withLine(withLine(kKnightLines, 1, "3"), 2, "0")));
}

TEST(ArmyFileParse, ReadsTheExamplesBackAsWritten) {
    for (const ArmyInput& army : {knightArmy(), ruinsArmy()}) {
        const ArmyFileRead read = parseArmyFile(formatArmyFile(army), "army.txt");
        // An assertion rather than an expectation, because the next line dereferences the
        // contents. On failure the parser's own message is printed.
        ASSERT_TRUE(read.contents) << read.problem;
        EXPECT_EQ(*read.contents, contentsOf(army));
        EXPECT_EQ(read.line, 0);
        EXPECT_EQ(read.problem, "");
    }
}

struct RenegadeCase {
    const char* lineTwo;
    bool renegade;
};

class ArmyFileRenegade : public testing::TestWithParam<RenegadeCase> {};

TEST_P(ArmyFileRenegade, OnlyOneOnLineTwoMeansRenegade) {
    const ArmyFileRead read =
        parseArmyFile(crlf(withLine(kKnightLines, 2, GetParam().lineTwo)), "army.txt");
    ASSERT_TRUE(read.contents) << read.problem;
    EXPECT_EQ(read.contents->renegade, GetParam().renegade);
}

// Integers other than 1 are accepted and mean no renegade. 257 would turn into 1 if it were cut to
// eight bits before the comparison, so the full number has to be compared.
INSTANTIATE_TEST_SUITE_P(Cases, ArmyFileRenegade,
                         testing::Values(RenegadeCase{"1", true}, RenegadeCase{"0", false},
                                         RenegadeCase{"5", false}, RenegadeCase{"-1", false},
                                         RenegadeCase{"257", false}));

TEST(ArmyFileParse, AnEmptyCountLineCountsAsZero) {
    const ArmyFileRead read = parseArmyFile(crlf(withLine(kKnightLines, 4, "")), "army.txt");
    ASSERT_TRUE(read.contents) << read.problem;
    EXPECT_EQ(read.contents->counts[0], 0);
}

TEST(ArmyFileParse, TakesLfEndsLeadingZerosAndIgnoresLinesAfterTheEighteenth) {
    // Three tolerances in one text: bare line feeds, a count padded to seven digits that reads as
    // 5, and two extra lines that are not numbers and must not be parsed at all.
    const std::string text = lfOnly(withLine(kKnightLines, 8, "0000005")) + "anything\nat all\n";
    const ArmyFileRead read = parseArmyFile(text, "army.txt");
    ASSERT_TRUE(read.contents) << read.problem;
    ArmyFileContents expected = contentsOf(knightArmy());
    expected.counts[2] = 5;
    EXPECT_EQ(*read.contents, expected);
}

TEST(ArmyFileParse, RuinsTakeTheFileLevelsAndZeroOrEmptyCountsInAbsentSlots) {
    Lines lines = kRuinsLines;
    // The odd lines from 3 to 17 are the eight levels. Setting them to 3 makes them differ from
    // the 2 and 1 that monster level 3 itself prescribes.
    for (int line = 3; line <= 17; line += 2) {
        lines = withLine(lines, line, "3");
    }
    lines = withLine(withLine(lines, 6, ""), 8, "000");
    const ArmyFileRead read = parseArmyFile(crlf(lines), "army.txt");
    ASSERT_TRUE(read.contents) << read.problem;
    // The levels written in the file win over those of the monster composition.
    EXPECT_EQ(read.contents->levels, (SlotArray<std::uint8_t>{3, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(read.contents->monsterLevel, 3);
    EXPECT_FALSE(read.contents->renegade);
}

class ArmyFileRefused : public testing::TestWithParam<RefusedCase> {};

// A refusal gives no contents, the number of the first bad line counted from 1, and the complete
// message. The texts are compared in full, so a change of wording in the parser needs the same
// change here.
TEST_P(ArmyFileRefused, NamesTheFileTheLineAndWhatWasExpected) {
    const RefusedCase& c = GetParam();
    const ArmyFileRead read = parseArmyFile(crlf(c.lines), "army.txt");
    EXPECT_FALSE(read.contents);
    EXPECT_EQ(read.line, c.line);
    EXPECT_EQ(read.problem, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArmyFileRefused,
    testing::Values(
        RefusedCase{"EmptyFile",
                    {},
                    1,
                    "army.txt, строка 1: файл обрывается, а ожидался номер фракции от 0 до 4."},
        RefusedCase{"FactionFive", withLine(kKnightLines, 1, "5"), 1,
                    "army.txt, строка 1: ожидался номер фракции от 0 до 4, найдено \"5\"."},
        RefusedCase{"FactionNegative", withLine(kKnightLines, 1, "-1"), 1,
                    "army.txt, строка 1: ожидался номер фракции от 0 до 4, найдено \"-1\"."},
        RefusedCase{"FactionWithBlank", withLine(kKnightLines, 1, " 0"), 1,
                    "army.txt, строка 1: ожидался номер фракции от 0 до 4, найдено \" 0\"."},
        RefusedCase{"MonsterLevelZero", withLine(kRuinsLines, 2, "0"), 2,
                    "army.txt, строка 2: ожидался уровень монстров от 1 до 7, найдено \"0\"."},
        RefusedCase{"MonsterLevelEight", withLine(kRuinsLines, 2, "8"), 2,
                    "army.txt, строка 2: ожидался уровень монстров от 1 до 7, найдено \"8\"."},
        RefusedCase{"RuinsWithoutLineTwo", firstLines(kRuinsLines, 1), 2,
                    "army.txt, строка 2: файл обрывается, а ожидался уровень монстров от 1 до 7."},
        RefusedCase{"RenegadeWord", withLine(kKnightLines, 2, "да"), 2,
                    "army.txt, строка 2: ожидалось целое число: 1 — отступник, иначе 0, "
                    "найдено \"да\"."},
        RefusedCase{"RenegadeEmpty", withLine(kKnightLines, 2, ""), 2,
                    "army.txt, строка 2: ожидалось целое число: 1 — отступник, иначе 0, "
                    "найдена пустая строка."},
        RefusedCase{"LevelSeven", withLine(kKnightLines, 5, "7"), 5,
                    "army.txt, строка 5: ожидался уровень юнита 1, 2 или 3, найдено \"7\"."},
        RefusedCase{"LevelZero", withLine(kKnightLines, 3, "0"), 3,
                    "army.txt, строка 3: ожидался уровень юнита 1, 2 или 3, найдено \"0\"."},
        RefusedCase{"LevelEmptyInRuins", withLine(kRuinsLines, 17, ""), 17,
                    "army.txt, строка 17: ожидался уровень юнита 1, 2 или 3, "
                    "найдена пустая строка."},
        RefusedCase{"CountNegative", withLine(kKnightLines, 4, "-5"), 4,
                    "army.txt, строка 4: ожидалось число юнитов от 0 до 9999999, найдено \"-5\"."},
        RefusedCase{"CountWithPlus", withLine(kKnightLines, 6, "+5"), 6,
                    "army.txt, строка 6: ожидалось число юнитов от 0 до 9999999, найдено \"+5\"."},
        RefusedCase{"CountWithBlank", withLine(kKnightLines, 8, " 5"), 8,
                    "army.txt, строка 8: ожидалось число юнитов от 0 до 9999999, найдено \" 5\"."},
        RefusedCase{"CountTooLarge", withLine(kKnightLines, 18, "10000000"), 18,
                    "army.txt, строка 18: ожидалось число юнитов от 0 до 9999999, "
                    "найдено \"10000000\"."},
        RefusedCase{"CountInAnAbsentMonsterSlot", withLine(kRuinsLines, 6, "12"), 6,
                    "army.txt, строка 6: у монстров уровня 3 нет слота \"воин\", ожидалось 0, "
                    "найдено \"12\"."},
        RefusedCase{"LastLineMissing", firstLines(kKnightLines, 17), 18,
                    "army.txt, строка 18: файл обрывается, а ожидалось число юнитов от 0 до "
                    "9999999."},
        RefusedCase{"EndsBeforeALevel", firstLines(kKnightLines, 10), 11,
                    "army.txt, строка 11: файл обрывается, а ожидался уровень юнита 1, 2 или 3."},
        RefusedCase{"TheFirstProblemIsNamed", firstLines(withLine(kKnightLines, 5, "7"), 10), 5,
                    "army.txt, строка 5: ожидался уровень юнита 1, 2 или 3, найдено \"7\"."}),
    CaseName());

// A side with something set in every field a load must keep.
ArmyInput busySide() {
    // The counts, levels and renegade flag come from the Knight army. The values set below differ
    // from what a load would write, so an unwanted overwrite becomes visible.
    ArmyInput army = knightArmy();
    army.faction = Faction::Elf;
    army.monsterLevel = 4;
    army.retreatThreshold = 60;
    army.attackLevel = AttackLevel::Exact;
    army.exactAttack[0] = 12.5;
    army.upkeepLevel = 3;
    army.magic.add(MagicEntry{5, 3, 2, 2, 1, 10, 1});
    army.siege.weaponLevel = 3;
    army.siege.perRound = 50;
    return army;
}

TEST(ArmyFileApply, RuinsTakeMonsterLevelRetreatHundredAndNoRenegadeAndKeepTheRest) {
    ArmyInput army = busySide();
    applyArmyFile(army, contentsOf(ruinsArmy()));

    // The expectation starts from a fresh side, not from the loaded one. Any field the load
    // changes beyond those listed here therefore breaks the equality.
    ArmyInput expected = busySide();
    expected.faction = Faction::Ruins;
    expected.monsterLevel = 3;
    // The file holds no retreat threshold. Loading a Ruins army sets it to 100 by rule, here
    // replacing 60.
    expected.retreatThreshold = 100;
    expected.renegade = false;
    expected.levels = ruinsArmy().levels;
    expected.counts = ruinsArmy().counts;
    EXPECT_EQ(army, expected);
}

TEST(ArmyFileApply, OtherFactionsTakeTheRenegadeFlagAndKeepRetreatAndMonsterLevel) {
    ArmyInput army = busySide();
    army.renegade = true;
    ArmyFileContents contents = contentsOf(knightArmy());
    contents.renegade = false;
    // The side was built from the same Knight counts, so without this change a load that skipped
    // the counts would go unnoticed.
    contents.counts[7] = 42;
    applyArmyFile(army, contents);

    ArmyInput expected = busySide();
    expected.faction = Faction::Knight;
    expected.renegade = false;
    expected.levels = contents.levels;
    expected.counts = contents.counts;
    EXPECT_EQ(army, expected);
    EXPECT_EQ(army.retreatThreshold, 60);
    EXPECT_EQ(army.monsterLevel, 4);
}

TEST(MagicListFileApply, ReplacesTheSidesListAndSiegeWholeAndNothingElse) {
    ArmyInput army = busySide();
    // The side now holds two spells and the file one. Appending instead of replacing would leave
    // three.
    army.magic.add(MagicEntry{0, 1, 0, 7, 0, 30, 0});
    army.siege.weapon = SiegeWeapon::Ballista;
    MagicListFileContents contents;
    contents.list.add(MagicEntry{1, 2, 3, 10, 0, 4, 1});
    contents.siege.weaponLevel = 2; // weapon 0: the catapult, on either side
    applyMagicListFile(army, contents);

    ArmyInput expected = busySide();
    expected.magic = contents.list;
    // The siege settings are replaced as a block, so the 50 per round set earlier is gone too and
    // does not mix with the file's weapon level 2.
    expected.siege = contents.siege;
    EXPECT_EQ(army, expected);
    EXPECT_EQ(army.siege.weapon, SiegeWeapon::Catapult);
}

class ArmyFileOnDisk : public ScratchFolderTest {};

TEST_F(ArmyFileOnDisk, ASavedArmyLoadsBackIntoTheOtherSide) {
    // The name is not ASCII and has no extension. Saving must use it exactly as given, since the
    // bytes are read back from the same path.
    const std::filesystem::path path = folder_ / u8"монстры";
    ASSERT_EQ(saveArmyFile(path, ruinsArmy()), "");
    EXPECT_EQ(readBytes(path), crlf(kRuinsLines));

    const ArmyFileRead read = loadArmyFile(path);
    ASSERT_TRUE(read.contents) << read.problem;
    // A default side stands in for the opponent. The sample army leaves its retreat threshold at
    // the default while a Ruins load sets 100, so the equality also depends on that default being
    // 100.
    ArmyInput defender;
    applyArmyFile(defender, *read.contents);
    EXPECT_EQ(defender, ruinsArmy());
}

TEST_F(ArmyFileOnDisk, ARefusedFileIsNamedInTheMessage) {
    const std::filesystem::path path = folder_ / "bad army.txt";
    writeBytes(path, crlf(withLine(kKnightLines, 5, "7")));
    const ArmyFileRead read = loadArmyFile(path);
    EXPECT_FALSE(read.contents);
    EXPECT_EQ(read.line, 5);
    EXPECT_EQ(read.problem,
              "bad army.txt, строка 5: ожидался уровень юнита 1, 2 или 3, найдено \"7\".");
}

TEST_F(ArmyFileOnDisk, AFileThatCannotBeOpenedIsNamedWithItsPath) {
    const std::filesystem::path path = folder_ / "missing.txt";
    const ArmyFileRead read = loadArmyFile(path);
    EXPECT_FALSE(read.contents);
    EXPECT_EQ(read.line, 0);
    EXPECT_EQ(read.problem, "Не удалось открыть файл армии \"" + path.string() + "\": нет такого файла.");
}

TEST_F(ArmyFileOnDisk, AFailedSaveIsReportedAndLeavesWhatWasThere) {
    const std::filesystem::path missing = folder_ / "missing folder" / "army.txt";
    EXPECT_EQ(saveArmyFile(missing, knightArmy()),
              "Не удалось сохранить файл армии \"" + missing.string() +
                  "\": нет такой папки. Прежний файл, если он был, остался без изменений.");
    // Saving must not create the missing folder on its own.
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));

    // A folder occupying the target name makes the save fail at a different point than a missing
    // parent does. The folder must survive, and the single entry counted at the end shows that no
    // partial or temporary file stays beside it.
    const std::filesystem::path folder = folder_ / "army.txt";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    EXPECT_NE(saveArmyFile(folder, knightArmy()), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(folderContents().size(), 1u);
}

} // namespace
} // namespace torvik
