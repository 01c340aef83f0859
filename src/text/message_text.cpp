/*
 * Makes text fit to stand inside a one-line message: control characters and malformed UTF-8 bytes
 * become visible escapes, and the result is cut at a limit of shown characters. messageText walks
 * through the input, where decodeAt finds the next character, shownAs gives its visible form and
 * characterCount tells whether that form still fits.
 */
#include "text/message_text.h"

#include <array>
#include <cstdint>

namespace torvik {
namespace {

constexpr std::string_view kEllipsis = "…";

// The code point starting at `text[at]` and its length in bytes; length 0 for a byte that
// does not start a well-formed sequence (overlong forms and surrogates included).
struct Decoded {
    std::uint32_t codePoint = 0;
    std::size_t length = 0;
};

// `at` must lie inside `text`, as the lead byte is read unchecked.
Decoded decodeAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    std::uint32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1Fu, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0Fu, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07u, smallest = 0x10000;
    } else {
        return {};
    }
    if (at + length > text.size()) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {};
        }
        // Each further byte adds six bits: D0 96 gives 0x10, then 0x10 * 64 + 0x16 = 0x416.
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    // `smallest` catches overlong forms: C1 81 decodes to 0x41, which one byte could hold, and is
    // refused.
    if (codePoint < smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return {};
    }
    return {codePoint, length};
}

std::string hexEscape(std::string_view prefix, std::uint32_t value, int digits) {
    constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                        '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string escaped(prefix);
    // Starts at the highest digit and keeps leading zeros, so 0x85 with 4 digits gives "0085".
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        escaped += kHex[(value >> shift) & 0xFu];
    }
    return escaped;
}

bool isControl(std::uint32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// What one character (or one stray byte, when `decoded.length` is 0) shows as.
std::string shownAs(std::string_view text, std::size_t at, Decoded decoded) {
    if (decoded.length == 0) {
        return hexEscape("\\x", static_cast<unsigned char>(text[at]), 2);
    }
    switch (decoded.codePoint) {
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        break;
    }
    if (isControl(decoded.codePoint)) {
        return hexEscape("\\u", decoded.codePoint, 4);
    }
    return std::string(text.substr(at, decoded.length));
}

std::size_t characterCount(std::string_view shown) {
    std::size_t count = 0;
    for (const char c : shown) {
        // Continuation bytes are skipped, which leaves one count per UTF-8 character.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

} // namespace

std::string messageText(std::string_view text, std::size_t limit) {
    std::string result;
    std::size_t characters = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const Decoded decoded = decodeAt(text, at);
        const std::string shown = shownAs(text, at, decoded);
        const std::size_t length = characterCount(shown);
        // An escape is kept whole or left out: with limit 5, "abcd" and a line feed need 6
        // characters and give "abcd…". The ellipsis is not counted in the limit.
        if (characters + length > limit) {
            result += kEllipsis;
            return result;
        }
        result += shown;
        characters += length;
        // A malformed byte is passed alone, so the loop moves on and the next byte gets its own
        // chance to start a character.
        at += decoded.length == 0 ? 1 : decoded.length;
    }
    return result;
}

std::string quotedMessageText(std::string_view text, std::size_t limit) {
    return "\"" + messageText(text, limit) + "\"";
}

} // namespace torvik
