// The magic list editor's JavaScript interface (embind): the dialog's lists and captions, the
// editing row's rules, and the changes to a side's magic list, siege means and magic list
// files. A change takes the battle file's JSON text and the side ("attacker" or "defender")
// and gives {side: the side's object as JSON} or {error}.

#include "army/army_file.h"
#include "magic/magic_list_file.h"
#include "web/binding_values.h"
#include "web/side_values.h"

#include <emscripten/bind.h>

namespace torvik::web {
namespace {

using emscripten::val;

val text(std::string_view value) {
    return val(std::string(value));
}

val magicDialog(const std::string& side) {
    const MagicDialogCaptions captions = magicDialogCaptions(sideNamed(side));
    val object = val::object();
    object.set("terrains", textArray(terrainItems()));
    object.set("targets", textArray(targetItems()));
    object.set("classes", textArray(classItems()));
    object.set("stats", textArray(statItems()));
    object.set("weapons", textArray(weaponItems()));
    object.set("maxSiegeLevel", kMaxSiegeLevel);
    object.set("siegePercentDigits", static_cast<int>(std::to_string(kMaxSiegePercent).size()));
    object.set("perRoundDigits", static_cast<int>(std::to_string(kMaxPerRound).size()));
    object.set("title", text(captions.title));
    object.set("fortificationSign", text(captions.fortificationSign));
    object.set("magicTowerSign", text(captions.magicTowerSign));
    object.set("towerSign", text(captions.towerSign));
    return object;
}

// The editing row as the page holds it: {terrain, target, unitClass, stat, sign: "+"|"-",
// unit: "%"|"ед.", amount: text}.
val rowObject(const MagicEditRow& row) {
    val object = val::object();
    object.set("terrain", row.terrain);
    object.set("target", row.target);
    object.set("unitClass", row.unitClass);
    object.set("stat", row.stat);
    // std::string, as a bare char pointer would not reach JavaScript as UTF-8.
    object.set("sign", std::string(row.negative ? "-" : "+"));
    object.set("unit", std::string(row.absolute ? "ед." : "%"));
    object.set("amount", row.amount);
    return object;
}

MagicEditRow rowFrom(const val& object) {
    MagicEditRow row;
    row.terrain = object["terrain"].as<int>();
    row.target = object["target"].as<int>();
    row.unitClass = object["unitClass"].as<int>();
    row.stat = object["stat"].as<int>();
    row.negative = object["sign"].as<std::string>() == "-";
    row.absolute = object["unit"].as<std::string>() == "ед.";
    row.amount = object["amount"].as<std::string>();
    return row;
}

val startRow() {
    return rowObject(MagicEditRow{});
}

// `choice` "terrain", "target", "unitClass" or "stat" took `value` in the editing row.
val chooseInRow(val rowValue, const std::string& choice, int value) {
    MagicEditRow row = rowFrom(rowValue);
    if (choice == "stat") {
        chooseStat(row, value);
    } else if (choice == "unitClass") {
        chooseClass(row, value);
    } else if (choice == "target") {
        chooseTarget(row, value);
    } else {
        row.terrain = value;
    }
    return rowObject(row);
}

val tidyNumber(const std::string& value) {
    return val(tidyNumberText(value));
}

// What the dialog shows for the side: the list's lines and the siege means.
val magicView(const std::string& battle, const std::string& sideName) {
    ArmyInput army;
    const std::string error = readSide(battle, sideNamed(sideName), army);
    if (!error.empty()) {
        return errorObject(error);
    }
    val lines = val::array();
    for (int i = 0; i < army.magic.count; ++i) {
        lines.call<void>("push", magicLineText(army.magic[i]));
    }
    const SiegeInput& siege = army.siege;
    val siegeObject = val::object();
    siegeObject.set("weapon", static_cast<int>(siege.weapon));
    siegeObject.set("weaponLevel", siege.weaponLevel);
    siegeObject.set("trojanHorse", siege.trojanHorse);
    siegeObject.set("fortificationLoss", siege.fortificationLoss);
    siegeObject.set("magicTowerChange", siege.magicTowerChange);
    siegeObject.set("towerChange", siege.towerChange);
    siegeObject.set("perRound", siege.perRound);
    val object = val::object();
    object.set("lines", lines);
    object.set("siege", siegeObject);
    return object;
}

val addMagic(const std::string& battle, const std::string& side, val row) {
    const MagicEditRow editRow = rowFrom(row);
    return sideObject(changeSide(battle, sideNamed(side), [&editRow](ArmyInput& army) {
        return addEntryFromRow(army.magic, editRow);
    }));
}

std::string entryAt(const ArmyInput& army, int index) {
    return index >= 0 && index < army.magic.count
               ? std::string()
               : "В списке нет строки " + std::to_string(index + 1) + ".";
}

val removeMagic(const std::string& battle, const std::string& side, int index) {
    return sideObject(changeSide(battle, sideNamed(side), [index](ArmyInput& army) {
        std::string refusal = entryAt(army, index);
        if (refusal.empty()) {
            army.magic.removeAt(index);
        }
        return refusal;
    }));
}

// A double click on line `index`: the entry leaves the list and comes back as the editing row.
val takeMagic(const std::string& battle, const std::string& side, int index) {
    MagicEditRow row;
    val result = sideObject(changeSide(battle, sideNamed(side), [index, &row](ArmyInput& army) {
        std::string refusal = entryAt(army, index);
        if (refusal.empty()) {
            row = rowFromEntry(army.magic[index]);
            army.magic.removeAt(index);
        }
        return refusal;
    }));
    if (result["error"].isUndefined()) {
        result.set("row", rowObject(row));
    }
    return result;
}

// "Стереть все": no entries, and every siege list and field back at its first item or 0.
val eraseMagic(const std::string& battle, const std::string& side) {
    return sideObject(changeSide(battle, sideNamed(side), [](ArmyInput& army) {
        army.magic = {};
        army.siege = {};
        return std::string();
    }));
}

// `fields`: {weapon, weaponLevel, trojanHorse (list indexes), fortificationLoss,
// magicTowerChange, towerChange, perRound (the edits' texts)}.
val storeSiege(const std::string& battle, const std::string& sideName, val fields) {
    SiegeFields siege;
    siege.weapon = fields["weapon"].as<int>();
    siege.weaponLevel = fields["weaponLevel"].as<int>();
    siege.trojanHorse = fields["trojanHorse"].as<int>();
    siege.fortificationLoss = fields["fortificationLoss"].as<std::string>();
    siege.magicTowerChange = fields["magicTowerChange"].as<std::string>();
    siege.towerChange = fields["towerChange"].as<std::string>();
    siege.perRound = fields["perRound"].as<std::string>();
    const Side side = sideNamed(sideName);
    return sideObject(changeSide(battle, side, [&siege, side](ArmyInput& army) {
        return storeSiegeFields(army, side, siege);
    }));
}

// "загрузить": a magic list file's bytes replace the side's list and siege means.
val loadMagicFile(const std::string& battle, const std::string& side, val bytes,
                  const std::string& fileName) {
    return loadedSide(battle, side, parseMagicListFile(bytesFrom(bytes), fileName), applyMagicListFile);
}

// "сохранить": the side's magic list file.
val saveMagicFile(const std::string& battle, const std::string& side) {
    return sideFile(battle, side, [](const ArmyInput& army) { return formatMagicListFile(army.magic, army.siege); });
}

} // namespace

EMSCRIPTEN_BINDINGS(torvik_magic) {
    emscripten::function("magicDialog", &magicDialog);
    emscripten::function("magicStartRow", &startRow);
    emscripten::function("magicChoose", &chooseInRow);
    emscripten::function("tidyNumber", &tidyNumber);
    emscripten::function("magicView", &magicView);
    emscripten::function("addMagic", &addMagic);
    emscripten::function("removeMagic", &removeMagic);
    emscripten::function("takeMagic", &takeMagic);
    emscripten::function("eraseMagic", &eraseMagic);
    emscripten::function("storeSiege", &storeSiege);
    emscripten::function("loadMagicFile", &loadMagicFile);
    emscripten::function("saveMagicFile", &saveMagicFile);
}

} // namespace torvik::web
