// Hostile and broken input fed to torvik-battle: every refusal is exit status 2, nothing on
// standard output and one short line on standard error without control characters; a result
// that cannot be written out is a failure, not a success.

#include "cli_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <tuple>

namespace torvik {
namespace {

using test::CliRun;
using test::CommandLine;
using test::expectOneRefusalLine;

// Tells whether the part occurs anywhere in the text; an empty part is found in any text.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(CommandLine, ANulByteRefusesTheBattleFileInsteadOfEndingIt) {
    // The length is given because the constructor that takes only a pointer would stop at the NUL
    // byte. What stands before that byte is a valid battle of 14 characters, so a reader that
    // ended there would play it; the NUL itself is character 15, the column named in the message.
    const std::string text("{\"terrain\": 1}\0{\"terrain\": 99, garbage", 39);
    const CliRun result = run("battle " + write("battle.json", text));
    expectOneRefusalLine(result);
    EXPECT_TRUE(contains(result.err, "battle.json") && contains(result.err, "нулевой байт")) << result.err;
    EXPECT_TRUE(contains(result.err, "в строке 1, столбце 15")) << result.err;
}

TEST_F(CommandLine, AFileAboveTheSizeCapIsRefusedUnread) {
    // Two bytes over 4 MiB. Trailing spaces are legal in JSON, so the size is the only thing wrong
    // with this file.
    const std::string text = "{}" + std::string(4 * 1024 * 1024, ' ');
    const CliRun result = run("battle " + write("big.json", text));
    expectOneRefusalLine(result);
    EXPECT_TRUE(contains(result.err, "big.json") && contains(result.err, "больше 4 МиБ"))
        << result.err;
}

TEST_F(CommandLine, DeepNestingIsRefusedWhereItGoesTooDeep) {
    // The brackets are balanced, so depth is the only fault. The 33rd bracket opens the first
    // level beyond 32, hence column 33.
    const CliRun result =
        run("battle " + write("deep.json", std::string(100, '[') + std::string(100, ']')));
    expectOneRefusalLine(result);
    EXPECT_TRUE(
        contains(result.err, "в строке 1, столбце 33: массивы и объекты вложены глубже 32 уровней"))
        << result.err;
}

TEST_F(CommandLine, ALargeNestedFileEndsWithAMessageUnderAMemoryLimit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#else
    // Exactly 4 MiB is still within the size cap, so this file is turned down for its contents and
    // not for its size.
    const std::string file = write("brackets.json", std::string(4 * 1024 * 1024, '['));
    // The limit is 600000 units of 1024 bytes, about 146 bytes of address space for each of the
    // 4,194,304 brackets. A reader that built a sizeable object for every bracket before refusing
    // would run out of memory instead of giving a message.
    const CliRun result = run("battle " + file, {}, "ulimit -v 600000;");
    expectOneRefusalLine(result);
#endif
}

TEST_F(CommandLine, LongKeysAndControlCharactersStayOutOfTheMessageLine) {
    const CliRun longKey =
        run("battle " + write("key.json", "{\"" + std::string(100000, 'k') + "\": 1}"));
    expectOneRefusalLine(longKey);
    // The key of 100,000 letters is cut short and ends in an ellipsis, so the message keeps to one
    // short line.
    EXPECT_TRUE(contains(longKey.err, "kkkk…")) << longKey.err;

    const CliRun controlKey = run("battle " + write("esc.json", "{\"\\u001b]0;title\\u0007\": 1}"));
    expectOneRefusalLine(controlKey);

    // A name from the command line is shown escaped too.
    const CliRun name = run("battle \"$(printf '%s/\\033[31mred.json' '" + dir_.string() + "')\"");
    expectOneRefusalLine(name);
    EXPECT_TRUE(contains(name.err, "\\u001b[31mred.json")) << name.err;
}

TEST_F(CommandLine, MissingFilesAndFoldersSayWhyInRussian) {
    const CliRun missing = run("battle '" + (dir_ / "nothing.json").string() + "'");
    expectOneRefusalLine(missing);
    EXPECT_TRUE(
        contains(missing.err, "\"" + (dir_ / "nothing.json").string() + "\": нет такого файла"))
        << missing.err;

    // A folder exists, so "no such file" would mislead; it gets a reason of its own.
    const CliRun folder = run("battle '" + dir_.string() + "'");
    expectOneRefusalLine(folder);
    EXPECT_TRUE(contains(folder.err, ": это папка")) << folder.err;

    // /dev/null can be opened and reads as empty. The refusal is for the kind of file and does not
    // depend on what is in it.
    const CliRun device = run("battle /dev/null");
    expectOneRefusalLine(device);
    EXPECT_TRUE(contains(device.err, ": не обычный файл")) << device.err;
}

// One command line that gives an option twice: the suffix of the test's name, the arguments, in
// which CONFIG stands for a file made during the test, and the option the message must name.
struct RepeatedOption {
    const char* name;
    const char* arguments;
    const char* option;
};

class RepeatedOptions : public CommandLine, public ::testing::WithParamInterface<RepeatedOption> {};

TEST_P(RepeatedOptions, AreRefusedInsteadOfTheLastOneWinning) {
    // The file really exists, so the --config case is not refused for a missing file.
    const std::string config = write("Config.ini", "");
    std::string arguments = GetParam().arguments;
    // Replaces every CONFIG, six letters long, and searches from the beginning each time. That
    // ends only because the path put in does not contain CONFIG itself: Config.ini differs in
    // case. Arguments without the placeholder skip the loop.
    for (std::size_t at = arguments.find("CONFIG"); at != std::string::npos;
         at = arguments.find("CONFIG")) {
        arguments.replace(at, 6, config);
    }
    const CliRun result = run(arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(contains(result.err, "параметр " + std::string(GetParam().option) + " задан больше одного раза"))
        << result.err;
}

// Side and Step repeat the option with different values, Config and Json repeat it unchanged, so a
// repeat is refused even when it would alter nothing.
INSTANTIATE_TEST_SUITE_P(
    Options, RepeatedOptions,
    ::testing::Values(
        RepeatedOption{
            "Side", "optimise " TORVIK_EXAMPLES_DIR "/minimal.json --side attacker --side defender",
            "--side"},
        RepeatedOption{
            "Config", "battle " TORVIK_EXAMPLES_DIR "/minimal.json --config CONFIG --config CONFIG",
            "--config"},
        RepeatedOption{"Json", "battle " TORVIK_EXAMPLES_DIR "/minimal.json --json --json",
                       "--json"},
        RepeatedOption{"Step",
                       "optimise " TORVIK_EXAMPLES_DIR
                       "/minimal.json --side attacker --step 10 --step 100",
                       "--step"}),
    [](const ::testing::TestParamInfo<RepeatedOption>& param) {
        return std::string(param.param.name);
    });

struct OutputCase {
    const char* name;
    const char* arguments;
};

// Where the result cannot go, and the reason the message gives for it.
enum class Unwritable { FullDisk, ClosedPipe, ClosedOutput };

// Each case pairs a command with one way for its output to fail.
class UnwritableOutput : public CommandLine,
                         public ::testing::WithParamInterface<std::tuple<OutputCase, Unwritable>> {};

TEST_P(UnwritableOutput, IsReportedInWordsWithExitStatusOne) {
    const std::string arguments = std::get<0>(GetParam()).arguments;
    CliRun result;
    std::string reason;
    switch (std::get<1>(GetParam())) {
    case Unwritable::FullDisk:
        // On Linux a write to /dev/full fails as if the disk had no room left, so no disk has to
        // be filled.
        result = run(arguments, "/dev/full");
        reason = "диск заполнен";
        break;
    case Unwritable::ClosedPipe:
        // By default a write to a pipe without a reader ends a process through SIGPIPE. Getting
        // status 1 and a message shows that the program lives on to report the failure.
        result = runIntoClosedPipe(arguments);
        reason = "получатель закрыл канал";
        break;
    case Unwritable::ClosedOutput:
        result = run(arguments, kClosedOutput);
        reason = "файл или канал закрыт";
        break;
    }
    // Status 1 keeps a failed output apart from refused input, which gives 2. The arguments
    // themselves are good in these cases.
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_TRUE(contains(result.err, "не удалось вывести результат: " + reason + "\n")) << result.err;
    // One newline in all, so no second message follows the first, for example when a buffer is
    // flushed again at exit.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

std::string unwritableOutputName(const ::testing::TestParamInfo<std::tuple<OutputCase, Unwritable>>& param) {
    // Indexed by the enumerator's value, so the order must follow Unwritable, and a new enumerator
    // needs a name here and a larger array. BattleJson with ClosedPipe gives
    // "BattleJsonClosedPipe".
    constexpr std::array<const char*, 3> kTargets{"FullDisk", "ClosedPipe", "ClosedOutput"};
    return std::string(std::get<0>(param.param).name) + kTargets[static_cast<std::size_t>(std::get<1>(param.param))];
}

// Four commands times three targets make 12 tests. --help is among them because its text is output
// that can be lost just like a report.
INSTANTIATE_TEST_SUITE_P(
    Commands, UnwritableOutput,
    ::testing::Combine(
        ::testing::Values(OutputCase{"Battle", "battle " TORVIK_EXAMPLES_DIR "/minimal.json"},
                          OutputCase{"BattleJson", "battle " TORVIK_EXAMPLES_DIR "/minimal.json --json"},
                          OutputCase{"Optimise", "optimise " TORVIK_EXAMPLES_DIR "/minimal.json --side attacker"},
                          OutputCase{"Help", "--help"}),
        ::testing::Values(Unwritable::FullDisk, Unwritable::ClosedPipe, Unwritable::ClosedOutput)),
    unwritableOutputName);

} // namespace
} // namespace torvik
