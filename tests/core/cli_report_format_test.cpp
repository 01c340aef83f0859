// torvik-battle battle --format: the report in each format, the plain text unchanged, and the
// battle's one-line summary.

#include "cli_test_support.h"
#include "text/file_io.h"

#include <gtest/gtest.h>

#include <string>

namespace torvik {
namespace {

using test::CliRun;
using test::CommandLine;

const std::string kData = std::string(TORVIK_TEST_DATA_DIR);

// The format name as --format takes it, and the file with the expected report. The path is
// appended to kData as it stands, so it has to begin with a slash.
struct FormatCase {
    const char* format;
    const char* expectedFile;
};

class BattleFormat : public CommandLine, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(BattleFormat, PrintsTheReportInTheFormat) {
    const CliRun result =
        run("battle '" + kData + "/golden/defender-retreats-and-wins.json' --format " +
            GetParam().format);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The whole output is compared byte for byte. If the expected file cannot be read, "?" takes
    // its place, so the test fails even if the program printed nothing.
    EXPECT_EQ(result.out, readFileBytes(kData + GetParam().expectedFile).value_or("?"));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, BattleFormat,
    ::testing::Values(FormatCase{"text", "/golden/defender-retreats-and-wins.txt"},
                      FormatCase{"markdown", "/export/defender-retreats-and-wins.md"},
                      FormatCase{"bbcode", "/export/defender-retreats-and-wins.bbcode"},
                      FormatCase{"html", "/export/defender-retreats-and-wins.html"}),
    [](const ::testing::TestParamInfo<FormatCase>& param) {
        // The format doubles as the test's name, so it may hold only letters, digits and
        // underscores.
        return std::string(param.param.format);
    });

TEST_F(CommandLine, FormatLinePrintsTheBattleInOneLine) {
    const CliRun result = run("battle '" + std::string(TORVIK_EXAMPLES_DIR) + "/minimal.json' --format line");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The line fixes the number style too: a decimal comma, an apostrophe between thousands, and a
    // single newline at the end.
    EXPECT_EQ(result.out, "Защитник победил за 11 раундов: потери атакующего 100,0 % (92'500), "
                          "защитника 57,2 % (42'365). Атакующая армия мертва\n");
}

} // namespace
} // namespace torvik
