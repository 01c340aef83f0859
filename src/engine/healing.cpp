#include "engine/healing.h"

#include "engine/losses.h"

#include <cmath>

namespace torvik {

void resurrect(SideRecord& side, const SideRecord& fighting) {
    double capacity = std::ceil(side.slot(kHealerClass).count * side.slot(kHealerClass).ability);
    const double threshold = -lossFraction(fighting, side) * side.cannotResurrect;
    const double fightingTotal = fighting.totalCount();

    while (capacity > 0) {
        // Counts are whole, so their sum is exact whatever the order of addition.
        const double total = side.totalCount();
        if (!(lossPercent(fightingTotal, total) > threshold)) {
            return;
        }
        int missingSlots = 0;
        double fewestPasses = 0;
        for (int k = 1; k <= kSlotCount; ++k) {
            const double wanted = fighting.slot(k).count;
            const double have = side.slot(k).count;
            if (wanted - have > 0) {
                const double passes = std::ceil(wanted) - have; // raises until nobody is missing
                fewestPasses = missingSlots == 0 ? passes : std::fmin(fewestPasses, passes);
                ++missingSlots;
            }
        }
        if (missingSlots == 0) {
            return; // a pass would raise nobody
        }
        const double limit = std::fmin(fewestPasses, std::floor(capacity / missingSlots));
        if (limit < 1) {
            // The last, partial pass: capacity runs out on the way.
            for (int k = 1; k <= kSlotCount && capacity > 0; ++k) {
                if (fighting.slot(k).count - side.slot(k).count > 0) {
                    side.slot(k).count += 1;
                    capacity -= 1;
                }
            }
            return;
        }
        // Whole passes with the same slots missing: the last one to start with the loss share
        // still above the threshold. The share falls as units return, so starting from the
        // solved-for pass and stepping to the exact boundary gives the pass-by-pass answer.
        const auto startsAboveThreshold = [&](double pass) {
            return lossPercent(fightingTotal, total + (pass - 1) * missingSlots) > threshold;
        };
        const double solved =
            std::floor((fightingTotal * (1 - threshold / 100) - total) / missingSlots) + 1;
        double passes = std::isfinite(solved) ? std::fmax(1, std::fmin(limit, solved)) : limit;
        while (passes < limit && startsAboveThreshold(passes + 1)) {
            passes += 1;
        }
        while (passes > 1 && !startsAboveThreshold(passes)) {
            passes -= 1;
        }
        for (int k = 1; k <= kSlotCount; ++k) {
            if (fighting.slot(k).count - side.slot(k).count > 0) {
                side.slot(k).count += passes;
            }
        }
        capacity -= passes * missingSlots;
    }
}

} // namespace torvik
