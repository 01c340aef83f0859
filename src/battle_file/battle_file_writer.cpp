// Writing a battle file: every key of the format, so that the file alone describes the battle.

#include "battle_file/battle_file.h"
#include "battle_file/json_document.h"
#include "text/file_io.h"

#include <cmath>

namespace torvik {

namespace {

using battle_file::Json;

// Casting each element to a 64-bit integer makes enums, bools and narrow integer types all come
// out as JSON whole numbers: a bool true is written as 1. All N elements are kept, zeros included,
// which is the fixed length FieldReader::readWholeArray asks for.
template <typename T, std::size_t N> Json wholeArray(const std::array<T, N>& values) {
    Json array = Json::array();
    for (const T& value : values) {
        array.push_back(static_cast<std::int64_t>(value));
    }
    return array;
}

// Whole values are written without a fraction ("12250", not "12250.0").
Json exactValues(const std::array<double, kExactAttackCount>& values) {
    Json array = Json::array();
    for (double value : values) {
        // The finite and kMaxCount tests come before the cast because converting a double that
        // does not fit 64 bits is undefined. 12250.0 equals its truncation and becomes an integer;
        // 0.5 does not and stays a double.
        if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) <= kMaxCount) {
            array.push_back(static_cast<std::int64_t>(value));
        } else {
            array.push_back(value);
        }
    }
    return array;
}

// Takes only the first `count` entries, in their order; a count of 0 gives an empty array.
Json magicJson(const MagicList& magic) {
    Json list = Json::array();
    for (int i = 0; i < magic.count; ++i) {
        const MagicEntry& entry = magic[i];
        list.push_back(Json{{"terrain", entry.terrain},
                            {"target", entry.target},
                            {"unitClass", entry.unitClass},
                            {"stat", entry.stat},
                            {"negative", entry.negative},
                            {"amount", entry.amount},
                            {"absolute", entry.absolute}});
    }
    return list;
}

// The weapon is stored as the number behind its enumerator, as are faction and attackLevel in
// sideJson, so renumbering those enums would change the meaning of files already saved.
Json siegeJson(const SiegeInput& siege) {
    return Json{{"weapon", static_cast<int>(siege.weapon)},
                {"weaponLevel", siege.weaponLevel},
                {"fortificationLoss", siege.fortificationLoss},
                {"magicTowerChange", siege.magicTowerChange},
                {"towerChange", siege.towerChange},
                {"trojanHorse", siege.trojanHorse},
                {"perRound", siege.perRound}};
}

// A monster army gets its monster level and no renegade flag; any other army the reverse,
// as the window shows only one of the two.
Json sideJson(const ArmyInput& army) {
    Json side = Json::object();
    side["faction"] = static_cast<int>(army.faction);
    if (army.faction == Faction::Ruins) {
        side["monsterLevel"] = army.monsterLevel;
    } else {
        side["renegade"] = army.renegade;
    }
    side["counts"] = wholeArray(army.counts);
    side["levels"] = wholeArray(army.levels);
    side["attackLevel"] = static_cast<int>(army.attackLevel);
    side["exactAttack"] = exactValues(army.exactAttack);
    side["retreat"] = army.retreatThreshold;
    side["upkeepLevel"] = army.upkeepLevel;
    side["magic"] = magicJson(army.magic);
    side["siege"] = siegeJson(army.siege);
    return side;
}

Json buildingsJson(const BuildingCounts& buildings) {
    // Kinds are numbered from 1 but the rows of `counts` from 0, so kind 1 reads row 0. A kind
    // numbered 0 must not be passed: the unsigned subtraction would wrap to a huge index.
    const auto kind = [&](BuildingKind buildingKind) {
        return wholeArray(buildings.counts[static_cast<std::size_t>(buildingKind) - 1]);
    };
    return Json{{"fortification", kind(BuildingKind::Fortification)},
                {"tower", kind(BuildingKind::Tower)},
                {"magicTower", kind(BuildingKind::MagicTower)}};
}

// Splits the limit pairs into two parallel arrays that must stay in step: pairs (1, 5) and (2, 6)
// become lo [1, 2] and hi [5, 6].
Json settingsJson(const EffectSettings& settings) {
    Json lo = Json::array();
    Json hi = Json::array();
    for (const EffectLimits& limits : settings.limits) {
        lo.push_back(limits.lo);
        hi.push_back(limits.hi);
    }
    return Json{{"rules", wholeArray(settings.rules)}, {"lo", lo}, {"hi", hi}};
}

// Serves the current battle and each past one alike, so a key added here appears in both places.
Json scenarioJson(const BattleScenario& scenario) {
    Json document = Json::object();
    document["terrain"] = scenario.terrain;
    document["attacker"] = sideJson(scenario.attacker);
    document["defender"] = sideJson(scenario.defender);
    document["buildings"] = buildingsJson(scenario.buildings);
    document["specialisation"] = scenario.specialisation;
    document["pearlDefence"] = scenario.pearlDefence;
    document["settings"] = settingsJson(scenario.settings);
    return document;
}

} // namespace

std::string writeBattleFile(const BattleScenario& scenario, const std::vector<FoughtBattle>& history) {
    Json document = scenarioJson(scenario);
    // Without past battles the key is left out rather than written as an empty array.
    if (!history.empty()) {
        Json entries = Json::array();
        for (const FoughtBattle& fought : history) {
            entries.push_back(
                Json{{"time", fought.time}, {"wave", fought.wave}, {"battle", scenarioJson(fought.scenario)}});
        }
        document["history"] = std::move(entries);
    }
    return battle_file::formatJsonDocument(document);
}

// Returns an empty string on success, otherwise the message to show. The whole text is built in
// memory before the write starts, so an exception while building it leaves the file at `path`
// untouched.
std::string saveBattleFile(const std::filesystem::path& path, const BattleScenario& scenario,
                           const std::vector<FoughtBattle>& history) {
    const FileWrite written = writeFileAtomically(path, writeBattleFile(scenario, history));
    return written ? std::string() : unsavedFileMessage("файл боя", path, written.problem);
}

} // namespace torvik
