/*
 * Replays one prepared battle with changing counts for one side, leaving the other side and all
 * effects as first computed.
 */
#include "engine/quiet_battle.h"

#include "engine/prepare_battle.h"
#include "engine/run_battle.h"

namespace torvik {

QuietBattle::QuietBattle(const BattleScenario& scenario, Side side)
    : own_(sideIndex(side)), army_(scenario.army(side)), input_(prepareBattle(scenario, nullptr)),
      context_(makeBattleContext(scenario)) {}

QuietPlay QuietBattle::play(const SlotArray<std::int32_t>& counts) {
    const ArmyCost cost = computeArmyCost(counts, army_.levels, army_.upkeepLevel);
    SideRecord& record = own_ == 0 ? input_.attacker : input_.defender;
    // All eight counts are overwritten, so nothing remains of the previous play; runBattle works
    // on its own copies of the records.
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        record.slots[k].count = counts[k];
    }
    context_.armyValue[own_] = shownArmyValue(cost.cost);
    return {runBattle(input_, context_, nullptr), cost};
}

} // namespace torvik
