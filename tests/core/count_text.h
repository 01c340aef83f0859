#pragma once
// One army's troop counts as a short text, for messages of failed comparisons.

#include "data/game_types.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace torvik::test {

inline std::string describe(const SlotArray<std::int32_t>& counts) {
    std::string text = "{";
    for (std::size_t k = 0; k < counts.size(); ++k) {
        text += (k == 0 ? "" : ", ") + std::to_string(counts[k]);
    }
    return text + "}";
}

} // namespace torvik::test
