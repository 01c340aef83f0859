#include "engine/healing.h"

#include "engine/losses.h"

#include <cmath>

namespace torvik {
namespace {

constexpr std::size_t kHealers = kHealerClass - 1;

SlotArray<double> countsOf(const SideRecord& side) {
    SlotArray<double> counts;
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        counts[k] = side.slots[k].count;
    }
    return counts;
}

// The last total from which a pass still starts: raising only lowers the loss share, so passes
// start from every total up to a boundary. A solved first guess is stepped to the exact one.
// `raises` must hold at `total`; totals beyond `full` (nobody missing) need no boundary.
template <typename Raises>
double lastStartingTotal(const Raises& raises, double fightingTotal, double threshold, double total,
                         double full) {
    if (raises(full)) {
        return full;
    }
    double last = std::floor(fightingTotal * (1 - threshold / 100));
    if (!(last >= total)) {
        last = total;
    }
    if (!(last < full)) {
        last = full - 1;
    }
    while (last + 1 < full && raises(last + 1)) {
        last += 1;
    }
    while (!raises(last)) {
        last -= 1;
    }
    return last;
}

} // namespace

void resurrect(SlotArray<double>& counts, const SlotArray<double>& fighting, double fightingTotal,
               double healerAbility, double cannotResurrect) {
    double capacity = std::ceil(counts[kHealers] * healerAbility);
    if (!(capacity > 0)) {
        return;
    }
    // Counts are whole, so their sums are exact whatever the order of addition.
    double total = totalOf(counts);
    const double threshold = -lossFraction(fightingTotal, total) * cannotResurrect;
    const auto raises = [&](double standing) { return lossPercent(fightingTotal, standing) > threshold; };
    if (!raises(total)) {
        return;
    }
    // The passes each slot takes until nobody is missing there; none for a full slot.
    SlotArray<double> shortfall{};
    double full = total;
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        if (fighting[k] - counts[k] > 0) {
            shortfall[k] = std::ceil(fighting[k]) - counts[k];
            full += shortfall[k];
        }
    }
    const double lastStart = lastStartingTotal(raises, fightingTotal, threshold, total, full);

    double passes = 0; // whole passes taken
    for (;;) {
        int missing = 0;
        double fewest = 0; // passes until the next slot is full
        for (double need : shortfall) {
            const double left = need - passes;
            if (left > 0) {
                fewest = missing == 0 || left < fewest ? left : fewest;
                ++missing;
            }
        }
        if (missing == 0 || total > lastStart) {
            break;
        }
        if (capacity < missing) {
            // The last, partial pass: capacity runs out on the way.
            for (std::size_t k = 0; k < kSlotCount && capacity > 0; ++k) {
                if (shortfall[k] > passes) {
                    counts[k] += 1;
                    capacity -= 1;
                }
            }
            break;
        }
        // Whole passes with the same slots missing: until the next slot is full, unless capacity
        // runs short or a pass would start beyond the boundary first. Whole numbers, so the
        // products are exact and the divisions are needed only for the run that ends early.
        double run = fewest;
        if (run * missing > capacity) {
            run = std::floor(capacity / missing);
        }
        if (total + (run - 1) * missing > lastStart) {
            run = std::floor((lastStart - total) / missing) + 1;
        }
        passes += run;
        total += run * missing;
        capacity -= run * missing;
    }
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        const double raised = shortfall[k] < passes ? shortfall[k] : passes;
        if (raised > 0) { // a slot nobody returns to keeps its count, down to the sign of a zero
            counts[k] += raised;
        }
    }
}

void resurrect(SideRecord& side, const SideRecord& fighting) {
    SlotArray<double> counts = countsOf(side);
    resurrect(counts, countsOf(fighting), fighting.totalCount(), side.slot(kHealerClass).ability,
              side.cannotResurrect);
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        side.slots[k].count = counts[k];
    }
}

} // namespace torvik
