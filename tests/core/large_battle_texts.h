#pragma once
// Battle files as large as a file may be, of the shapes that once made the reader slow: a long
// array of empty objects, one object with very many keys, a long array of numbers, and many
// arrays nested as deep as allowed. Shared by the reader's tests and its benchmark.

#include "battle_file/json_document.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace torvik::test {

enum class LargeTextShape { Objects, Keys, Arrays, DeepArrays };

inline constexpr std::array<std::string_view, 4> kLargeTextShapeNames{"objects", "keys", "arrays",
                                                                      "deep arrays"};

// A text of `shape` with at most `bytes` bytes and as many elements as fit:
//   objects      {"history": [{}, {}, ...]}
//   keys         {"attacker": {"k0": 0, "k1": 0, ..., "k0": 1}}  (the first key again last)
//   arrays       {"attacker": {"counts": [0, 0, ...]}}
//   deep arrays  {"history": [[[...]]], [[[...]]], ...]}  (nested 32 deep in all)
inline std::string largeBattleText(LargeTextShape shape, std::size_t bytes) {
    // Inside {"history": [ two levels are open already.
    const std::string deep =
        std::string(battle_file::kMaxJsonDepth - 2, '[') + std::string(battle_file::kMaxJsonDepth - 2, ']');
    const auto element = [&](std::size_t n) -> std::string {
        switch (shape) {
        case LargeTextShape::Objects:
            return "{}";
        case LargeTextShape::Keys:
            return "\"k" + std::to_string(n) + "\":0";
        case LargeTextShape::Arrays:
            return "0";
        case LargeTextShape::DeepArrays:
            return deep;
        }
        return {};
    };
    const bool inHistory = shape == LargeTextShape::Objects || shape == LargeTextShape::DeepArrays;
    std::string text = inHistory ? "{\"history\":["
                       : shape == LargeTextShape::Keys ? "{\"attacker\":{"
                                                       : "{\"attacker\":{\"counts\":[";
    const std::string tail = inHistory ? "]}" : shape == LargeTextShape::Keys ? ",\"k0\":1}}" : "]}}";
    for (std::size_t n = 0;; ++n) {
        const std::string next = (n == 0 ? "" : ",") + element(n);
        if (text.size() + next.size() + tail.size() > bytes) {
            break;
        }
        text += next;
    }
    return text + tail;
}

} // namespace torvik::test
