// Army files, magic list files and Config.ini that are no text, are too large, or hold control
// characters: refused with a message that names the file and line, is short, and is safe to
// show on a terminal; files that cannot be opened or saved say why.

#include "army/army_file.h"
#include "magic/config_file.h"
#include "magic/magic_list_file.h"
#include "text_file_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace torvik {
namespace {

// Gives the tests that need real files a folder of their own, `folder_`; the parser tests work on
// strings in memory.
class HostileTextFiles : public test::ScratchFolderTest {};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Bytes from 0x80 up are let through, since the Russian messages are UTF-8. The cast matters where
// char is signed: those bytes would be negative and count as below 0x20.
bool holdsControlByte(const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            return true;
        }
    }
    return false;
}

const std::string kArmy = formatArmyFile(ArmyInput{});

TEST(NulBytes, RefuseAnArmyFileEvenAfterTheLinesItNeeds) {
    // The explicit length of 9 keeps the zero byte and what follows; built from the bare literal,
    // the string would end at "note".
    const ArmyFileRead read = parseArmyFile(kArmy + std::string("note\0more", 9), "army.txt");
    EXPECT_FALSE(read.contents);
    EXPECT_EQ(read.line, 19);
    EXPECT_EQ(read.problem, "army.txt, строка 19: нулевой байт: это не текстовый файл.");
}

TEST(NulBytes, RefuseAMagicListFile) {
    const std::string magic = formatMagicListFile(MagicList{}, SiegeInput{});
    // The four bytes replace the first three of the formatted file, "0" and its line end, so the
    // zero byte sits behind a valid count.
    const MagicListFileRead read =
        parseMagicListFile(std::string("0\0\r\n", 4) + magic.substr(3), "magic.txt");
    EXPECT_FALSE(read.contents);
    EXPECT_EQ(read.problem, "magic.txt, строка 1: нулевой байт: это не текстовый файл.");
}

TEST(NulBytes, InAnIgnoredLineOfConfigIniStillCountAsAProblem) {
    std::string bytes = formatConfig(ConfigValues{});
    bytes[0] = '\0'; // the heading, whose text is never read
    const ConfigReadResult read = parseConfig(bytes);
    EXPECT_TRUE(contains(read.problem, "Config.ini, строка 1: нулевой байт")) << read.problem;
}

TEST(ControlCharacters, FromAnArmyFileAreEscapedInTheMessage) {
    // These bytes are the sequence that sets a terminal's window title, so printing them raw would
    // act on the terminal instead of showing what was found.
    const ArmyFileRead read = parseArmyFile("\x1b]0;title\x07\r\n", "army.txt");
    ASSERT_FALSE(read.contents);
    EXPECT_FALSE(holdsControlByte(read.problem)) << read.problem;
    EXPECT_EQ(read.problem, "army.txt, строка 1: ожидался номер фракции от 0 до 4, найдено "
                            "\"\\u001b]0;title\\u0007\".");
}

TEST(ControlCharacters, InAFileNameAreEscapedAndALongNameIsCut) {
    // The content 9 is outside the factions 0 to 4, which forces a message that has to quote the
    // file name.
    const ArmyFileRead read = parseArmyFile("9\r\n", "a\tb\x1b" + std::string(1000, 'x'));
    ASSERT_FALSE(read.contents);
    EXPECT_FALSE(holdsControlByte(read.problem)) << read.problem;
    EXPECT_TRUE(read.problem.starts_with("a\\tb\\u001bxxx")) << read.problem;
    // The limit counts bytes, and each Cyrillic letter takes two of them. The uncut name alone
    // would exceed 1000.
    EXPECT_LT(read.problem.size(), 300u) << read.problem;
}

TEST_F(HostileTextFiles, AboveTheSizeCapAreRefusedUnread) {
    const std::filesystem::path army = folder_ / "army.txt";
    // The valid content comes on top of exactly 4 MiB of line ends, so the total is over the cap
    // by the length of that content.
    writeBytes(army, kArmy + std::string(4 * 1024 * 1024, '\n'));
    EXPECT_TRUE(contains(loadArmyFile(army).problem, ": файл больше 4 МиБ."))
        << loadArmyFile(army).problem;

    const std::filesystem::path magic = folder_ / "magic.txt";
    writeBytes(magic,
               formatMagicListFile(MagicList{}, SiegeInput{}) + std::string(4 * 1024 * 1024, '\n'));
    EXPECT_TRUE(contains(loadMagicListFile(magic).problem, ": файл больше 4 МиБ."));

    const std::filesystem::path config = folder_ / "Config.ini";
    writeBytes(config, formatConfig(ConfigValues{}) + std::string(4 * 1024 * 1024, '\n'));
    EXPECT_TRUE(contains(loadOrCreateConfig(config).problem, ": файл больше 4 МиБ."))
        << loadOrCreateConfig(config).problem;
}

TEST_F(HostileTextFiles, ThatCannotBeOpenedSayWhy) {
    // Opening a pipe for reading normally waits for a writer, and none exists here, so the loader
    // has to recognise the file type without such a wait or the test hangs.
    ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(folder_ / "folder");
    EXPECT_EQ(loadArmyFile(folder_ / "folder").problem, "Не удалось открыть файл армии \"" +
                                                            (folder_ / "folder").string() +
                                                            "\": это папка.");
    EXPECT_EQ(loadMagicListFile(folder_ / "pipe").problem,
              "Не удалось открыть файл магии \"" + (folder_ / "pipe").string() +
                  "\": не обычный файл (канал, устройство или сокет).");
    // This device never reaches an end of file, so reading until the end would not finish.
    EXPECT_TRUE(contains(loadArmyFile("/dev/zero").problem, "\"/dev/zero\": не обычный файл"));
    // A refused save also says what became of the previous file; the text goes on after the part
    // compared here.
    EXPECT_TRUE(
        contains(saveArmyFile(folder_ / "folder", ArmyInput{}), "\": это папка. Прежний файл"));
    EXPECT_TRUE(contains(loadOrCreateConfig(folder_ / "folder").problem, "\": это папка."));
}

} // namespace
} // namespace torvik
