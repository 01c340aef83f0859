/*
 * Carries battles from one wave to the next by copying state between the window's scenario and an
 * array of records. storeBattle saves the fought wave and writes the survivors into the following
 * record; next and previous move the wave number, work out which buttons are enabled and load that
 * wave's record into the window. snapshot and applyRecord are the two directions of the copy and
 * must cover the same fields, or stepping between waves would lose some of them.
 */
#include "calculator/waves.h"

#include "data/unit_catalogue.h"

#include <cmath>

namespace torvik {
namespace {

WaveSide sideOf(const ArmyInput& army) {
    WaveSide side;
    side.faction = army.faction;
    side.monsterLevel = army.monsterLevel;
    side.counts = army.counts;
    side.levels = army.levels;
    side.magic = army.magic;
    // Exact mode is stored as no level. applySide then leaves the window's attack level alone,
    // because the exact values themselves are not in the record.
    side.attackLevel = army.attackLevel == AttackLevel::Exact ? std::nullopt : std::optional(army.attackLevel);
    side.renegade = army.renegade;
    side.retreatThreshold = army.retreatThreshold;
    return side;
}

SlotArray<std::int32_t> survivorCounts(const SlotArray<double>& survivors) {
    SlotArray<std::int32_t> counts{};
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        // A partly lost unit fights on as a whole one: 12.01 survivors become 13, and exactly 12
        // stay 12.
        counts[k] = static_cast<std::int32_t>(std::ceil(survivors[k]));
    }
    return counts;
}

void applySide(const WaveSide& side, ArmyInput& army) {
    army.faction = side.faction;
    // Only a Ruins side brings its monster level along; for other factions the window keeps the
    // one it has.
    army.monsterLevel = side.faction == Faction::Ruins ? side.monsterLevel : army.monsterLevel;
    army.counts = side.counts;
    army.levels = side.levels;
    army.magic = side.magic;
    if (side.attackLevel) {
        army.attackLevel = *side.attackLevel;
    }
    army.renegade = side.renegade;
    army.retreatThreshold = side.retreatThreshold;
}

} // namespace

WaveRecord snapshot(const BattleScenario& window, const std::string& reportText) {
    WaveRecord record;
    record.reportText = reportText;
    record.terrain = window.terrain;
    record.sides = {sideOf(window.attacker), sideOf(window.defender)};
    record.pearlDefence = window.pearlDefence;
    record.specialisation = window.specialisation;
    record.buildings = window.buildings;
    return record;
}

void applyRecord(const WaveRecord& record, BattleScenario& window) {
    window.terrain = record.terrain;
    applySide(record.sides[0], window.attacker);
    applySide(record.sides[1], window.defender);
    window.pearlDefence = record.pearlDefence;
    window.specialisation = record.specialisation;
    window.buildings = record.buildings;
}

void WaveBook::storeBattle(const BattleScenario& window, const std::string& reportText,
                           const BattleResult& result) {
    const auto current = static_cast<std::size_t>(waveNumber_ - 1);
    records_[current] = snapshot(window, reportText);
    if (waveNumber_ < kWaveCount) {
        WaveRecord& next = records_[current + 1];
        const SlotArray<std::int32_t> attackers = survivorCounts(result.survivors[0]);
        const SlotArray<std::int32_t> defenders = survivorCounts(result.survivors[1]);
        // A wave not yet fought is overwritten whole: it takes the window's state with both armies
        // cut to their survivors and an empty report.
        if (!fought_[current + 1]) {
            next = snapshot(window, {});
            next.sides[0].counts = attackers;
            next.sides[1].counts = defenders;
        } else {
            // The next wave's own attacker stays; only the defender and the ground follow.
            next.reportText.clear();
            next.terrain = window.terrain;
            // The defender's magic, attack level, renegade flag and retreat threshold stay as the
            // later wave had them, as do that record's buildings and specialisation.
            const WaveSide defender = sideOf(window.defender);
            next.sides[1].faction = defender.faction;
            next.sides[1].monsterLevel = defender.monsterLevel;
            next.sides[1].counts = defenders;
            next.sides[1].levels = defender.levels;
        }
    }
    fought_[current] = true;
    if (waveNumber_ < kWaveCount) {
        nextEnabled_ = true;
    }
}

void WaveBook::next(BattleScenario& window, std::string& reportText) {
    if (waveNumber_ >= kWaveCount) {
        return;
    }
    ++waveNumber_;
    // Going further needs a battle in the wave just entered, since that battle prepares the one
    // after it. The last wave has no successor even when fought.
    nextEnabled_ = fought(waveNumber_) && waveNumber_ < kWaveCount;
    previousEnabled_ = true;
    load(window, reportText);
}

void WaveBook::previous(BattleScenario& window, std::string& reportText) {
    if (waveNumber_ <= 1) {
        return;
    }
    --waveNumber_;
    // No upper limit is tested here: after stepping back the wave is at most 9, so a next one
    // exists.
    nextEnabled_ = fought(waveNumber_);
    previousEnabled_ = waveNumber_ >= 2;
    load(window, reportText);
}

void WaveBook::reset() {
    waveNumber_ = 1;
    // With the flags cleared, the next stored battle treats wave 2 as new and replaces its old
    // record completely.
    fought_.fill(false);
    nextEnabled_ = false;
    previousEnabled_ = false;
}

WaveBook WaveBook::restored(const Position& position, const std::array<WaveRecord, kWaveCount>& records) {
    WaveBook book;
    // The position is taken over unchecked. Its wave number must lie within 1 to kWaveCount,
    // because record() uses it less one as an index.
    book.waveNumber_ = position.waveNumber;
    book.fought_ = position.fought;
    book.nextEnabled_ = position.nextEnabled;
    book.previousEnabled_ = position.previousEnabled;
    book.records_ = records;
    return book;
}

void WaveBook::load(BattleScenario& window, std::string& reportText) const {
    const WaveRecord& stored = record(waveNumber_);
    reportText = stored.reportText;
    applyRecord(stored, window);
}

} // namespace torvik
