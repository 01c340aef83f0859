#include "optimiser/optimiser.h"

#include "army/army_cost.h"
#include "engine/prepare_battle.h"
#include "engine/run_battle.h"
#include "text/number_format.h"

#include <cmath>

namespace torvik {
namespace {

std::int64_t wholeMoney(double value) { return static_cast<std::int64_t>(roundHalfEven(value)); }

// Judges a candidate by its battle; its cost and upkeep are those its cost panel would show.
class BattleJudge final : public CandidateJudge {
public:
    BattleJudge(const BattleScenario& scenario, Side side)
        : own_(sideIndex(side)), other_(1 - own_), army_(scenario.army(side)),
          input_(prepareBattle(scenario, nullptr)), context_(makeBattleContext(scenario)) {}

    CandidateScore judge(const SlotArray<std::int32_t>& counts) override {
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

private:
    const std::size_t own_;
    const std::size_t other_;
    const ArmyInput& army_;
    BattleInput input_;
    BattleContext context_;
};

} // namespace

OptimiserResult optimise(const BattleScenario& scenario, const OptimiserOptions& options) {
    OptimiserResult result;
    result.startCounts = scenario.army(options.side).counts;
    result.counts = result.startCounts;
    if (!isSearchStep(options.search.step)) {
        result.error = "шаг оптимизации должен быть 1, 10, 100, 1000 или 10000";
        return result;
    }
    if (options.search.slotOneMinimum < 0 || options.search.slotOneMinimum > kMaxCount) {
        result.error = "минимум должен быть целым числом от 0 до 9999999";
        return result;
    }
    if (options.search.slotOneMinimum > result.startCounts[0]) {
        result.startCounts[0] = options.search.slotOneMinimum;
    }
    BattleScenario raised = scenario;
    raised.army(options.side).counts = result.startCounts;
    BattleJudge judge(raised, options.side);
    const SearchOutcome outcome = searchCounts(result.startCounts, options.search, judge);
    result.cancelled = outcome.cancelled;
    result.counts = outcome.cancelled ? result.startCounts : outcome.counts;
    result.battles = outcome.battles;
    result.finalScore = outcome.finalScore;
    result.offerStartCounts = !outcome.cancelled && outcome.total > 0;
    return result;
}

} // namespace torvik
