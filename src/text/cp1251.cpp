/*
 * Converts text between UTF-8 and the one-byte Windows-1251 code page, passing each character
 * through its Unicode code point. Neither direction reports an error: on the way to the code page,
 * malformed bytes and characters it lacks become '?'. Every byte has its own code point here, so
 * text taken to UTF-8 and back is unchanged.
 */
#include "text/cp1251.h"

#include <array>
#include <cstdint>

namespace torvik {
namespace {

// Code points of bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char32_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

// These 64 letters are consecutive in both encodings, so an offset replaces a table: byte 0xC1 is
// 0x0410 + 1.
constexpr char32_t kFirstLetter = 0x0410; // А at byte 0xC0
constexpr char32_t kLastLetter = 0x044F;  // я at byte 0xFF

char32_t decodeByte(unsigned char byte) {
    if (byte < 0x80) {
        return byte;
    }
    if (byte >= 0xC0) {
        return kFirstLetter + (byte - 0xC0u);
    }
    return kUpperHalf[byte - 0x80u];
}

// The byte for `code`, or '?' when the code page lacks it.
char encodeCodePoint(char32_t code) {
    if (code < 0x80) {
        return static_cast<char>(code);
    }
    if (code >= kFirstLetter && code <= kLastLetter) {
        return static_cast<char>(0xC0u + (code - kFirstLetter));
    }
    // The index gives the byte: U+0401 stands at index 40, and 0x80 + 40 is 0xA8.
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == code) {
            return static_cast<char>(0x80u + i);
        }
    }
    return '?';
}

// U+0410 takes the two-byte branch and gives D0 90; U+20AC takes the last one and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0u | (code >> 6));
        out += static_cast<char>(0x80u | (code & 0x3Fu));
    } else {
        // The table holds nothing beyond the Basic Multilingual Plane.
        out += static_cast<char>(0xE0u | (code >> 12));
        out += static_cast<char>(0x80u | ((code >> 6) & 0x3Fu));
        out += static_cast<char>(0x80u | (code & 0x3Fu));
    }
}

// The default value is the failure result, so a bare return of {} skips exactly one byte.
struct Decoded {
    char32_t code = 0;
    std::size_t length = 1; // bytes consumed; 1 for a malformed byte
    bool valid = false;
};

// Reads one UTF-8 sequence at the start of `text`, rejecting overlong forms and surrogates.
Decoded decodeUtf8(std::string_view text) {
    // The text must not be empty; the caller's loop sees to that. Unsigned, because a negative
    // char would pass the ASCII test below.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        code = lead & 0x1Fu;
        smallest = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        code = lead & 0x0Fu;
        smallest = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
        code = lead & 0x07u;
        smallest = 0x10000;
    } else {
        // Continuation bytes without a lead and bytes from 0xF8 up end here.
        return {};
    }
    if (text.size() < length) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0u) != 0x80u) {
            return {};
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    // C0 80 would decode to 0, below the 0x80 that a two-byte form must reach, so it is rejected
    // as overlong.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return {};
    }
    return {code, length, true};
}

} // namespace

std::string utf8ToCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const Decoded decoded = decodeUtf8(utf8);
        // A valid character the code page lacks gives one '?', however many bytes it had. A
        // malformed sequence is retried from its next byte, so it can give several.
        out += decoded.valid ? encodeCodePoint(decoded.code) : '?';
        utf8.remove_prefix(decoded.length);
    }
    return out;
}

std::string cp1251ToUtf8(std::string_view cp1251) {
    std::string out;
    // Russian letters take two bytes each; a few signs take three, and the string then grows if
    // needed.
    out.reserve(cp1251.size() * 2);
    for (char c : cp1251) {
        appendUtf8(out, decodeByte(static_cast<unsigned char>(c)));
    }
    return out;
}

} // namespace torvik
