/*
 * Checks that files are written and read whole, and that problems in their lines are worded for
 * the player. The disk tests work in folder_, and many compare folderContents() with the full set
 * of expected names, which exposes a temporary file left behind. A write goes to a temporary name
 * first, then either replaces the target or returns false with the old content intact. The
 * remaining tests cover names shown in UTF-8, strict parsing of digits, and NumberedLines, which
 * holds on to the first problem it is given.
 */
#include "text/file_io.h"

#include "text/cp1251.h"
#include "text/number_format.h"

#include "text_file_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace torvik {
namespace {

class FileIoOnDisk : public test::ScratchFolderTest {};

// Longer than one read chunk, with every byte value, CR LF pairs and NUL bytes in it.
std::string awkwardBytes() {
    // Comes to 10200 bytes: 10000 from the counter and 100 line breaks of two bytes. Any newline
    // translation or stop at a NUL would change the result.
    std::string bytes;
    for (int i = 0; i < 10000; ++i) {
        bytes += static_cast<char>(i % 256);
        if (i % 100 == 0) {
            bytes += "\r\n";
        }
    }
    return bytes;
}

TEST_F(FileIoOnDisk, AWrittenFileHoldsExactlyTheBytesAndNothingElseIsLeftBehind) {
    const std::filesystem::path path = folder_ / "army.txt";
    const std::string bytes = awkwardBytes();
    ASSERT_TRUE(writeFileAtomically(path, bytes));
    // Read back twice, by the test's own reader and by readFileBytes, so that matching mistakes in
    // writing and reading cannot hide each other.
    EXPECT_EQ(readBytes(path), bytes);
    EXPECT_EQ(readFileBytes(path), bytes);
    EXPECT_EQ(folderContents(), std::set<std::string>{"army.txt"});
}

// The old content is longer than the new, so a write in place without truncation would leave a
// tail. An empty file must read as an empty string, not as nullopt.
TEST_F(FileIoOnDisk, WritingReplacesALongerFileWhole) {
    const std::filesystem::path path = folder_ / "army.txt";
    writeBytes(path, "a much longer old content\r\n");
    ASSERT_TRUE(writeFileAtomically(path, "new\r\n"));
    EXPECT_EQ(readBytes(path), "new\r\n");
    ASSERT_TRUE(writeFileAtomically(path, ""));
    EXPECT_EQ(readFileBytes(path), "");
}

// The first temporary name is already taken by a user's file, so the writer has to pick another
// one.
TEST_F(FileIoOnDisk, AUsersFileNamedLikeTheTemporaryCopyIsNeverTouched) {
    const std::filesystem::path path = folder_ / "army.txt";
    writeBytes(folder_ / "army.txt.tmp", "keep me");
    ASSERT_TRUE(writeFileAtomically(path, "new"));
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_EQ(readBytes(folder_ / "army.txt.tmp"), "keep me");
    EXPECT_EQ(folderContents(), (std::set<std::string>{"army.txt", "army.txt.tmp"}));
}

TEST_F(FileIoOnDisk, AFailedWriteLeavesTheOldFileAsItWas) {
    const std::filesystem::path path = folder_ / "army.txt";
    writeBytes(path, "old");
    // With every temporary name taken there is nowhere to write first, so nothing is written.
    std::set<std::string> names{"army.txt"};
    // Takes army.txt.tmp for 0, then army.txt.tmp1 up to army.txt.tmp99, a hundred names in all.
    for (int i = 0; i < 100; ++i) {
        const std::string name = "army.txt.tmp" + (i == 0 ? std::string() : formatInteger(i));
        writeBytes(folder_ / name, "user's");
        names.insert(name);
    }
    EXPECT_FALSE(writeFileAtomically(path, "new"));
    EXPECT_EQ(readBytes(path), "old");
    EXPECT_EQ(readBytes(folder_ / "army.txt.tmp7"), "user's");
    EXPECT_EQ(folderContents(), names);
}

TEST_F(FileIoOnDisk, WritingIntoAMissingFolderFailsAndCreatesNothing) {
    EXPECT_FALSE(writeFileAtomically(folder_ / "missing folder" / "army.txt", "x"));
    EXPECT_TRUE(folderContents().empty());
}

// The folder is not empty, so losing it would lose inside.txt too. The single name in
// folderContents() shows that the failed write left no temporary copy.
TEST_F(FileIoOnDisk, WritingOverAFolderFailsAndLeavesTheFolderWithoutATemporaryFile) {
    const std::filesystem::path path = folder_ / "army.txt";
    ASSERT_TRUE(std::filesystem::create_directory(path));
    writeBytes(path / "inside.txt", "kept");
    EXPECT_FALSE(writeFileAtomically(path, "x"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(readBytes(path / "inside.txt"), "kept");
    EXPECT_EQ(folderContents(), std::set<std::string>{"army.txt"});
}

TEST_F(FileIoOnDisk, SavingOverALinkReplacesItsTargetAndKeepsTheLink) {
    const std::filesystem::path target = folder_ / "real.txt";
    const std::filesystem::path link = folder_ / "link.txt";
    writeBytes(target, "old");
    // The link is relative, so it has to be resolved from the link's own folder and not from the
    // working directory. Renaming a new file over the link itself would turn it into a plain file.
    std::filesystem::create_symlink("real.txt", link);
    ASSERT_TRUE(writeFileAtomically(link, "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readBytes(target), "new");
    EXPECT_EQ(folderContents(), (std::set<std::string>{"link.txt", "real.txt"}));
}

// The link exists but its target does not, so a plain existence check, which follows links,
// reports nothing there. The write must still go through to sub/new.txt.
TEST_F(FileIoOnDisk, SavingThroughALinkToAMissingFileCreatesTheTarget) {
    std::filesystem::create_directory(folder_ / "sub");
    std::filesystem::create_symlink("sub/new.txt", folder_ / "link.txt");
    ASSERT_TRUE(writeFileAtomically(folder_ / "link.txt", "made"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "link.txt"));
    EXPECT_EQ(readBytes(folder_ / "sub" / "new.txt"), "made");
}

TEST_F(FileIoOnDisk, SavingKeepsTheOldFilesPermissions) {
    using std::filesystem::perms;
    // One private mode and one with an execute bit. A newly created file would not get either by
    // itself, so the old mode has to be carried over.
    for (const perms mode : {perms::owner_read | perms::owner_write,
                             perms::owner_read | perms::owner_write | perms::group_read | perms::others_read |
                                 perms::owner_exec}) {
        const std::filesystem::path path = folder_ / "private.txt";
        writeBytes(path, "old");
        std::filesystem::permissions(path, mode);
        ASSERT_TRUE(writeFileAtomically(path, "new"));
        EXPECT_EQ(std::filesystem::status(path).permissions(), mode);
        EXPECT_EQ(readBytes(path), "new");
    }
}

// The result is nullopt, which keeps a failed read apart from an empty file.
TEST_F(FileIoOnDisk, AMissingFileOrAFolderCannotBeRead) {
    EXPECT_EQ(readFileBytes(folder_ / "missing.txt"), std::nullopt);
    EXPECT_EQ(readFileBytes(folder_), std::nullopt);
}

// A path is shown in quotes, while a file name is the last component alone, without them.
TEST(FileIoNames, PathsAndFileNamesAreShownInUtf8) {
    const std::filesystem::path name(u8"мой отряд.txt");
    EXPECT_EQ(displayPath(name), "\"мой отряд.txt\"");
    EXPECT_EQ(displayFileName(std::filesystem::path(u8"армии") / name), "мой отряд.txt");
}

// The input is CP1251, one byte a character, so the cut counts characters and not UTF-8 bytes.
// Forty fit whole; at forty-one the ellipsis goes inside the closing quote.
TEST(FileIoNames, LineTextIsQuotedInUtf8AndCutAfterFortyCharacters) {
    EXPECT_EQ(quotedLineText(utf8ToCp1251("да")), "\"да\"");
    EXPECT_EQ(quotedLineText(std::string(40, '7')), "\"" + std::string(40, '7') + "\"");
    EXPECT_EQ(quotedLineText(std::string(41, '7')), "\"" + std::string(40, '7') + "…\"");
}

struct DigitsCase {
    const char* text;
    std::int32_t maximum;
    std::optional<std::int32_t> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DigitsCase. It makes a failed case readable.
void PrintTo(const DigitsCase& c, std::ostream* out) {
    *out << "\"" << c.text << "\" up to " << c.maximum;
}

class ParseDigits : public testing::TestWithParam<DigitsCase> {};

TEST_P(ParseDigits, TakesDigitsOnlyUpToTheMaximum) {
    EXPECT_EQ(parseDigits(GetParam().text, GetParam().maximum), GetParam().expected);
}

// Leading zeros are accepted, so "0012" gives 12. The twenty nines do not fit even 64 bits and
// must be refused, not wrapped round. Signs, spaces, letters and empty text are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseDigits,
    testing::Values(DigitsCase{"0", 9999, 0}, DigitsCase{"9999", 9999, 9999},
                    DigitsCase{"10000", 9999, std::nullopt}, DigitsCase{"0012", 9999, 12},
                    DigitsCase{"9999999", 9999999, 9999999},
                    DigitsCase{"99999999999999999999", 9999999, std::nullopt},
                    DigitsCase{"", 9999, std::nullopt}, DigitsCase{"+1", 9999, std::nullopt},
                    DigitsCase{"-1", 9999, std::nullopt}, DigitsCase{" 1", 9999, std::nullopt},
                    DigitsCase{"1 ", 9999, std::nullopt}, DigitsCase{"1a", 9999, std::nullopt}));

TEST(NumberedLines, GivesLinesByNumberAndNamesTheFirstMissingOne) {
    NumberedLines lines("a\r\nb\r\n", "army.txt");
    ASSERT_NE(lines.find(2, "ожидалось b"), nullptr);
    EXPECT_EQ(*lines.find(2, "ожидалось b"), "b");
    EXPECT_FALSE(lines.failed());
    EXPECT_EQ(lines.find(3, "ожидался уровень юнита 1, 2 или 3"), nullptr);
    EXPECT_EQ(lines.problemLine(), 3);
    EXPECT_EQ(lines.problem(),
              "army.txt, строка 3: файл обрывается, а ожидался уровень юнита 1, 2 или 3.");
}

// The second refusal names an earlier line but is ignored: the order of calls decides, not the
// line number. Empty found text is worded as an empty line.
TEST(NumberedLines, NamesWhatWasFoundAndKeepsOnlyTheFirstProblem) {
    NumberedLines lines(utf8ToCp1251("да\r\n\r\n"), "army.txt");
    lines.refuse(2, "ожидалось число юнитов", "");
    lines.refuse(1, "ожидалось целое число", utf8ToCp1251("да"));
    EXPECT_EQ(lines.problemLine(), 2);
    EXPECT_EQ(lines.problem(),
              "army.txt, строка 2: ожидалось число юнитов, найдена пустая строка.");

    NumberedLines other("54221110\r\n", "magic.txt");
    // The optional last argument adds the place within the line to the message.
    other.refuse(1, "ожидался код цели 1, 2 или 3", "4", "символ 2");
    EXPECT_EQ(other.problem(),
              "magic.txt, строка 1, символ 2: ожидался код цели 1, 2 или 3, найдено \"4\".");
}

} // namespace
} // namespace torvik
