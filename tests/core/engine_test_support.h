#pragma once
// Builders for engine records, so that each test names only the figures it is about, and
// readers for the parts of a battle report the tests look at.

#include "engine/battle_records.h"
#include "text/report.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace torvik::test {

// One slot's figures. Health defaults to 1 because the engine divides by every slot's health,
// empty slots included.
struct SlotSetup {
    int slot = 1;
    double count = 0;
    double attack = 0;
    double health = 1;
    double defence = 0;
    double ability = 0;
    double garrisonAttack = 0;
};

// A side with health 1 in every slot and the given slots filled in.
inline SideRecord makeSide(std::initializer_list<SlotSetup> slots) {
    SideRecord side;
    for (SlotFigures& slot : side.slots) {
        slot.health = 1;
    }
    for (const SlotSetup& setup : slots) {
        side.slot(setup.slot) = {setup.count,  setup.attack,  setup.defence,
                                setup.health, setup.ability, setup.garrisonAttack};
    }
    return side;
}

// A side with health 1 everywhere and the given counts.
inline SideRecord sideWithCounts(const SlotArray<double>& counts) {
    SideRecord side = makeSide({});
    for (int k = 1; k <= kSlotCount; ++k) {
        side.slot(k).count = counts[static_cast<std::size_t>(k - 1)];
    }
    return side;
}

inline SlotArray<double> countsOf(const SideRecord& side) {
    SlotArray<double> counts{};
    for (int k = 1; k <= kSlotCount; ++k) {
        counts[static_cast<std::size_t>(k - 1)] = side.slot(k).count;
    }
    return counts;
}

// Names a parameterised case after its `name` field.
struct NameOfCase {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& tested) const {
        return tested.param.name;
    }
};

// Thresholds 100 on both sides, every unit at level 1, nothing else.
inline BattleContext makeContext() {
    BattleContext context;
    context.retreatThreshold = {100, 100};
    for (auto& levels : context.unitLevel) {
        levels.fill(1);
    }
    return context;
}

inline BattleInput makeInput(const SideRecord& attacker, const SideRecord& defender) {
    BattleInput input;
    input.attacker = attacker;
    input.defender = defender;
    return input;
}

inline void setTerror(EffectTotals& totals, int slot, double percent) {
    totals[static_cast<std::size_t>(slot - 1)][kindIndex(EffectKind::Terror)] = percent;
}

inline std::string roundHeader(int round) {
    return "-- Раунд " + std::to_string(round) + " " + std::string(54, '-');
}

inline const std::string& resurrectionHeader() {
    static const std::string header = "-- Раунд Воскрешение ------------------------------------";
    return header;
}

// Index of the first line equal to `line`, or -1.
inline int lineIndex(const Report& report, std::string_view line) {
    const std::vector<std::string>& lines = report.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == line) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

inline bool hasLine(const Report& report, std::string_view line) {
    return lineIndex(report, line) >= 0;
}

inline const std::string& lineAt(const Report& report, int index) {
    return report.lines()[static_cast<std::size_t>(index)];
}

inline std::string blockHeader(int round) {
    if (round == 0) {
        return std::string(70, '-');
    }
    return round == kResurrectionRound ? resurrectionHeader() : roundHeader(round);
}

struct SideLines {
    std::string attacker;
    std::string defender;
};

// The two side lines of round block `round` (0..21); placeholders when the block is missing.
inline SideLines blockSideLines(const Report& report, int round) {
    const int header = lineIndex(report, blockHeader(round));
    const int first = header + (round == 0 ? 2 : 1); // round 0 has an empty line first
    if (header < 0 || first + 2 >= static_cast<int>(report.lines().size())) {
        return {"<no block>", "<no block>"};
    }
    return {lineAt(report, first), lineAt(report, first + 2)};
}

// The outcome lines: the non-empty lines just above the resurrection block.
inline std::vector<std::string> outcomeLines(const Report& report) {
    const int header = lineIndex(report, resurrectionHeader());
    std::vector<std::string> lines;
    if (header < 2) {
        return {"<no resurrection block>"};
    }
    int first = header - 1; // the empty line that opens the resurrection block
    while (first > 0 && !lineAt(report, first - 1).empty()) {
        --first;
    }
    for (int i = first; i < header - 1; ++i) {
        lines.push_back(lineAt(report, i));
    }
    return lines;
}

} // namespace torvik::test
