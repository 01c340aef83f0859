#include "engine/losses.h"

#include "text/number_format.h"

#include <cmath>

namespace torvik {
namespace {

constexpr int kMercenary = 6; // index of slot 7

} // namespace

DistributedLosses distributeLosses(int losses, const SlotArray<double>& counts) {
    DistributedLosses result;
    if (losses <= 0) {
        return result;
    }
    SlotArray<double> remaining = counts;
    SlotArray<double> share{};
    int left = losses;
    for (;;) {
        double sum = 0;
        for (int k = 0; k < kSlotCount; ++k) {
            if (k != kMercenary) {
                sum += remaining[static_cast<std::size_t>(k)];
            }
        }
        if (sum == 0) {
            break;
        }
        int best = -1;
        double bestFraction = 1.0;
        int smallest = -1;
        for (int k = kSlotCount - 1; k >= 0; --k) {
            if (k != kMercenary && remaining[static_cast<std::size_t>(k)] != 0) {
                smallest = k;
                break;
            }
        }
        for (int k = 0; k < kSlotCount; ++k) {
            const auto slot = static_cast<std::size_t>(k);
            // A settled or empty slot has no share and cannot be the smallest.
            if (k == kMercenary || remaining[slot] == 0) {
                continue;
            }
            share[slot] = left * remaining[slot] / sum;
            const double fraction = std::fabs(share[slot] - roundHalfEven(share[slot]));
            if (share[slot] != 0 && fraction < bestFraction) {
                best = k;
                bestFraction = fraction;
            }
            if (remaining[slot] < remaining[static_cast<std::size_t>(smallest)]) {
                smallest = k;
            }
        }
        int chosen = 0;
        int chosenLosses = 0;
        if (bestFraction < 0.3) {
            chosen = best;
            chosenLosses = static_cast<int>(roundHalfEven(share[static_cast<std::size_t>(best)]));
        } else {
            chosen = smallest;
            chosenLosses = static_cast<int>(std::trunc(share[static_cast<std::size_t>(smallest)])) + 1;
        }
        result.perSlot[static_cast<std::size_t>(chosen)] = chosenLosses;
        remaining[static_cast<std::size_t>(chosen)] = 0;
        left -= chosenLosses;
        if (left == 0) {
            break;
        }
    }
    result.assigned = losses - left;
    return result;
}

int applyDistributedLosses(SlotArray<double>& counts, int losses) {
    const DistributedLosses distributed = distributeLosses(losses, counts);
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        counts[k] -= distributed.perSlot[k];
        if (counts[k] < 0) {
            counts[k] = 0;
        }
    }
    return distributed.assigned;
}

} // namespace torvik
