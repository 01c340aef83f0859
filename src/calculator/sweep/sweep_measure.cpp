/*
 * Reduces a cell to the one number its colour follows, seen from the chosen side.
 */
#include "calculator/sweep/sweep_measure.h"

namespace torvik {

double sweepMeasure(const SweepCell& cell, SweepMeasure measure, Side own) {
    const std::size_t ownIndex = sideIndex(own);
    // The sides are 0 and 1, so 1 - index gives the other one.
    const std::size_t enemyIndex = 1 - ownIndex;
    switch (measure) {
    case SweepMeasure::Outcome:
        return cell.outcome[ownIndex] == Outcome::Won ? 1.0 : 0.0;
    case SweepMeasure::OwnLosses:
        return cell.lossPercent(ownIndex);
    case SweepMeasure::EnemyLosses:
        return cell.lossPercent(enemyIndex);
    case SweepMeasure::EnemyLossesPerOwnMoney:
        // Enemy losses of 300 against an own army worth 200 give 1.5; a worthless army gives 0
        // instead of a division by zero.
        return cell.armyValue[ownIndex] > 0 ? cell.lossValue[enemyIndex] / cell.armyValue[ownIndex] : 0.0;
    }
    return 0.0;
}

bool moreIsBetter(SweepMeasure measure) { return measure != SweepMeasure::OwnLosses; }

} // namespace torvik
