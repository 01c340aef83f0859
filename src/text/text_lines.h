#pragma once
// Line and number reading shared by the program's text files (Config.ini, army files, magic
// list files), which are read back by line position.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

// The lines of a file's bytes, without their ends. A line ends at LF, and a CR just before it
// (or at the very end of the file) is dropped, so CR LF and LF files read alike. A last line
// without an end counts; the empty text after a final line end does not ("a\r\n" is one line).
std::vector<std::string> splitLines(std::string_view bytes);
// The first of those lines, taken off `bytes` with its end; `bytes` must not be empty.
std::string_view takeLine(std::string_view& bytes);

enum class LeadingBlanks : std::uint8_t { Rejected, Allowed };

// An optional '+' or '-' followed by decimal digits only, nothing else; spaces and tabs in
// front are skipped when `blanks` allows them. Empty texts, other characters and values
// outside the 64-bit range give nullopt.
std::optional<std::int64_t> parseInteger(std::string_view text,
                                         LeadingBlanks blanks = LeadingBlanks::Rejected);

} // namespace torvik
