// The names of the pictures in the site's img/ folder, as the window's picture rules give them
// (embind). The artwork tool draws PNG files only, so a slot's picture is its ".png" name.

#include "army/army_panel_rules.h"
#include "fortifications/buildings.h"
#include "web/binding_values.h"
#include "web/side_editing.h"

#include <emscripten/bind.h>

namespace torvik::web {
namespace {

using emscripten::val;

// Slot `slot` (1..8) of faction item `faction` (0..4) at unit level `level` (1..3).
val unitPicture(int faction, int slot, int level) {
    if (faction < 0 || faction >= kFactionCount || slot < 1 || slot > kSlotCount || level < 1 ||
        level > kUnitLevelCount) {
        return val::undefined();
    }
    return val(slotPictureNames(static_cast<Faction>(faction), slot, level).back());
}

// Building kind 1 fortification, 2 tower, 3 magic tower.
val buildingPicture(int kind) {
    if (kind < 1 || kind > kBuildingKindCount) {
        return val::undefined();
    }
    return val(buildingPictureName(static_cast<BuildingKind>(kind)));
}

// The side's hero picture as the window shows it on the army panel.
val heroPicture(const std::string& battle, const std::string& side) {
    ArmyInput army;
    const std::string error = readSide(battle, sideNamed(side), army);
    return error.empty() ? val(heroPictureName(army)) : errorObject(error);
}

} // namespace

EMSCRIPTEN_BINDINGS(torvik_pictures) {
    emscripten::function("unitPicture", &unitPicture);
    emscripten::function("buildingPicture", &buildingPicture);
    emscripten::function("heroPicture", &heroPicture);
}

} // namespace torvik::web
