/*
 * Cuts a file's bytes into lines and reads whole numbers from text. takeLine() returns a view into
 * the caller's bytes, which must outlive it, while splitLines() calls it until nothing is left and
 * copies each line. parseInteger() works on its own and keeps no state.
 */
#include "text/text_lines.h"

#include <charconv>
#include <limits>

namespace torvik {

std::string_view takeLine(std::string_view& bytes) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    // Only one CR goes: "a\r\r\n" still yields "a\r".
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

std::vector<std::string> splitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        lines.emplace_back(takeLine(bytes));
    }
    return lines;
}

std::optional<std::int64_t> parseInteger(std::string_view text, LeadingBlanks blanks) {
    if (blanks == LeadingBlanks::Allowed) {
        const std::size_t first = text.find_first_not_of(" \t");
        text.remove_prefix(first == std::string_view::npos ? text.size() : first);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would accept its own '-' here; a second sign must fail.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    // Read the magnitude unsigned so that the most negative value fits.
    std::uint64_t magnitude = 0;
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, magnitude);
    // A value beyond 64 unsigned bits sets the error; a stray character, as in "12x", stops the
    // reading before `last`.
    if (error != std::errc{} || end != last) {
        return std::nullopt;
    }
    constexpr auto kMaxPositive =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        if (magnitude > kMaxPositive + 1) {
            return std::nullopt;
        }
        // Negating while unsigned avoids signed overflow: a magnitude of 9223372036854775808
        // becomes the most negative value.
        return static_cast<std::int64_t>(0 - magnitude);
    }
    if (magnitude > kMaxPositive) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(magnitude);
}

} // namespace torvik
