/*
 * Turns a report's lines into plain text, Markdown, BBCode or HTML and saves the result as a file.
 * For the marked-up formats, lineRoles() gives each line a role from its wording and place,
 * joinVerbatimRuns() closes the gaps in verbatim blocks, and marked() writes every line through
 * the format's Markup table. The roles do not depend on the format, so a new one brings its own
 * table but no new line recognition. Plain text skips the roles. Nothing is kept between calls.
 */
#include "text/report_export.h"

#include "text/file_access.h"
#include "text/file_io.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace torvik {
namespace {

// What a line is in the report's layout.
enum class LineRole { Title, Head, Verbatim, Plain, Empty };

// These texts are compared byte for byte with the report's lines, so they must change together
// with the report's wording. A round head missed after an army head would leave its table as plain
// text.
constexpr std::string_view kTitle = "Расчет боя";
constexpr std::string_view kRoundHeadStart = "-- Раунд ";
constexpr std::array<std::string_view, 2> kArmyHeads{"Атакующая армия 1:", "Защищающаяся армия 1:"};

// Ten hyphens pass, nine do not. The length test also stops an empty line, which has no other
// character either.
bool isRuleLine(std::string_view line) {
    return line.size() >= 10 && line.find_first_not_of('-') == std::string_view::npos;
}

bool isRoundHead(std::string_view line) {
    return isRuleLine(line) || line.starts_with(kRoundHeadStart);
}

bool isArmyHead(std::string_view line) {
    return std::find(kArmyHeads.begin(), kArmyHeads.end(), line) != kArmyHeads.end();
}

// The preamble and each round's table are verbatim; a round table ends at its first empty line
// after some content; the outcome and rating lines are plain text.
std::vector<LineRole> lineRoles(const std::vector<std::string>& lines) {
    // Preamble lasts until the first round or army head and does not come back. Table begins at a
    // round head, Text at an army head or after a finished table.
    enum class Part { Preamble, Table, Text };
    std::vector<LineRole> roles(lines.size(), LineRole::Plain);
    Part part = Part::Preamble;
    bool tableStarted = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (i == 0 && line == kTitle) {
            roles[i] = LineRole::Title;
        } else if (isRoundHead(line)) {
            roles[i] = LineRole::Head;
            part = Part::Table;
            // An empty line straight after the head must not end the table, so content has to be
            // seen first: head, empty, row, empty, row gives Head, Empty, Verbatim, Empty, Plain.
            tableStarted = false;
        } else if (isArmyHead(line)) {
            roles[i] = LineRole::Head;
            part = Part::Text;
        } else if (line.empty()) {
            roles[i] = LineRole::Empty;
            part = part == Part::Table && tableStarted ? Part::Text : part;
        } else {
            roles[i] = part == Part::Text ? LineRole::Plain : LineRole::Verbatim;
            tableStarted = part == Part::Table;
        }
    }
    return roles;
}

// Empty lines inside a verbatim run belong to it; those around it do not.
void joinVerbatimRuns(std::vector<LineRole>& roles) {
    // The list's size is no valid index and stands for "no run to join". Verbatim, Empty, Empty,
    // Verbatim becomes four Verbatim lines; Verbatim, Empty, Head keeps its empty line outside the
    // block.
    std::size_t lastVerbatim = roles.size();
    for (std::size_t i = 0; i < roles.size(); ++i) {
        if (roles[i] == LineRole::Verbatim) {
            if (lastVerbatim != roles.size()) {
                for (std::size_t j = lastVerbatim + 1; j < i; ++j) {
                    roles[j] = LineRole::Verbatim; // only empty lines lie between
                }
            }
            lastVerbatim = i;
        } else if (roles[i] != LineRole::Empty) {
            // A title, head or plain line ends the run, so that a later verbatim line cannot
            // overwrite its role.
            lastVerbatim = roles.size();
        }
    }
}

// What one format does with each role. The members are plain function pointers, so the lambdas in
// the tables below cannot capture anything.
struct Markup {
    std::string (*title)(const std::string& line);
    std::string (*head)(const std::string& line, bool lineFollows);
    std::string (*plain)(const std::string& line, bool lineFollows);
    std::string (*verbatim)(const std::string& line);
    std::string (*empty)();
    std::string_view verbatimOpen;  // before the run's first line
    std::string_view verbatimClose; // after its last line
    bool verbatimOnOwnLines;        // the open and close marks take lines of their own
    std::string_view documentOpen;
    std::string_view documentClose;
};

// Backslash before the characters Markdown could read as markup. None of them occurs inside a
// number, and a number's "'" marks are left alone.
std::string markdownEscaped(const std::string& line) {
    std::string escaped;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // True while only digits stand before i, where '.' or ')' would start a numbered list: "3)
        // x" becomes "3\) x". A line of digits alone gives npos, which is above every index.
        const bool atStart = line.find_first_not_of("0123456789") >= i;
        if (std::string_view("\\`*_[]<>#!|~").find(c) != std::string_view::npos ||
            (i == 0 && (c == '+' || c == '-' || c == '=')) ||
            (i > 0 && atStart && (c == '.' || c == ')'))) {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

// Each source character is replaced once, so the ampersand of a written entity is not escaped
// again. UTF-8 letters stay whole, since the bytes of multi-byte characters are all above 127.
std::string htmlEscaped(const std::string& line) {
    std::string escaped;
    for (char c : line) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// Markdown keeps a line break inside a paragraph only when the line ends in two spaces.
std::string lineBreak(bool lineFollows) {
    return lineFollows ? "  " : "";
}

// Verbatim lines go out unescaped because a backslash inside a code fence would be shown as it is.
// The title needs no break mark, as a heading ends with its line.
const Markup kMarkdown{
    [](const std::string& line) { return "### " + markdownEscaped(line); },
    [](const std::string& line, bool lineFollows) {
        return "**" + markdownEscaped(line) + "**" + lineBreak(lineFollows);
    },
    [](const std::string& line, bool lineFollows) {
        return markdownEscaped(line) + lineBreak(lineFollows);
    },
    [](const std::string& line) { return line; },
    [] { return std::string(); },
    "```",
    "```",
    true,
    "",
    "",
};

const Markup kBBCode{
    [](const std::string& line) { return "[b]" + line + "[/b]"; },
    [](const std::string& line, bool) { return "[b]" + line + "[/b]"; },
    [](const std::string& line, bool) { return line; },
    [](const std::string& line) { return line; },
    [] { return std::string(); },
    "[code]",
    "[/code]",
    false,
    "",
    "",
};

// Verbatim lines are escaped here too, because markup inside a pre element is still parsed. The
// block elements start new lines by themselves, so lineFollows is not used.
const Markup kHtml{
    [](const std::string& line) { return "<h1>" + htmlEscaped(line) + "</h1>"; },
    [](const std::string& line, bool) { return "<h3>" + htmlEscaped(line) + "</h3>"; },
    [](const std::string& line, bool) { return "<div>" + htmlEscaped(line) + "</div>"; },
    htmlEscaped,
    [] { return std::string("<br/>"); },
    "<pre>",
    "</pre>",
    false,
    "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>Расчет "
    "боя</title>\n"
    "</head>\n<body>\n",
    "</body>\n</html>\n",
};

std::string marked(const std::vector<std::string>& lines, const Markup& markup) {
    std::vector<LineRole> roles = lineRoles(lines);
    // This must come before the loop: opens and closes look at neighbouring roles, and an unjoined
    // empty line would split one block in two.
    joinVerbatimRuns(roles);
    std::string out(markup.documentOpen);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool opens =
            roles[i] == LineRole::Verbatim && (i == 0 || roles[i - 1] != LineRole::Verbatim);
        const bool closes = roles[i] == LineRole::Verbatim &&
                            (i + 1 == lines.size() || roles[i + 1] != LineRole::Verbatim);
        // A break mark is wanted only when the next line continues the paragraph; an empty line or
        // a code block ends it anyway.
        const bool lineFollows =
            i + 1 < lines.size() && !lines[i + 1].empty() && roles[i + 1] != LineRole::Verbatim;
        std::string text;
        switch (roles[i]) {
        case LineRole::Title:
            text = markup.title(lines[i]);
            break;
        case LineRole::Head:
            text = markup.head(lines[i], lineFollows);
            break;
        case LineRole::Plain:
            text = markup.plain(lines[i], lineFollows);
            break;
        case LineRole::Empty:
            text = markup.empty();
            break;
        case LineRole::Verbatim:
            text = markup.verbatim(lines[i]);
            break;
        }
        if (opens) {
            out += markup.verbatimOpen;
            out += markup.verbatimOnOwnLines ? "\n" : "";
        }
        out += text;
        if (closes) {
            out += markup.verbatimOnOwnLines ? "\n" : "";
            out += markup.verbatimClose;
        }
        out += '\n';
    }
    return out + std::string(markup.documentClose);
}

std::string plainText(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += line;
        all += '\n';
    }
    return all;
}

} // namespace

// The match is exact, case included, so "HTML" fails. On failure `format` keeps the caller's
// value.
bool parseReportFormat(std::string_view name, ReportFormat& format) {
    static constexpr std::array<std::pair<std::string_view, ReportFormat>, 4> kNames{{
        {"text", ReportFormat::Text},
        {"markdown", ReportFormat::Markdown},
        {"bbcode", ReportFormat::BBCode},
        {"html", ReportFormat::Html},
    }};
    for (const auto& [known, value] : kNames) {
        if (known == name) {
            format = value;
            return true;
        }
    }
    return false;
}

std::string exportReport(const std::vector<std::string>& lines, ReportFormat format) {
    switch (format) {
    // Text leaves the switch for the return at the end, which also covers a value outside the
    // enumeration.
    case ReportFormat::Text:
        break;
    case ReportFormat::Markdown:
        return marked(lines, kMarkdown);
    case ReportFormat::BBCode:
        return marked(lines, kBBCode);
    case ReportFormat::Html:
        return marked(lines, kHtml);
    }
    return plainText(lines);
}

// The extension starts at the last dot: "a.b.MD" gives Markdown, while a file named just ".txt"
// has no extension and gives nullopt. Only A to Z are folded, by hand, so the locale plays no
// part.
std::optional<ReportFormat> reportFormatNamedBy(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (extension == ".txt") {
        return ReportFormat::Text;
    }
    if (extension == ".md") {
        return ReportFormat::Markdown;
    }
    if (extension == ".bbcode") {
        return ReportFormat::BBCode;
    }
    if (extension == ".html" || extension == ".htm") {
        return ReportFormat::Html;
    }
    return std::nullopt;
}

ReportFormat reportFormatForFile(const std::filesystem::path& path) {
    return reportFormatNamedBy(path).value_or(ReportFormat::Text);
}

std::string saveReportFile(const std::filesystem::path& path,
                           const std::vector<std::string>& lines) {
    return saveReportFile(path, lines, reportFormatForFile(path));
}

// The text is complete in memory before writing starts; a message is built only when the write
// reports a problem.
std::string saveReportFile(const std::filesystem::path& path,
                           const std::vector<std::string>& lines, ReportFormat format) {
    const FileWrite written = writeFileAtomically(path, exportReport(lines, format));
    return written ? std::string() : unsavedFileMessage("отчет", path, written.problem);
}

} // namespace torvik
