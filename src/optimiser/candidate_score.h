#pragma once
// How the optimiser judges a candidate army: the money it costs the enemy first, then, as the
// player's two check boxes ask, its own losses and its upkeep.

#include <cstdint>

namespace torvik {

// Whole money units. 64 bits: the losses of large armies exceed 2^31.
struct CandidateScore {
    std::int64_t enemyLoss = 0;
    std::int64_t ownLoss = 0;
    std::int64_t ownUpkeep = 0;
    std::int64_t ownCost = 0; // carried along, never compared

    friend bool operator==(const CandidateScore&, const CandidateScore&) = default;
};

struct TieBreaks {
    bool smallerOwnLosses = true; // "мин $ потерь"
    bool smallerUpkeep = true;    // "мин жалование войск"; also allows longer downward jumps

    friend bool operator==(const TieBreaks&, const TieBreaks&) = default;
};

bool isBetter(const CandidateScore& score, const CandidateScore& best, const TieBreaks& ties);
// The same comparisons reversed; neither holds for a candidate that ties on every figure used.
bool isWorse(const CandidateScore& score, const CandidateScore& best, const TieBreaks& ties);

} // namespace torvik
