/*
 * Builds, compares and unpacks the snapshots that undo works with. takeSnapshot reuses the
 * previous snapshot's wave records and report text where their values are equal, which lets the
 * comparisons settle most unchanged parts by pointer alone. The shared values are const, so no
 * snapshot can change another through them.
 */
#include "calculator/calculator_snapshot.h"

namespace torvik {
namespace {

// Two null pointers count as the same and a null differs from any value, even an empty one. Equal
// pointers skip the comparison of contents.
template <typename T>
bool sameValue(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b) {
    if (a == b) {
        return true;
    }
    return a != nullptr && b != nullptr && *a == *b;
}

} // namespace

WaveBook CalculatorSnapshot::waveBook() const {
    std::array<WaveRecord, kWaveCount> records{};
    for (std::size_t i = 0; i < records.size(); ++i) {
        // A wave without a record gets a default WaveRecord, so a snapshot that was never filled
        // can still be unpacked.
        if (waveRecords[i] != nullptr) {
            records[i] = *waveRecords[i];
        }
    }
    return WaveBook::restored(wavePosition, records);
}

bool sameModel(const CalculatorSnapshot& a, const CalculatorSnapshot& b) {
    if (!(a.scenario == b.scenario) || a.lastAttackLevel != b.lastAttackLevel ||
        !(a.wavePosition == b.wavePosition)) {
        return false;
    }
    for (std::size_t i = 0; i < a.waveRecords.size(); ++i) {
        if (!sameValue(a.waveRecords[i], b.waveRecords[i])) {
            return false;
        }
    }
    return true;
}

bool sameState(const CalculatorSnapshot& a, const CalculatorSnapshot& b) {
    return sameModel(a, b) && sameValue(a.reportText, b.reportText) &&
           a.heroPictures == b.heroPictures && sameValue(a.frontEndState, b.frontEndState);
}

CalculatorSnapshot takeSnapshot(const BattleScenario& scenario, AttackLevel lastAttackLevel,
                                const WaveBook& waves, const std::string& reportText,
                                const std::array<std::string, 2>& heroPictures,
                                const CalculatorSnapshot* previous) {
    CalculatorSnapshot taken;
    taken.scenario = scenario;
    taken.lastAttackLevel = lastAttackLevel;
    taken.wavePosition = waves.position();
    for (int wave = 1; wave <= kWaveCount; ++wave) {
        const auto i = static_cast<std::size_t>(wave - 1);
        // Points at the previous snapshot's shared pointer, so both a missing snapshot and a
        // missing record have to be ruled out before the contents are compared. Waves count from 1
        // and the array from 0: wave 1 is element 0.
        const std::shared_ptr<const WaveRecord>* kept =
            previous != nullptr ? &previous->waveRecords[i] : nullptr;
        taken.waveRecords[i] = kept != nullptr && *kept != nullptr && **kept == waves.record(wave)
                                   ? *kept
                                   : std::make_shared<const WaveRecord>(waves.record(wave));
    }
    // An empty report is still stored as a string, not as null. frontEndState is not carried over
    // from the previous snapshot and stays null in the one returned.
    taken.reportText = previous != nullptr && previous->reportText != nullptr &&
                               *previous->reportText == reportText
                           ? previous->reportText
                           : std::make_shared<const std::string>(reportText);
    taken.heroPictures = heroPictures;
    return taken;
}

} // namespace torvik
