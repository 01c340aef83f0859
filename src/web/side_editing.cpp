/*
 * Cuts one side out of a battle text, reads it into a model and lets a caller change that model
 * before it is written out again. changeSide calls readSide, which calls sideOnlyBattle, and the
 * first error text ends the chain; an empty text means success at each stage. storeSiegeFields
 * works on an army that is already read and answers in the same way, so it can serve as the change
 * handed to changeSide.
 */
#include "web/side_editing.h"

#include "army/army_input.h"
#include "battle_file/battle_file.h"
#include "battle_file/json_document.h"
#include "text/file_io.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace torvik::web {
namespace {

using Json = nlohmann::ordered_json;

// A battle file holding only `side` of `battleFile`.
std::optional<std::string> sideOnlyBattle(const std::string& battleFile, Side side,
                                          std::string& error) {
    // The battle files' own parser: the library's takes quadratic time on hostile texts.
    Json document;
    battle_file::JsonProblem problem;
    if (!battle_file::parseJsonDocument(battleFile, document, problem) || !document.is_object()) {
        // The reader says what is wrong with the text.
        const BattleFileResult parsed = parseBattleFile(battleFile, builtInEffectSettings());
        // If the reader accepts the text, it has no error to word, so the message about a single
        // JSON object is used instead.
        error = parsed.scenario ? std::string("бой записывается одним объектом JSON")
                                : battleFileProblem(parsed.error);
        return std::nullopt;
    }
    const std::string key(sideKey(side));
    Json only = Json::object();
    // A side absent from the battle becomes an empty object, so the reader still finds the key.
    // Moving the value is fine because document is not used again.
    only[key] = document.contains(key) ? std::move(document[key]) : Json::object();
    return only.dump();
}

std::optional<std::int32_t> fieldValue(const std::string& text, std::int32_t maximum) {
    // Empty text is answered before parseDigits sees it, so 0 comes back as a value and an empty
    // optional is left to mean a refusal.
    return text.empty() ? std::optional<std::int32_t>(0) : parseDigits(text, maximum);
}

} // namespace

std::string_view sideKey(Side side) {
    return side == Side::Attacker ? "attacker" : "defender";
}

std::string readSide(const std::string& battleFile, Side side, ArmyInput& army) {
    std::string error;
    const std::optional<std::string> only = sideOnlyBattle(battleFile, side, error);
    if (!only) {
        return error;
    }
    const BattleFileResult parsed = parseBattleFile(*only, builtInEffectSettings());
    if (!parsed.scenario) {
        return battleFileProblem(parsed.error);
    }
    // The army is assigned only after a successful read, so on an error the caller's model stays
    // as it was.
    army = parsed.scenario->army(side);
    return {};
}

SideResult changeSide(const std::string& battleFile, Side side,
                      const std::function<std::string(ArmyInput&)>& change) {
    // Only the chosen side is filled from the battle; the rest of this scenario keeps its defaults
    // and is dropped when the side's object is picked out below.
    BattleScenario scenario;
    std::string error = readSide(battleFile, side, scenario.army(side));
    if (error.empty()) {
        error = change(scenario.army(side));
    }
    if (!error.empty()) {
        return {error, {}};
    }
    const Json written = Json::parse(writeBattleFile(scenario));
    return {{}, written[std::string(sideKey(side))].dump()};
}

std::string storeSiegeFields(ArmyInput& army, Side side, const SiegeFields& fields) {
    struct Edit {
        const std::string& text;
        std::int32_t maximum;
        std::int32_t SiegeInput::*value;
        const char* name;
    };
    // Each row ties an edit's text to its limit, the member it fills and the name used in a
    // refusal. Rows are checked in this order, so with two bad edits the message names the earlier
    // one.
    const Edit edits[] = {
        {fields.fortificationLoss, kMaxSiegePercent, &SiegeInput::fortificationLoss,
         "потери на укреплениях"},
        {fields.magicTowerChange, kMaxSiegePercent, &SiegeInput::magicTowerChange, "маг. башен"},
        {fields.towerChange, kMaxSiegePercent, &SiegeInput::towerChange, "обычных башен"},
        {fields.perRound, kMaxPerRound, &SiegeInput::perRound, "в каждом раунде"},
    };
    // Edits go into a copy that replaces army.siege only at the end, so a refusal halfway leaves
    // the army untouched.
    SiegeInput siege = army.siege;
    for (const Edit& edit : edits) {
        const std::optional<std::int32_t> value = fieldValue(edit.text, edit.maximum);
        if (!value) {
            return std::string("\"") + edit.name + "\": нужно целое число от 0 до " +
                   std::to_string(edit.maximum) + ".";
        }
        siege.*edit.value = *value;
    }
    const auto level = [](int index) { return index >= 0 && index <= kMaxSiegeLevel; };
    if (!level(fields.weaponLevel) || !level(fields.trojanHorse) || fields.weapon < 0 ||
        fields.weapon >= static_cast<int>(weaponItems().size())) {
        return "Уровень орудия и троянского коня: от 0 до " + std::to_string(kMaxSiegeLevel) + ".";
    }
    // A defender that kept the catapult it was given (a loaded file) keeps it until it chooses.
    siege.weapon = fields.weapon == static_cast<int>(army.siege.weapon)
                       ? army.siege.weapon
                       : chooseWeapon(side, fields.weapon);
    // The range check above has already held both levels to 0..kMaxSiegeLevel, so narrowing them
    // loses nothing.
    siege.weaponLevel = static_cast<std::uint8_t>(fields.weaponLevel);
    siege.trojanHorse = static_cast<std::uint8_t>(fields.trojanHorse);
    army.siege = siege;
    return {};
}

} // namespace torvik::web
