#pragma once
// What the colour of a map's cell shows, seen from one side ("своя сторона"): the outcome,
// the side's own losses, the enemy's losses, or the enemy's losses per money of the own army.

#include "calculator/sweep/outcome_map.h"

#include <array>

namespace torvik {

enum class SweepMeasure { Outcome, OwnLosses, EnemyLosses, EnemyLossesPerOwnMoney };

inline constexpr std::array<const char*, 4> kSweepMeasureNames{
    "исход", "свои потери, %", "потери врага, %", "потери врага на деньги своей армии"};

// The figure the colour follows: 1 for a won battle and 0 for a lost one, per cent for the
// losses, a ratio for the last.
double sweepMeasure(const SweepCell& cell, SweepMeasure measure, Side own);

// False for the own losses, where less is better.
bool moreIsBetter(SweepMeasure measure);

} // namespace torvik
