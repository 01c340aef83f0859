#pragma once
// Judges a candidate army by playing its whole battle, quietly. The scenario is prepared once;
// a candidate changes only the optimised side's eight counts, and its cost and upkeep are those
// its cost panel would show.

#include "engine/quiet_battle.h"
#include "optimiser/count_search.h"

namespace torvik {

// On cache lines of its own: judges made one after the other lie side by side, and threads
// playing battles in neighbouring judges would slow each other down.
class alignas(64) BattleJudge final : public CandidateJudge {
public:
    // Keeps a reference to `scenario`'s army of `side`: the scenario must outlive the judge.
    BattleJudge(const BattleScenario& scenario, Side side);

    CandidateScore judge(const SlotArray<std::int32_t>& counts) override;

private:
    const std::size_t own_;
    QuietBattle battle_;
};

} // namespace torvik
