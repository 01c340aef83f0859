#pragma once
// One moment of the calculator: what undo goes back to. Wave records and the report text are
// shared between snapshots while they stay the same, so a long history costs little more than
// its scenarios.

#include "calculator/waves.h"
#include "engine/battle_scenario.h"

#include <array>
#include <memory>
#include <string>

namespace torvik {

struct CalculatorSnapshot {
    BattleScenario scenario;
    AttackLevel lastAttackLevel = AttackLevel::Avg;
    WaveBook::Position wavePosition;
    std::array<std::shared_ptr<const WaveRecord>, kWaveCount> waveRecords;
    // What the window shows besides the model: the report and each side's hero picture.
    std::shared_ptr<const std::string> reportText;
    std::array<std::string, 2> heroPictures;
    // What a front end keeps with the state as its own text, beside the model (the page: its
    // battle file as the player gave it, with the fought battles' "history", and whether the
    // report is outdated). The window keeps none.
    std::shared_ptr<const std::string> frontEndState;

    WaveBook waveBook() const;
};

// The model alone (scenario, waves, last attack level) is the same in both.
bool sameModel(const CalculatorSnapshot& a, const CalculatorSnapshot& b);
// The model and what the window shows are the same in both.
bool sameState(const CalculatorSnapshot& a, const CalculatorSnapshot& b);

// A snapshot of the given state that takes each wave record and the report from `previous`
// (when there is one) where they are unchanged.
CalculatorSnapshot takeSnapshot(const BattleScenario& scenario, AttackLevel lastAttackLevel,
                                const WaveBook& waves, const std::string& reportText,
                                const std::array<std::string, 2>& heroPictures,
                                const CalculatorSnapshot* previous);

} // namespace torvik
