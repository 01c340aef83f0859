#include "magic/magic_list_file.h"

#include "scenario_builders.h"
#include "text_file_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

namespace torvik {
namespace {

using namespace test; // Lines, crlf, withLine and the other file-test helpers

// "Горы", "на противника", "воин", "защита", sign "-", unit "ед.", amount 10.
constexpr MagicEntry kMountainDefence{5, 3, 2, 2, 1, 10, 1};

// Keeps the order of the entries, which is also their order in the file. The capacity is 100
// entries, so callers stay far below it.
MagicList listOf(std::initializer_list<MagicEntry> entries) {
    MagicList list;
    for (const MagicEntry& entry : entries) {
        list.add(entry);
    }
    return list;
}

SiegeInput levelThreeCatapult() {
    SiegeInput siege;
    siege.weaponLevel = 3;
    return siege;
}

// Sets each siege value to a different number, so two swapped lines cannot go unnoticed. The
// weapon level, the magic tower change and the value per round are at their upper limits of 5,
// 9999 and 99999.
SiegeInput busySiege() {
    SiegeInput siege;
    siege.weapon = SiegeWeapon::Ballista;
    siege.weaponLevel = 5;
    siege.trojanHorse = 2;
    siege.fortificationLoss = 15;
    siege.magicTowerChange = 9999;
    siege.towerChange = 30;
    siege.perRound = 99999;
    return siege;
}

// The last line reads 5, 3, 2, 2, 1, 1 and then 10: terrain, target, class, stat, sign, unit,
// amount. The unit stands before the amount in the file but after it in `MagicEntry`, so the
// initialiser of the entry cannot be copied digit by digit.
const Lines kExampleLines = {"1", "0", "3", "0", "0", "0", "0", "0", "53221110"};

TEST(MagicListFileFormat, TheMountainDefenceExampleByteForByte) {
    EXPECT_EQ(formatMagicListFile(listOf({kMountainDefence}), levelThreeCatapult()),
              crlf(kExampleLines));
}

// With no entries the count is "0" and nothing follows the siege block, not even a blank line.
TEST(MagicListFileFormat, AnEmptyListWritesExactlyTheEightSiegeLines) {
    EXPECT_EQ(formatMagicListFile(MagicList{}, busySiege()),
              crlf({"0", "1", "5", "2", "15", "9999", "30", "99999"}));
}

// `line` is the text of the entry without its line end; the test adds the count and the siege
// lines around it.
struct EntryCase {
    const char* name;
    MagicEntry entry;
    const char* line;
};

// GoogleTest finds this overload by the type of its argument and prints the case name; without it
// the parameter would appear as raw bytes.
void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << c.name;
}

class MagicListFileEntry : public testing::TestWithParam<EntryCase> {};

// The bytes are compared before they are read back, so a mistake that writer and reader share
// cannot cancel itself out.
TEST_P(MagicListFileEntry, IsWrittenAsOneLineAndReadBackEqual) {
    const EntryCase& c = GetParam();
    const std::string bytes = formatMagicListFile(listOf({c.entry}), SiegeInput{});
    EXPECT_EQ(bytes, crlf({"1", "0", "0", "0", "0", "0", "0", "0", c.line}));
    const MagicListFileRead read = parseMagicListFile(bytes, "magic.txt");
    ASSERT_TRUE(read.contents) << read.problem;
    ASSERT_EQ(read.contents->list.count, 1);
    EXPECT_EQ(read.contents->list[0], c.entry);
}

// The six codes take one digit each, so stat 10 is written as 0: in "0100015" the fourth digit is
// that stat, the sixth the unit and the final 5 the amount. Only the amount may have several
// digits, which is why it comes last and needs no separator.
INSTANTIATE_TEST_SUITE_P(
    Cases, MagicListFileEntry,
    testing::Values(
        EntryCase{"MountainDefence", kMountainDefence, "53221110"},
        EntryCase{"AmountZero", MagicEntry{0, 1, 1, 1, 0, 0, 0}, "0111000"},
        EntryCase{"MaxDefenceIsStoredAsZero", MagicEntry{0, 1, 0, 10, 0, 5, 1}, "0100015"},
        EntryCase{"HighestCodesAndAmount", MagicEntry{9, 3, 8, 9, 1, 2147483647, 1}, "9389112147483647"}),
    CaseName());

// The siege values are compared along with the list, as `MagicListFileContents` holds both.
TEST(MagicListFileParse, ReadsTheExampleAndAnEmptyListBack) {
    const MagicListFileRead example = parseMagicListFile(crlf(kExampleLines), "magic.txt");
    ASSERT_TRUE(example.contents) << example.problem;
    EXPECT_EQ(*example.contents,
              (MagicListFileContents{listOf({kMountainDefence}), levelThreeCatapult()}));

    const MagicListFileRead empty =
        parseMagicListFile(formatMagicListFile(MagicList{}, busySiege()), "magic.txt");
    ASSERT_TRUE(empty.contents) << empty.problem;
    EXPECT_EQ(*empty.contents, (MagicListFileContents{MagicList{}, busySiege()}));
}

TEST(MagicListFileParse, AFullListOfEveryCodeComesBackInOrder) {
    MagicList list;
    for (int i = 0; i < kMagicListCapacity; ++i) {
        // The codes run with different periods, so the entries mix them in many ways. The unit
        // uses i / 2 because with i % 2 it would equal the sign; this way the four pairs of sign
        // and unit all occur. Amounts rise by 9999 up to 989901, so no two entries are equal and a
        // changed order shows.
        list.add(MagicEntry{
            static_cast<std::uint8_t>(i % 10), static_cast<std::uint8_t>(1 + i % 3),
            static_cast<std::uint8_t>(i % 9), static_cast<std::uint8_t>(1 + i % kEffectStatCount),
            static_cast<std::uint8_t>(i % 2), i * 9999, static_cast<std::uint8_t>((i / 2) % 2)});
    }
    const MagicListFileRead read =
        parseMagicListFile(formatMagicListFile(list, busySiege()), "magic.txt");
    ASSERT_TRUE(read.contents) << read.problem;
    EXPECT_EQ(*read.contents, (MagicListFileContents{list, busySiege()}));
}

TEST(MagicListFileParse, TakesBlanksBeforeTheCountLfEndsAndIgnoresLinesAfterTheEntries) {
    const std::string text = lfOnly(withLine(kExampleLines, 1, "  1")) + "10000000\ngarbage\n";
    const MagicListFileRead read = parseMagicListFile(text, "magic.txt");
    ASSERT_TRUE(read.contents) << read.problem;
    EXPECT_EQ(read.contents->list, listOf({kMountainDefence}));
}

class MagicListFileRefused : public testing::TestWithParam<RefusedCase> {};

// `read.line` is checked apart from the text, since callers get the number separately as well.
// Refused input leaves `contents` empty; no partly read list is handed out.
TEST_P(MagicListFileRefused, NamesTheFileTheLineAndWhatWasExpected) {
    const RefusedCase& c = GetParam();
    const MagicListFileRead read = parseMagicListFile(crlf(c.lines), "magic.txt");
    EXPECT_FALSE(read.contents);
    EXPECT_EQ(read.line, c.line);
    EXPECT_EQ(read.problem, c.message);
}

const std::string kSecondEntryMissing = "magic.txt, строка 10: файл обрывается, а ожидалась запись "
                                        "магии 2 из 2: шесть цифр кодов и за ними количество.";

// Most cases spoil one line of the valid example, so the message can only come from that line.
// Within an entry, characters 1 to 6 are named singly, while a bad amount is quoted whole from
// character 7, as in "1x". Six digits with nothing behind them count as a malformed entry, not as
// an empty amount. NoPerRoundLine sets the count to 0 and keeps seven lines, so only the siege
// value is lacking.
INSTANTIATE_TEST_SUITE_P(
    Cases, MagicListFileRefused,
    testing::Values(
        RefusedCase{"EmptyFile",
                    {},
                    1,
                    "magic.txt, строка 1: файл обрывается, а ожидалось число записей от 0 до 100."},
        RefusedCase{"CountAboveCapacity", withLine(kExampleLines, 1, "101"), 1,
                    "magic.txt, строка 1: ожидалось число записей от 0 до 100, найдено \"101\"."},
        RefusedCase{"CountNegative", withLine(kExampleLines, 1, "-1"), 1,
                    "magic.txt, строка 1: ожидалось число записей от 0 до 100, найдено \"-1\"."},
        RefusedCase{"WeaponTwo", withLine(kExampleLines, 2, "2"), 2,
                    "magic.txt, строка 2: ожидалось орудие 0 (катапульта) или 1 (баллиста), "
                    "найдено \"2\"."},
        RefusedCase{"WeaponLevelSix", withLine(kExampleLines, 3, "6"), 3,
                    "magic.txt, строка 3: ожидался уровень орудия от 0 до 5, найдено \"6\"."},
        RefusedCase{"TrojanHorseNegative", withLine(kExampleLines, 4, "-1"), 4,
                    "magic.txt, строка 4: ожидался уровень троянского коня от 0 до 5, "
                    "найдено \"-1\"."},
        RefusedCase{"FortificationLossFiveDigits", withLine(kExampleLines, 5, "10000"), 5,
                    "magic.txt, строка 5: ожидалось число \"потери на укреплениях\" от 0 до 9999, "
                    "найдено \"10000\"."},
        RefusedCase{"MagicTowerChangeEmpty", withLine(kExampleLines, 6, ""), 6,
                    "magic.txt, строка 6: ожидалось число \"маг. башен\" от 0 до 9999, "
                    "найдена пустая строка."},
        RefusedCase{"TowerChangeSigned", withLine(kExampleLines, 7, "-5"), 7,
                    "magic.txt, строка 7: ожидалось число \"обычных башен\" от 0 до 9999, "
                    "найдено \"-5\"."},
        RefusedCase{"PerRoundSixDigits", withLine(kExampleLines, 8, "100000"), 8,
                    "magic.txt, строка 8: ожидалось число \"в каждом раунде\" от 0 до 99999, "
                    "найдено \"100000\"."},
        RefusedCase{"NoPerRoundLine", firstLines(withLine(kExampleLines, 1, "0"), 7), 8,
                    "magic.txt, строка 8: файл обрывается, а ожидалось число \"в каждом раунде\" "
                    "от 0 до 99999."},
        RefusedCase{"AnnouncedEntryMissing", withLine(kExampleLines, 1, "2"), 10,
                    kSecondEntryMissing},
        RefusedCase{"EntryWithoutAmount", withLine(kExampleLines, 9, "532211"), 9,
                    "magic.txt, строка 9: ожидалась запись магии 1 из 1: шесть цифр кодов и за "
                    "ними количество, найдено \"532211\"."},
        RefusedCase{"TerrainNotADigit", withLine(kExampleLines, 9, "a3221110"), 9,
                    "magic.txt, строка 9, символ 1: ожидался код террайна от 0 до 9, "
                    "найдено \"a\"."},
        RefusedCase{"TargetFour", withLine(kExampleLines, 9, "54221110"), 9,
                    "magic.txt, строка 9, символ 2: ожидался код цели 1, 2 или 3, найдено \"4\"."},
        RefusedCase{"TargetZero", withLine(kExampleLines, 9, "50221110"), 9,
                    "magic.txt, строка 9, символ 2: ожидался код цели 1, 2 или 3, найдено \"0\"."},
        RefusedCase{"ClassNine", withLine(kExampleLines, 9, "53921110"), 9,
                    "magic.txt, строка 9, символ 3: ожидался код класса юнитов от 0 до 8, "
                    "найдено \"9\"."},
        RefusedCase{"StatNotADigit", withLine(kExampleLines, 9, "532-1110"), 9,
                    "magic.txt, строка 9, символ 4: ожидался код характеристики от 0 до 9 "
                    "(0 — \"макс.защита\"), найдено \"-\"."},
        RefusedCase{"SignTwo", withLine(kExampleLines, 9, "53222110"), 9,
                    "magic.txt, строка 9, символ 5: ожидался знак 0 или 1, найдено \"2\"."},
        RefusedCase{"UnitTwo", withLine(kExampleLines, 9, "53221210"), 9,
                    "magic.txt, строка 9, символ 6: ожидалась единица 0 (%) или 1 (ед.), "
                    "найдено \"2\"."},
        RefusedCase{"AmountNotDigits", withLine(kExampleLines, 9, "5322111x"), 9,
                    "magic.txt, строка 9, с символа 7: ожидалось количество от 0 до 2147483647, "
                    "найдено \"1x\"."},
        RefusedCase{"AmountNegative", withLine(kExampleLines, 9, "532211-5"), 9,
                    "magic.txt, строка 9, с символа 7: ожидалось количество от 0 до 2147483647, "
                    "найдено \"-5\"."},
        RefusedCase{"AmountTooLarge", withLine(kExampleLines, 9, "5322112147483648"), 9,
                    "magic.txt, строка 9, с символа 7: ожидалось количество от 0 до 2147483647, "
                    "найдено \"2147483648\"."}),
    CaseName());

class MagicListFileOnDisk : public ScratchFolderTest {};

TEST_F(MagicListFileOnDisk, ASavedListLoadsBackWhole) {
    // A Cyrillic name without an extension checks that the path reaches the file system intact and
    // that no extension is required.
    const std::filesystem::path path = folder_ / u8"герой";
    // The second entry has stat 10, the one whose stored digit differs from its value.
    const MagicList list = listOf({kMountainDefence, MagicEntry{0, 1, 0, 10, 0, 7, 1}});
    ASSERT_EQ(saveMagicListFile(path, list, busySiege()), "");
    const MagicListFileRead read = loadMagicListFile(path);
    ASSERT_TRUE(read.contents) << read.problem;
    EXPECT_EQ(*read.contents, (MagicListFileContents{list, busySiege()}));
}

TEST_F(MagicListFileOnDisk, FileProblemsNameTheFile) {
    const std::filesystem::path missing = folder_ / "missing.txt";
    const MagicListFileRead unreadable = loadMagicListFile(missing);
    EXPECT_FALSE(unreadable.contents);
    // A file that cannot be opened is named by its full path, whereas a parsing problem below
    // gives only the file name.
    EXPECT_EQ(unreadable.problem, "Не удалось открыть файл магии \"" + missing.string() + "\": нет такого файла.");

    const std::filesystem::path bad = folder_ / "bad magic.txt";
    // The name contains a space, which must appear in the message unchanged. The content has
    // target 4, so opening succeeds and parsing fails.
    writeBytes(bad, crlf(withLine(kExampleLines, 9, "54221110")));
    EXPECT_EQ(loadMagicListFile(bad).problem,
              "bad magic.txt, строка 9, символ 2: ожидался код цели 1, 2 или 3, найдено \"4\".");

    // The parent folder does not exist, and saving reports that instead of creating it.
    const std::filesystem::path unwritable = folder_ / "missing folder" / "magic.txt";
    EXPECT_EQ(saveMagicListFile(unwritable, MagicList{}, SiegeInput{}),
              "Не удалось сохранить файл магии \"" + unwritable.string() +
                  "\": нет такой папки. Прежний файл, если он был, остался без изменений.");
}

} // namespace
} // namespace torvik
