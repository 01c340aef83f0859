/*
 * Ranks two scores figure by figure, with one routine serving both directions through the
 * comparison it is given.
 */
#include "optimiser/candidate_score.h"

namespace torvik {
namespace {

// `first` decides; `ties` break equal enemy losses. `lessThan` is the direction compared.
template <typename Less>
bool ranksBefore(const CandidateScore& s, const CandidateScore& b, const TieBreaks& ties, Less less) {
    // The operands are swapped because a larger enemy loss is better: 500 against a best of 400
    // asks whether 400 < 500.
    if (less(b.enemyLoss, s.enemyLoss)) {
        return true;
    }
    if (s.enemyLoss != b.enemyLoss) {
        return false;
    }
    if (ties.smallerOwnLosses) {
        if (less(s.ownLoss, b.ownLoss)) {
            return true;
        }
        // Upkeep counts only at equal own losses; with that box off, it follows the enemy loss
        // directly.
        return ties.smallerUpkeep && s.ownLoss == b.ownLoss && less(s.ownUpkeep, b.ownUpkeep);
    }
    return ties.smallerUpkeep && less(s.ownUpkeep, b.ownUpkeep);
}

} // namespace

bool isBetter(const CandidateScore& score, const CandidateScore& best, const TieBreaks& ties) {
    return ranksBefore(score, best, ties, [](std::int64_t a, std::int64_t b) { return a < b; });
}

bool isWorse(const CandidateScore& score, const CandidateScore& best, const TieBreaks& ties) {
    return ranksBefore(score, best, ties, [](std::int64_t a, std::int64_t b) { return a > b; });
}

} // namespace torvik
