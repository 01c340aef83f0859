#pragma once
// A failed expectation inside a fuzzer stops it with a message, like a crash would.

#include "text/message_text.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#define FUZZ_EXPECT(condition)                                                                  \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #condition);       \
            std::abort();                                                                       \
        }                                                                                       \
    } while (false)

namespace torvik::fuzz {

// A message for the player, whatever the input held: one line of at most
// kMessageLineLimit characters (and "…") without a control character.
inline bool isOneCleanLine(std::string_view message) {
    std::size_t characters = 0;
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            return false;
        }
        characters += (byte & 0xC0) != 0x80 ? 1 : 0;
    }
    return characters <= kMessageLineLimit + 1;
}

} // namespace torvik::fuzz
