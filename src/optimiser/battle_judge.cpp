#include "optimiser/battle_judge.h"

#include "army/army_cost.h"
#include "engine/prepare_battle.h"
#include "engine/run_battle.h"
#include "text/number_format.h"

namespace torvik {
namespace {

std::int64_t wholeMoney(double value) { return static_cast<std::int64_t>(roundHalfEven(value)); }

} // namespace

BattleJudge::BattleJudge(const BattleScenario& scenario, Side side)
    : own_(sideIndex(side)), other_(1 - own_), army_(scenario.army(side)),
      input_(prepareBattle(scenario, nullptr)), context_(makeBattleContext(scenario)) {}

CandidateScore BattleJudge::judge(const SlotArray<std::int32_t>& counts) {
    const ArmyCost cost = computeArmyCost(counts, army_.levels, army_.upkeepLevel);
    SideRecord& record = own_ == 0 ? input_.attacker : input_.defender;
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        record.slots[k].count = counts[k];
    }
    context_.armyValue[own_] = shownArmyValue(cost.cost);
    const BattleResult battle = runBattle(input_, context_, nullptr);
    CandidateScore score;
    score.enemyLoss = wholeMoney(battle.lossValue[other_]);
    score.ownLoss = wholeMoney(battle.lossValue[own_]);
    score.ownUpkeep = wholeMoney(cost.upkeep);
    score.ownCost = wholeMoney(cost.cost);
    return score;
}

} // namespace torvik
