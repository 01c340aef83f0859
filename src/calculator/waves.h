#pragma once
// Attack waves: up to ten battles against one defender. After each battle the window's state
// is kept as the current wave's record and the next wave is prepared from the survivors, so
// stepping forward shows the defender as the last battle left it.
//
// A record keeps both armies (faction, monster level, counts, levels, magic list, attack level,
// renegade flag, retreat threshold), the terrain, the buildings, the specialisation, the pearl
// defence and the report. Siege means, upkeep levels and exact attack values belong to the
// window, not to a wave.

#include "engine/battle_records.h"
#include "engine/battle_scenario.h"

#include <array>
#include <optional>
#include <string>

namespace torvik {

inline constexpr int kWaveCount = 10;

struct WaveSide {
    Faction faction = Faction::Knight;
    int monsterLevel = kStartMonsterLevel;
    SlotArray<std::int32_t> counts{};
    SlotArray<std::uint8_t> levels{1, 1, 1, 1, 1, 1, 1, 1};
    MagicList magic;
    // None while exact attack values were in use: no level button was chosen then.
    std::optional<AttackLevel> attackLevel = AttackLevel::Avg;
    bool renegade = false;
    int retreatThreshold = 100;

    friend bool operator==(const WaveSide&, const WaveSide&) = default;
};

struct WaveRecord {
    std::string reportText;
    int terrain = 0;
    std::array<WaveSide, 2> sides{}; // attacker, defender
    bool pearlDefence = false;
    int specialisation = 0;
    BuildingCounts buildings;

    friend bool operator==(const WaveRecord&, const WaveRecord&) = default;
};

class WaveBook {
public:
    int waveNumber() const { return waveNumber_; }
    bool fought(int wave) const { return fought_[static_cast<std::size_t>(wave - 1)]; }
    const WaveRecord& record(int wave) const { return records_[static_cast<std::size_t>(wave - 1)]; }
    bool nextEnabled() const { return nextEnabled_; }
    bool previousEnabled() const { return previousEnabled_; }

    // After a battle: the current wave keeps the window and its report; the next wave is
    // prepared from the survivors (only its defender and terrain when it was fought before).
    void storeBattle(const BattleScenario& window, const std::string& reportText, const BattleResult& result);

    // ">" and "<": move to the wave and give the window its record.
    void next(BattleScenario& window, std::string& reportText);
    void previous(BattleScenario& window, std::string& reportText);
    // "1": numbering starts again at wave 1; the window and the records stay as they are.
    void reset();

    // Where the book stands apart from its records: with the records, the whole book. Kept
    // apart so that many versions of the book can share the records they have in common.
    struct Position {
        int waveNumber = 1;
        std::array<bool, kWaveCount> fought{};
        bool nextEnabled = false;
        bool previousEnabled = false;

        friend bool operator==(const Position&, const Position&) = default;
    };
    Position position() const { return {waveNumber_, fought_, nextEnabled_, previousEnabled_}; }
    static WaveBook restored(const Position& position, const std::array<WaveRecord, kWaveCount>& records);

private:
    void load(BattleScenario& window, std::string& reportText) const;

    int waveNumber_ = 1;
    std::array<bool, kWaveCount> fought_{};
    std::array<WaveRecord, kWaveCount> records_{};
    bool nextEnabled_ = false;
    bool previousEnabled_ = false;
};

// The record of the window as it stands.
WaveRecord snapshot(const BattleScenario& window, const std::string& reportText);

// Gives the window the record's state; what a wave does not hold stays.
void applyRecord(const WaveRecord& record, BattleScenario& window);

} // namespace torvik
