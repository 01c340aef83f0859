/*
 * Scores a candidate by playing its counts through the prepared battle and rounding both sides'
 * losses and the army's upkeep and cost to whole money.
 */
#include "optimiser/battle_judge.h"

#include "text/number_format.h"

namespace torvik {
namespace {

// Whole numbers let equal scores compare as exactly equal, which the tie-breaks depend on.
std::int64_t wholeMoney(double value) { return static_cast<std::int64_t>(roundHalfEven(value)); }

} // namespace

BattleJudge::BattleJudge(const BattleScenario& scenario, Side side)
    : own_(sideIndex(side)), battle_(scenario, side) {}

CandidateScore BattleJudge::judge(const SlotArray<std::int32_t>& counts) {
    const QuietPlay played = battle_.play(counts);
    CandidateScore score;
    score.enemyLoss = wholeMoney(played.battle.lossValue[1 - own_]);
    score.ownLoss = wholeMoney(played.battle.lossValue[own_]);
    score.ownUpkeep = wholeMoney(played.cost.upkeep);
    score.ownCost = wholeMoney(played.cost.cost);
    return score;
}

} // namespace torvik
