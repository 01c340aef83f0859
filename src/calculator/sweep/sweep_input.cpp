/*
 * Translates between the key paths of the battle file and SweepInput values, and reads or writes
 * the scenario field that an input stands for. Parsing needs the scenario because the magic
 * entries that can be named depend on how many the side has; the other inputs have fixed index
 * ranges. An input obtained for one scenario therefore carries an index that holds for that
 * scenario, and sweepInputValue and setSweepInput use it without checking it again. A new kind of
 * input has to be added to the parser, the list, the path writer and each switch below alike.
 */
#include "calculator/sweep/sweep_input.h"

#include "text/text_lines.h"

#include <array>

namespace torvik {
namespace {

struct BuildingKey {
    std::string_view name;
    BuildingKind kind;
};

// The order is part of the contract: sweepInputKeyPath finds a name at position (enum value - 1),
// so the entries must follow the values of BuildingKind.
constexpr std::array<BuildingKey, 3> kBuildingKeys{{{"fortification", BuildingKind::Fortification},
                                                    {"tower", BuildingKind::Tower},
                                                    {"magicTower", BuildingKind::MagicTower}}};

std::string_view sideName(Side side) { return side == Side::Attacker ? "attacker" : "defender"; }

// Reads "[n]" at the front of `rest` with n below `size`, leaving what follows.
std::optional<int> takeIndex(std::string_view& rest, int size) {
    // The shortest index is three characters, as in "[0]".
    if (rest.size() < 3 || rest.front() != '[') {
        return std::nullopt;
    }
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    // A leading zero is refused, so an index has a single spelling: "[3]" passes and "[03]" does
    // not. The limit of three digits keeps the number small before it is compared with `size`.
    const std::string_view digits = rest.substr(1, close - 1);
    if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits.front() == '0')) {
        return std::nullopt;
    }
    const auto number = parseInteger(std::string(digits), LeadingBlanks::Rejected);
    if (!number || *number < 0 || *number >= size) {
        return std::nullopt;
    }
    // `rest` moves on only after success; a failed call leaves it as it was.
    rest.remove_prefix(close + 1);
    return static_cast<int>(*number);
}

// The ranges are written out by hand here and in the messages below, so they must be changed
// together with kSlotCount and kBuildingLevelCount.
const std::string kKnownInputs =
    "attacker. или defender. с counts[0..7], retreat, magic[N].amount; "
    "buildings. с fortification[0..6], tower[0..6], magicTower[0..6]; specialisation";

std::string notAnInput(std::string_view keyPath) {
    return std::string(keyPath) + ": не входное значение карты; можно: " + kKnownInputs;
}

// `rest` is the path after the side's name, dot included, while `keyPath` stays whole for the
// messages. For "attacker.counts[3]", `rest` is ".counts[3]"; dropping 7 characters leaves "[3]",
// and takeIndex returns 3 and leaves nothing. Anything still left over makes the path invalid.
std::variant<SweepInput, std::string> parseSideInput(std::string_view keyPath, std::string_view rest,
                                                     Side side, const BattleScenario& scenario) {
    SweepInput input;
    input.side = side;
    if (rest == ".retreat") {
        input.kind = SweepInputKind::Retreat;
        return input;
    }
    if (rest.starts_with(".counts")) {
        rest.remove_prefix(7);
        const std::optional<int> slot = takeIndex(rest, kSlotCount);
        if (!slot || !rest.empty()) {
            return std::string(keyPath) + ": номер слота в скобках должен быть от 0 до 7";
        }
        input.kind = SweepInputKind::Count;
        input.index = *slot;
        return input;
    }
    if (rest.starts_with(".magic")) {
        rest.remove_prefix(6);
        // With no entries takeIndex refuses every index, since none is below 0, and the message
        // then says that the side has no magic instead of offering the range "0 to -1".
        const int entries = scenario.army(side).magic.count;
        const std::optional<int> entry = takeIndex(rest, entries);
        if (!entry || rest != ".amount") {
            return std::string(keyPath) + ": " +
                   (entries == 0 ? std::string("у этой стороны нет записей магии")
                                 : "ожидалось magic[N].amount, N от 0 до " + std::to_string(entries - 1));
        }
        input.kind = SweepInputKind::MagicAmount;
        input.index = *entry;
        return input;
    }
    return notAnInput(keyPath);
}

} // namespace

std::variant<SweepInput, std::string> parseSweepInput(std::string_view keyPath,
                                                      const BattleScenario& scenario) {
    for (Side side : {Side::Attacker, Side::Defender}) {
        const std::string_view name = sideName(side);
        // Only the name is matched here; a path such as "attackers" reaches parseSideInput with
        // "s" left over and is refused there.
        if (keyPath.starts_with(name)) {
            return parseSideInput(keyPath, keyPath.substr(name.size()), side, scenario);
        }
    }
    if (keyPath == "specialisation") {
        // Fields that do not matter for a kind keep their defaults. Equality compares every field,
        // so this is what lets two inputs read from the same path compare equal.
        return SweepInput{.kind = SweepInputKind::Specialisation};
    }
    constexpr std::string_view kBuildings = "buildings.";
    if (keyPath.starts_with(kBuildings)) {
        for (const BuildingKey& key : kBuildingKeys) {
            std::string_view rest = keyPath.substr(kBuildings.size());
            // The name must end the text or be followed by a bracket. "tower" alone goes on to the
            // message about the level, while "towers[1]" matches no building and gets the general
            // one.
            if (!rest.starts_with(key.name) || (rest.size() > key.name.size() && rest[key.name.size()] != '[')) {
                continue;
            }
            rest.remove_prefix(key.name.size());
            const std::optional<int> level = takeIndex(rest, kBuildingLevelCount);
            if (!level || !rest.empty()) {
                return std::string(keyPath) + ": уровень здания в скобках должен быть от 0 до 6";
            }
            return SweepInput{.kind = SweepInputKind::Building, .index = *level, .building = key.kind};
        }
    }
    return notAnInput(keyPath);
}

std::vector<SweepInput> sweepInputsOf(const BattleScenario& scenario) {
    std::vector<SweepInput> inputs;
    for (Side side : {Side::Attacker, Side::Defender}) {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            inputs.push_back({.kind = SweepInputKind::Count, .side = side, .index = slot});
        }
        inputs.push_back({.kind = SweepInputKind::Retreat, .side = side});
        for (int entry = 0; entry < scenario.army(side).magic.count; ++entry) {
            inputs.push_back({.kind = SweepInputKind::MagicAmount, .side = side, .index = entry});
        }
    }
    for (const BuildingKey& key : kBuildingKeys) {
        for (int level = 0; level < kBuildingLevelCount; ++level) {
            inputs.push_back({.kind = SweepInputKind::Building, .index = level, .building = key.kind});
        }
    }
    inputs.push_back({.kind = SweepInputKind::Specialisation});
    return inputs;
}

// The inverse of parseSweepInput: the index is written 0-based, just as it is read.
std::string sweepInputKeyPath(const SweepInput& input) {
    const std::string index = "[" + std::to_string(input.index) + "]";
    const std::string side(sideName(input.side));
    switch (input.kind) {
    case SweepInputKind::Count:
        return side + ".counts" + index;
    case SweepInputKind::Retreat:
        return side + ".retreat";
    case SweepInputKind::Building:
        // The enum values of the buildings start at 1 and the table at 0, hence the - 1.
        return "buildings." + std::string(kBuildingKeys[static_cast<std::size_t>(input.building) - 1].name) + index;
    case SweepInputKind::Specialisation:
        return "specialisation";
    case SweepInputKind::MagicAmount:
        return side + ".magic" + index + ".amount";
    }
    return {};
}

// Any kind added later counts as changing the preparation unless it is excluded here, which costs
// time but keeps the cells right.
bool changesPreparation(const SweepInput& input) {
    return input.kind != SweepInputKind::Count && input.kind != SweepInputKind::Retreat;
}

std::int64_t lowestSweepValue(const SweepInput& input) {
    return input.kind == SweepInputKind::Retreat ? kMinRetreat : 0;
}

std::int64_t highestSweepValue(const SweepInput& input) {
    switch (input.kind) {
    case SweepInputKind::Count:
        return kMaxCount;
    case SweepInputKind::Retreat:
        return kMaxRetreat;
    case SweepInputKind::Building:
        // Towers of both kinds and all levels get the shared limit as the bound of one level;
        // whether the sum fits is left to the corner check of the axes.
        return input.building == BuildingKind::Fortification ? kMaxBuildings : kMaxTowersTogether;
    case SweepInputKind::Specialisation:
        return kMaxSpecialisation;
    case SweepInputKind::MagicAmount:
        return kMaxMagicAmount;
    }
    return 0;
}

std::int64_t sweepInputValue(const BattleScenario& scenario, const SweepInput& input) {
    // The army is looked up for every kind, but buildings and the specialisation do not use it;
    // their side is just the default.
    const ArmyInput& army = scenario.army(input.side);
    const auto at = static_cast<std::size_t>(input.index);
    switch (input.kind) {
    case SweepInputKind::Count:
        return army.counts[at];
    case SweepInputKind::Retreat:
        return army.retreatThreshold;
    case SweepInputKind::Building:
        // Inputs count levels from 0 and the buildings from 1: "buildings.tower[6]" is level 7.
        return scenario.buildings.count(input.building, input.index + 1);
    case SweepInputKind::Specialisation:
        return scenario.specialisation;
    case SweepInputKind::MagicAmount:
        return army.magic.entries[at].amount;
    }
    return 0;
}

// The casts narrow `value` without a check, so a number outside the bounds of lowestSweepValue and
// highestSweepValue could be stored changed. Only the one field is written, and the rest of the
// scenario stays as it was.
void setSweepInput(BattleScenario& scenario, const SweepInput& input, std::int64_t value) {
    ArmyInput& army = scenario.army(input.side);
    const auto at = static_cast<std::size_t>(input.index);
    switch (input.kind) {
    case SweepInputKind::Count:
        army.counts[at] = static_cast<std::int32_t>(value);
        break;
    case SweepInputKind::Retreat:
        army.retreatThreshold = static_cast<int>(value);
        break;
    case SweepInputKind::Building:
        scenario.buildings.set(input.building, input.index + 1, static_cast<int>(value));
        break;
    case SweepInputKind::Specialisation:
        scenario.specialisation = static_cast<int>(value);
        break;
    case SweepInputKind::MagicAmount:
        army.magic.entries[at].amount = static_cast<std::int32_t>(value);
        break;
    }
}

} // namespace torvik
