/*
 * Splits a whole number of losses over an army's slots in proportion to their counts and takes
 * them off. The split settles one slot at a time and works out the shares again from the losses
 * and slots still left, so rounding in one slot is made up by the others. The per-slot result is
 * then subtracted from the counts with a floor of zero.
 */
#include "engine/losses.h"

#include "text/number_format.h"

#include <cmath>

namespace torvik {
namespace {

constexpr std::size_t kMercenary = 6; // index of slot 7

} // namespace

DistributedLosses distributeLosses(int losses, const SlotArray<double>& counts) {
    DistributedLosses result;
    if (losses <= 0) {
        return result;
    }
    // The slots still to settle, in slot order. Empty and settled slots add nothing to the sum,
    // have no share and cannot be the smallest, so they are left out of every pass.
    std::array<std::size_t, kSlotCount> open{};
    std::size_t openCount = 0;
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        if (k != kMercenary && counts[k] != 0) {
            open[openCount++] = k;
        }
    }
    SlotArray<double> share{};
    int left = losses;
    while (openCount > 0) {
        double sum = 0;
        for (std::size_t i = 0; i < openCount; ++i) {
            sum += counts[open[i]];
        }
        if (sum == 0) {
            break;
        }
        std::size_t best = 0;
        double bestFraction = 1.0;
        std::size_t smallest = open[openCount - 1];
        for (std::size_t i = 0; i < openCount; ++i) {
            const std::size_t slot = open[i];
            share[slot] = left * counts[slot] / sum;
            const double fraction = std::fabs(share[slot] - roundHalfEven(share[slot]));
            if (share[slot] != 0 && fraction < bestFraction) {
                best = slot;
                bestFraction = fraction;
            }
            if (counts[slot] < counts[smallest]) {
                smallest = slot;
            }
        }
        std::size_t chosen = 0;
        int chosenLosses = 0;
        if (bestFraction < 0.3) {
            chosen = best;
            // A share such as 0.2 rounds to 0 here, which settles the slot without a loss.
            chosenLosses = static_cast<int>(roundHalfEven(share[best]));
        } else {
            chosen = smallest;
            // Losses of 5 over two slots of 10 give shares of 2.5 each; neither is within 0.3 of a
            // whole number, so the second slot takes 3 and the first is left with 2.
            chosenLosses = static_cast<int>(std::trunc(share[smallest])) + 1;
        }
        result.perSlot[chosen] = chosenLosses;
        std::size_t i = 0;
        while (open[i] != chosen) {
            ++i;
        }
        for (--openCount; i < openCount; ++i) {
            open[i] = open[i + 1];
        }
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
        // What is cut off here is not passed on to other slots, though the returned total still
        // includes it.
        if (counts[k] < 0) {
            counts[k] = 0;
        }
    }
    return distributed.assigned;
}

} // namespace torvik
