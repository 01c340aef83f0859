#pragma once
// One side's counts tried again and again in the same battle, without a report: the scenario is
// prepared once and each play replaces only that side's eight counts and its army value, as
// the side's cost panel would show them.

#include "army/army_cost.h"
#include "engine/battle_records.h"
#include "engine/battle_scenario.h"

namespace torvik {

struct QuietPlay {
    BattleResult battle;
    ArmyCost cost; // of the counts played
};

class QuietBattle {
  public:
    // Keeps a reference to `scenario`'s army of `side`: the scenario must outlive this.
    QuietBattle(const BattleScenario& scenario, Side side);

    // Plays the battle with `counts` for the side; allocates nothing.
    QuietPlay play(const SlotArray<std::int32_t>& counts);

    const ArmyInput& army() const { return army_; }

  private:
    const std::size_t own_;
    const ArmyInput& army_;
    BattleInput input_;
    BattleContext context_;
};

} // namespace torvik
