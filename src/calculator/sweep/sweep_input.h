#pragma once
// What a map of outcomes can vary: one value of the scenario named by its battle-file key path
// ("attacker.counts[3]", "defender.retreat", "buildings.tower[6]", "specialisation",
// "attacker.magic[0].amount"), and the range of values it takes.

#include "engine/battle_scenario.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace torvik {

enum class SweepInputKind : std::uint8_t { Count, Retreat, Building, Specialisation, MagicAmount };

struct SweepInput {
    SweepInputKind kind = SweepInputKind::Count;
    Side side = Side::Attacker;   // Count, Retreat, MagicAmount
    int index = 0;                // 0-based: the slot, the building level or the magic entry
    BuildingKind building = BuildingKind::Fortification; // Building

    friend bool operator==(const SweepInput&, const SweepInput&) = default;
};

// The input `keyPath` names in `scenario`, or a Russian message saying why it names none (a
// magic entry the side does not have is no input).
std::variant<SweepInput, std::string> parseSweepInput(std::string_view keyPath,
                                                      const BattleScenario& scenario);

// Every input a map of `scenario` can vary, in the order a list offers them: each side's
// counts, retreat and magic amounts, then the buildings and the specialisation.
std::vector<SweepInput> sweepInputsOf(const BattleScenario& scenario);

// The battle-file key path of `input`, as parseSweepInput reads it.
std::string sweepInputKeyPath(const SweepInput& input);

// False for the inputs a prepared battle takes as they are (counts, retreat thresholds); true
// for those the battle must be prepared again for.
bool changesPreparation(const SweepInput& input);

// The smallest and largest value the battle file takes for `input` on its own; other values
// of the scenario may narrow it further (towers together, a monster army's retreat).
std::int64_t lowestSweepValue(const SweepInput& input);
std::int64_t highestSweepValue(const SweepInput& input);

std::int64_t sweepInputValue(const BattleScenario& scenario, const SweepInput& input);

// Writes `value` into `scenario`; the caller keeps it between the lowest and highest value.
void setSweepInput(BattleScenario& scenario, const SweepInput& input, std::int64_t value);

} // namespace torvik
