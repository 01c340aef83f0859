#pragma once
// Texts from files and command lines quoted inside one-line messages. Whatever a file holds,
// the message stays one short line that is safe to print on a terminal: control characters are
// shown escaped, bytes that are not UTF-8 as \xNN, and long texts are cut with "…".

#include <cstddef>
#include <string>
#include <string_view>

namespace torvik {

// Characters of a value quoted from a file ("найдено "…"").
inline constexpr std::size_t kQuotedValueLimit = 40;
// Characters of a file name, a path or a key path.
inline constexpr std::size_t kQuotedNameLimit = 100;
// Characters of a whole message line.
inline constexpr std::size_t kMessageLineLimit = 300;

// `text` (UTF-8) with line feed, carriage return and tab as \n, \r, \t, every other C0 or C1
// control character and DEL as \u00XX, and each byte of malformed UTF-8 as \xNN. When the
// result is longer than `limit` characters it is cut there and ends with "…".
std::string messageText(std::string_view text, std::size_t limit);

// The same in double quotes.
std::string quotedMessageText(std::string_view text, std::size_t limit);

} // namespace torvik
