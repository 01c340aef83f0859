/*
 * Turns a battle file's text into the JSON the page's form is drawn from, and gathers the names
 * and limits its controls are built from. formView parses the text, prepares the battle, derives
 * the hints from both, and then lets three helpers each pack one part of the view from that same
 * scenario and those hints. formCatalogue needs no battle and reads only fixed names and
 * constants. Neither function keeps state between calls.
 */
#include "web/form_view.h"

#include "army/army_panel_rules.h"
#include "battle_file/battle_file.h"
#include "calculator/exact_attack_fill.h"
#include "calculator/step_names.h"
#include "calculator/undo_history.h"
#include "calculator/unit_hints.h"
#include "calculator/waves.h"
#include "data/unit_catalogue.h"
#include "engine/prepare_battle.h"
#include "magic/magic_editing.h"
#include "optimiser/count_search.h"
#include "web/battle_text.h"
#include "web/web_calculator.h"

namespace torvik::web {
namespace {

constexpr std::array<Side, 2> kSides = {Side::Attacker, Side::Defender};

// These words become the keys of the two sides in formView's result, so changing them changes what
// the page has to look up.
const char* sideName(Side side) {
    return side == Side::Attacker ? "attacker" : "defender";
}

// The slots carry no number of their own: position 0 is slot 1, and the page has to rely on that
// order.
JsonValue sideView(const BattleScenario& scenario, Side side, const UnitHints& hints) {
    const ArmyInput& army = scenario.army(side);
    const SlotArray<bool> enabled = enabledSlots(army);
    JsonValue slots = JsonValue::array();
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        // Slots count from 1 but the array from 0, so slot 1 reads enabled[0] and slot 8 reads
        // enabled[7].
        slots.push_back({{"enabled", enabled[static_cast<std::size_t>(slot - 1)]},
                         {"pictures", slotPictureNames(army.faction, slot, army.level(slot))},
                         {"hint", hints.unitHint(side, slot)}});
    }
    const SideCost cost = sideCost(army);
    const EditableTowerFields towerFields = editableTowerFields(side, hints.towerCount);
    return {{"slots", slots},
            {"hero", heroPictureName(army)},
            {"costText", cost.costText},
            {"upkeepText", cost.upkeepText},
            {"exactTowerFields", {towerFields.first, towerFields.second}}};
}

// Hints are matched to places by index alone. That holds because formView builds them from
// placesFor on the same buildings; hints made for other buildings would land on the wrong place.
JsonValue placesView(const BuildingCounts& buildings, const UnitHints& hints) {
    const BuildingPlaces places = placesFor(buildings);
    JsonValue list = JsonValue::array();
    for (int index = 0; index < places.size; ++index) {
        const BuildingPlace& place = places[index];
        list.push_back({{"kind", static_cast<int>(place.kind)},
                        {"level", place.level},
                        {"count", place.count},
                        {"picture", buildingPictureName(place.kind)},
                        {"hint", hints.places[static_cast<std::size_t>(index)]}});
    }
    return list;
}

// An entry's position is its effect kind, the same order as "settingShownNegated" in the
// catalogue. The limits pass through toShown, so they are the shown figures and not the stored
// ones.
JsonValue settingsView(const EffectSettings& settings) {
    JsonValue list = JsonValue::array();
    for (int index = 0; index < kEffectKindCount; ++index) {
        const auto kind = static_cast<EffectKind>(index);
        const ShownLimits shown = toShown(kind, settings.limit(kind));
        list.push_back({{"minimum", shown.minimum},
                        {"maximum", shown.maximum},
                        {"rule", static_cast<int>(settings.rule(kind))}});
    }
    return list;
}

} // namespace

// A refused file returns its error before anything reads the scenario, which is empty in that
// case.
std::string formView(const std::string& battleFile, char decimalSeparator) {
    const BattleFileResult parsed = readBattleText(battleFile);
    if (!parsed.scenario) {
        return errorText(battleFileProblem(parsed.error));
    }
    // A reference into `parsed`, which therefore has to stay alive until the view is complete.
    const BattleScenario& scenario = *parsed.scenario;
    const BattleInput prepared = prepareBattle(scenario, nullptr);
    const UnitHints hints =
        buildUnitHints(scenario, prepared, placesFor(scenario.buildings), decimalSeparator);
    const BuildingDialogChoices choices = dialogChoicesFor(scenario.buildings);
    // The file's history goes back in with the scenario, so the battle the page receives still
    // carries it.
    JsonValue view = {{"battle", battleValue(scenario, parsed.history)}};
    for (Side side : kSides) {
        view[sideName(side)] = sideView(scenario, side, hints);
    }
    view["places"] = placesView(scenario.buildings, hints);
    view["buildingChoices"] = {{"fortification", choices.fortification},
                               {"towers", choices.towers},
                               {"preselectedKind", choices.preselectedKind}};
    view["settings"] = settingsView(scenario.settings);
    return view.dump();
}

std::string formCatalogue() {
    JsonValue factions = JsonValue::array();
    // Counting from 0 makes each list position equal to the faction's enum value, which lets
    // "ruinsFaction" below serve as an index into this list.
    for (int faction = 0; faction < kFactionCount; ++faction) {
        factions.push_back(std::string(factionName(static_cast<Faction>(faction))));
    }
    JsonValue classes = JsonValue::array();
    // The slot number doubles as the unit class value, so classes[0] names class 1.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        classes.push_back(std::string(className(static_cast<UnitClass>(slot))));
    }
    // The magic list's terrain items begin with "all terrains"; the battle's list does not.
    JsonValue terrains = JsonValue::array();
    // Skipping item 0 shifts the list by one: terrains[0] is item 1 of the magic list's terrains.
    for (std::size_t item = 1; item < terrainItems().size(); ++item) {
        terrains.push_back(std::string(terrainItems()[item]));
    }
    JsonValue negatedSettings = JsonValue::array();
    for (int index = 0; index < kEffectKindCount; ++index) {
        negatedSettings.push_back(isShownNegated(static_cast<EffectKind>(index)));
    }
    JsonValue steps = JsonValue::object();
    // Names are stored under their keys, so the page finds a step by key and not by position.
    for (const StepName& step : kStepNames) {
        steps[std::string(step.key)] = step.name;
    }
    // "retreat" is a pair of least and greatest value, while "deepStarts" is a pair of default and
    // greatest.
    const JsonValue catalogue = {
        {"factions", factions},
        {"ruinsFaction", static_cast<int>(Faction::Ruins)},
        {"classes", classes},
        {"terrains", terrains},
        {"unitLevels", kUnitLevelCount},
        {"monsterLevels", kMonsterLevelCount},
        {"buildingLevels", kBuildingLevelCount},
        {"buildingKinds", kBuildingKindCount},
        {"maxSpecialisation", kMaxSpecialisation},
        {"maxCount", kMaxCount},
        {"retreat", {kMinRetreat, kMaxRetreat}},
        {"maxUpkeepLevel", kMaxUpkeepLevel},
        {"exactAttackCount", kExactAttackCount},
        {"effectKinds", kEffectKindCount},
        {"settingShownNegated", negatedSettings},
        {"optimiserSteps", kSearchSteps},
        {"optimiserStartStep", kDefaultOptimiserStep},
        {"deepStarts", {kDefaultDeepStarts, kMostDeepStarts}},
        {"waveCount", kWaveCount},
        {"steps", steps},
        {"undoStepCount", kUndoStepCount},
    };
    return catalogue.dump();
}

} // namespace torvik::web
