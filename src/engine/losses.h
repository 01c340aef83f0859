#pragma once
// Loss measures and the spreading of whole pre-battle losses over an army.

#include "engine/battle_records.h"

namespace torvik {

// 1 - current/initial from the two armies' totals; 0 for an empty initial army.
inline double lossFraction(double initialTotal, double currentTotal) {
    return initialTotal == 0 ? 0 : 1 - currentTotal / initialTotal;
}
// The same over all eight slots.
inline double lossFraction(const SideRecord& initial, const SideRecord& current) {
    return lossFraction(initial.totalCount(), current.totalCount());
}
// The same as a percentage, as the report and the retreat thresholds count it.
inline double lossPercent(const SideRecord& initial, const SideRecord& current) {
    return lossFraction(initial, current) * 100;
}
inline double lossPercent(double initialTotal, double currentTotal) {
    return lossFraction(initialTotal, currentTotal) * 100;
}

struct DistributedLosses {
    int assigned = 0;          // the losses handed out
    SlotArray<int> perSlot{};  // may exceed a slot's count; the caller clamps
};

// Spreads `losses` whole units over the slots by count, mercenaries (slot 7) spared: each pass
// settles one slot, the one whose share is nearest a whole number if that is within 0.3,
// otherwise the smallest slot, which takes its share rounded up.
DistributedLosses distributeLosses(int losses, const SlotArray<double>& counts);

// Takes the distributed losses off an army's `counts`; no count drops below zero. Returns the
// total assigned.
int applyDistributedLosses(SlotArray<double>& counts, int losses);

} // namespace torvik
