#pragma once
// One army's troop counts or score as a short text, for messages of failed comparisons.

#include "data/game_types.h"
#include "optimiser/candidate_score.h"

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

inline std::string describe(const CandidateScore& score) {
    return "{" + std::to_string(score.enemyLoss) + ", " + std::to_string(score.ownLoss) + ", " +
           std::to_string(score.ownUpkeep) + ", " + std::to_string(score.ownCost) + "}";
}

} // namespace torvik::test
