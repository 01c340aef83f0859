// Reports ready to share: each format against its recorded file, and the rules every format
// keeps: the markup taken away gives back the report line for line, the numbers come in the
// same order and whole, and the HTML is a well-formed page.

#include "battle_file/battle_file.h"
#include "engine/battle_command.h"
#include "text/file_io.h"
#include "text/report_export.h"
#include "text/text_lines.h"
#include "text_file_test_support.h"
#include "well_formed_markup.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace torvik {
namespace {

// The text format is compared with the battle's own report in golden/; the three marked-up formats
// have their recorded files in export/.
const std::string kGoldenDir = std::string(TORVIK_TEST_DATA_DIR) + "/golden/";
const std::string kExportDir = std::string(TORVIK_TEST_DATA_DIR) + "/export/";

// Replays a battle by name: its JSON is read and parsed, the battle is fought into a fresh report,
// and that report's lines are the input for the exports. The checks are EXPECT because a fatal
// ASSERT needs a void function, so value_or supplies an empty text or a default scenario and a
// missing file fails the test instead of reading an empty optional.
std::vector<std::string> reportLines(const std::string& battle) {
    const std::optional<std::string> json = readFileBytes(kGoldenDir + battle + ".json");
    EXPECT_TRUE(json) << battle;
    const BattleFileResult parsed = parseBattleFile(json.value_or(""), builtInEffectSettings());
    EXPECT_TRUE(parsed.scenario) << battle;
    Report report;
    fightBattle(parsed.scenario.value_or(BattleScenario{}), report);
    return report.lines();
}

// Replaces every match, not just the first, and the replacement may name a group as $1. Patterns
// with ^ or $ are meant for a single line, which is how withoutMarkup calls it.
std::string replaced(std::string text, const std::string& pattern, const std::string& with) {
    return std::regex_replace(text, std::regex(pattern), with);
}

// The report's lines back from an export, each format's markup taken away.
std::vector<std::string> withoutMarkup(const std::string& exported, ReportFormat format) {
    std::vector<std::string> lines;
    // Text, Markdown and BBCode keep lines from the start; HTML keeps them only after <body>, so
    // the page head never reaches the result.
    bool inBody = format != ReportFormat::Html;
    bool inFence = false;
    for (std::string line : splitLines(exported)) {
        switch (format) {
        case ReportFormat::Text:
            break;
        case ReportFormat::Markdown:
            if (line == "```") {
                // The fence line is markup, so continue drops it and moves to the next line. A
                // break here would only leave the switch and let the line be stored.
                inFence = !inFence;
                continue;
            }
            // Text between fences is kept as it stands. Unescaping it would eat backslashes and
            // trailing spaces that belong to the report.
            if (inFence) {
                break;
            }
            // The markers go first and the backslashes last. An escaped line such as \*\*x\*\*
            // starts with a backslash, so the bold pattern passes it by and it comes back as
            // **x**; unescaped first, it would look bold and lose its stars.
            line = replaced(line, "^### ", "");
            line = replaced(line, "^\\*\\*(.*)\\*\\*(  )?$", "$1");
            // Two trailing spaces are Markdown's hard line break. The bold pattern above already
            // takes them after its closing stars; this one serves the other lines and removes just
            // the last two.
            line = replaced(line, "  $", "");
            line = replaced(line, "\\\\(.)", "$1");
            break;
        case ReportFormat::BBCode:
            // Only b and code tags are removed, so any other bracketed text would stay and show up
            // as a difference.
            line = replaced(line, "\\[/?(b|code)\\]", "");
            break;
        case ReportFormat::Html:
            if (line == "<body>" || line == "</body>") {
                // The opening tag switches collecting on and the closing tag switches it off;
                // neither is stored.
                inBody = line == "<body>";
                continue;
            }
            // Tags go before entities are decoded. In the other order &lt;b&gt; would turn into
            // <b> and then be deleted as a tag, losing report text.
            line = replaced(line, "<[^>]*>", "");
            line = replaced(line, "&lt;", "<");
            line = replaced(line, "&gt;", ">");
            line = replaced(line, "&quot;", "\"");
            // The ampersand comes last so that nothing is decoded twice: &amp;lt; must give &lt;
            // and not <.
            line = replaced(line, "&amp;", "&");
            break;
        }
        // Empty lines are stored too. A body line made up only of tags would therefore count as an
        // empty report line and break the comparison.
        if (inBody) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Every whole number with its "'" group marks, in order. Tags count as a gap, so markup put
// inside a number would split it here.
std::vector<std::string> numbers(const std::string& text) {
    const std::string withoutTags = replaced(text, "<[^>]*>", " ");
    std::vector<std::string> found;
    // A group needs digits after each apostrophe, so 1'332'679 is one number. Signs are left out:
    // +5 and 5 both give 5.
    const std::regex number("[0-9]+('[0-9]+)*");
    // The iterators point into withoutTags and number, so both must be named variables that
    // outlive the loop. A default-made iterator marks the end.
    for (auto it = std::sregex_iterator(withoutTags.begin(), withoutTags.end(), number);
         it != std::sregex_iterator(); ++it) {
        found.push_back(it->str());
    }
    return found;
}

// One recorded battle in one format. The extension names the recorded file and also ends the
// test's name.
struct ExportCase {
    const char* battle;
    ReportFormat format;
    const char* extension;
};

class ReportExport : public ::testing::TestWithParam<ExportCase> {};

TEST_P(ReportExport, MatchesTheRecordedFile) {
    const ExportCase& c = GetParam();
    const std::string exported = exportReport(reportLines(c.battle), c.format);
    const std::string recorded = c.format == ReportFormat::Text
                                     ? kGoldenDir + c.battle + ".txt"
                                     : kExportDir + c.battle + "." + c.extension;
    // A missing recording is replaced by a text with its path, so the comparison fails and the
    // message says which file was not found.
    EXPECT_EQ(exported, readFileBytes(recorded).value_or("missing " + recorded));
}

// Compares whole line lists, so a lost, added or reordered line fails as well as a changed one.
TEST_P(ReportExport, TakingTheMarkupAwayGivesBackEveryLine) {
    const std::vector<std::string> lines = reportLines(GetParam().battle);
    EXPECT_EQ(withoutMarkup(exportReport(lines, GetParam().format), GetParam().format), lines);
}

TEST_P(ReportExport, KeepsEveryNumberWholeAndInOrder) {
    // The plain text export is the yardstick, so the test looks at what the markup does to the
    // numbers and not at their values.
    const std::vector<std::string> lines = reportLines(GetParam().battle);
    EXPECT_EQ(numbers(exportReport(lines, GetParam().format)),
              numbers(exportReport(lines, ReportFormat::Text)));
}

INSTANTIATE_TEST_SUITE_P(
    TwoBattles, ReportExport,
    ::testing::Values(ExportCase{"attacker-dies", ReportFormat::Text, "txt"},
                      ExportCase{"attacker-dies", ReportFormat::Markdown, "md"},
                      ExportCase{"attacker-dies", ReportFormat::BBCode, "bbcode"},
                      ExportCase{"attacker-dies", ReportFormat::Html, "html"},
                      ExportCase{"defender-retreats-and-wins", ReportFormat::Text, "txt"},
                      ExportCase{"defender-retreats-and-wins", ReportFormat::Markdown, "md"},
                      ExportCase{"defender-retreats-and-wins", ReportFormat::BBCode, "bbcode"},
                      ExportCase{"defender-retreats-and-wins", ReportFormat::Html, "html"}),
    [](const ::testing::TestParamInfo<ExportCase>& param) {
        // GoogleTest allows only letters, digits and underscores in these names, so the hyphens
        // are replaced: attacker-dies with md becomes attacker_dies_md.
        return replaced(param.param.battle, "-", "_") + "_" + param.param.extension;
    });

// An empty string from wellFormedProblem means that no problem was found. Two of these battles are
// not in the recorded export cases above, so here only the shape of the page is checked.
TEST(ReportExportHtml, IsAWellFormedPageForEveryRecordedBattle) {
    for (const char* battle :
         {"attacker-dies", "defender-retreats-and-wins", "both-armies-die", "tired-armies"}) {
        EXPECT_EQ(test::wellFormedProblem(exportReport(reportLines(battle), ReportFormat::Html)),
                  "")
            << battle;
    }
}

TEST(ReportExportHtml, EscapesWhatHtmlWouldReadAsMarkup) {
    // The lines hold all four characters that withoutMarkup decodes, as text that looks like tags,
    // in plain text and inside a line of counts.
    const std::vector<std::string> lines{
        "Расчет боя",         "<b>\"1 & 2\"</b>", "----------------------------------------",
        "1,  2.  <i>",        "против",           "",
        "Атакующая армия 1:", "a < b & c > d"};
    const std::string html = exportReport(lines, ReportFormat::Html);
    EXPECT_EQ(test::wellFormedProblem(html), "") << html;
    EXPECT_EQ(withoutMarkup(html, ReportFormat::Html), lines);
}

TEST(ReportExportMarkdown, EscapesLinesMarkdownWouldReadAsListsOrHeadings) {
    const std::vector<std::string> lines{"Атакующая армия 1:", "1. не список", "- не пункт",
                                         "# не заголовок",     "*не курсив*",  "+1'332'679"};
    // The last line has apostrophes and a leading plus, so the number check below also covers a
    // grouped number next to escaped text.
    const std::string markdown = exportReport(lines, ReportFormat::Markdown);
    // In the file this is 1\. with a single backslash: the dot after the number is escaped, since
    // a line starting with "1. " would open a numbered list.
    EXPECT_NE(markdown.find("1\\. не список"), std::string::npos) << markdown;
    EXPECT_NE(markdown.find("\\- не пункт"), std::string::npos) << markdown;
    EXPECT_NE(markdown.find("\\# не заголовок"), std::string::npos) << markdown;
    EXPECT_NE(markdown.find("\\*не курсив\\*"), std::string::npos) << markdown;
    EXPECT_EQ(withoutMarkup(markdown, ReportFormat::Markdown), lines);
    EXPECT_EQ(numbers(markdown), numbers(exportReport(lines, ReportFormat::Text)));
}

TEST(ReportExport, FormatNamesAreReadExactly) {
    // The tests share one variable on purpose: each success must overwrite it, and the two
    // refusals at the end must leave Markdown from the last success in place.
    ReportFormat format = ReportFormat::Text;
    EXPECT_TRUE(parseReportFormat("bbcode", format));
    EXPECT_EQ(format, ReportFormat::BBCode);
    EXPECT_TRUE(parseReportFormat("markdown", format));
    EXPECT_EQ(format, ReportFormat::Markdown);
    EXPECT_FALSE(parseReportFormat("HTML", format));
    EXPECT_FALSE(parseReportFormat("", format));
    EXPECT_EQ(format, ReportFormat::Markdown);
}

using SavedReport = test::ScratchFolderTest;

// The extension is matched without regard to case, unlike the format names above, and a name
// without an extension is saved as plain text. The bytes on disk must equal exportReport's result,
// so no line ending may be changed on the way.
TEST_F(SavedReport, TakesTheFormatFromTheFileName) {
    const std::vector<std::string> lines = reportLines("attacker-dies");
    for (const auto& [name, format] :
         {std::pair{"report.md", ReportFormat::Markdown},
          std::pair{"report.BBCODE", ReportFormat::BBCode},
          std::pair{"report.htm", ReportFormat::Html}, std::pair{"report.html", ReportFormat::Html},
          std::pair{"report.txt", ReportFormat::Text}, std::pair{"report", ReportFormat::Text}}) {
        EXPECT_EQ(saveReportFile(folder_ / name, lines), "") << name;
        EXPECT_EQ(readBytes(folder_ / name), exportReport(lines, format)) << name;
    }
}

TEST_F(SavedReport, AFailedWriteSaysWhyAndLeavesWhatWasThere) {
    // The parent folder does not exist, so the write cannot start. The message must carry the full
    // path and the reason.
    const std::filesystem::path missing = folder_ / "missing folder" / "report.html";
    EXPECT_EQ(saveReportFile(missing, reportLines("attacker-dies")),
              "Не удалось сохранить отчет \"" + missing.string() +
                  "\": нет такой папки. Прежний файл, если он был, остался без изменений.");
    const std::filesystem::path folder = folder_ / "report.md";
    // A folder already has the target name. The child inside keeps it from being empty, so its
    // survival shows that nothing was cleared to make room for the file.
    ASSERT_TRUE(std::filesystem::create_directories(folder / "kept"));
    EXPECT_NE(saveReportFile(folder, reportLines("attacker-dies")), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "kept"));
}

struct BrokenPage {
    const char* name;
    const char* page;
};

class WellFormedCheck : public ::testing::TestWithParam<BrokenPage> {};

// Guards the checker itself. If it accepted everything, the tests above that expect an empty
// answer would pass for any page.
TEST_P(WellFormedCheck, RefusesABrokenPage) {
    EXPECT_NE(test::wellFormedProblem(GetParam().page), "");
}

// Each page breaks one rule. The last one is fine in a browser, but nbsp is not among the five
// entities that XML knows without a declaration.
INSTANTIATE_TEST_SUITE_P(Pages, WellFormedCheck,
                         ::testing::Values(BrokenPage{"Unclosed", "<html><body></html>"},
                                           BrokenPage{"Crossed", "<a><b></a></b>"},
                                           BrokenPage{"BareAmpersand", "<p>1 & 2</p>"},
                                           BrokenPage{"BareLess", "<p>1 < 2</p>"},
                                           BrokenPage{"UnquotedAttribute", "<p class=x></p>"},
                                           BrokenPage{"TwoRoots", "<p></p><p></p>"},
                                           BrokenPage{"UnknownEntity", "<p>&nbsp;</p>"}),
                         [](const ::testing::TestParamInfo<BrokenPage>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
} // namespace torvik
