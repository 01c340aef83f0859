#pragma once
// A report ready to share: the same lines as plain text, Markdown, BBCode for game forums, or
// an HTML page. Only markup is added: every line and every number of the report stays as it
// is, and no markup is put inside a number. Section heads (the title, the round lines, the
// armies' rating heads) are bold or headings; the round tables and the preamble are kept
// verbatim in code blocks, so their columns and indents survive.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

enum class ReportFormat { Text, Markdown, BBCode, Html };

// "text", "markdown", "bbcode" or "html"; false for anything else.
bool parseReportFormat(std::string_view name, ReportFormat& format);

// The report `lines` in `format`, each line ending in LF. Text is exactly the report.
std::string exportReport(const std::vector<std::string>& lines, ReportFormat format);

// The format a file's extension names: .txt, .md, .bbcode, .html or .htm; nullopt for any other.
std::optional<ReportFormat> reportFormatNamedBy(const std::filesystem::path& path);
// The same, with text for any other extension.
ReportFormat reportFormatForFile(const std::filesystem::path& path);

// Writes `lines` to `path` in `format` (by default the one its extension names), replacing
// the file as a whole. Empty on success; otherwise the message, and the old file is left as it
// was.
std::string saveReportFile(const std::filesystem::path& path,
                           const std::vector<std::string>& lines);
std::string saveReportFile(const std::filesystem::path& path,
                           const std::vector<std::string>& lines, ReportFormat format);

} // namespace torvik
