#pragma once
// Everything the main window holds that a battle reads: both armies with their magic and
// siege means, the terrain, the defender's buildings and the effect settings in force.
// The window and battle files fill it; the engine reads it and never changes it.

#include "army/army_input.h"
#include "fortifications/buildings.h"
#include "magic/effect_settings.h"

namespace torvik {

struct BattleScenario {
    int terrain = 0; // item index of the terrain list, 0..8
    ArmyInput attacker = makeAttacker();
    ArmyInput defender = makeDefender();
    BuildingCounts buildings;
    int specialisation = 0; // "Защитник" 0..3
    bool pearlDefence = false;
    EffectSettings settings = builtInEffectSettings();

    const ArmyInput& army(Side side) const { return side == Side::Attacker ? attacker : defender; }
    ArmyInput& army(Side side) { return side == Side::Attacker ? attacker : defender; }

    friend bool operator==(const BattleScenario&, const BattleScenario&) = default;

private:
    static ArmyInput makeAttacker() { return {}; }
    // The defender starts with the ballista chosen: it cannot bring a catapult.
    static ArmyInput makeDefender() {
        ArmyInput army;
        army.siege.weapon = SiegeWeapon::Ballista;
        return army;
    }
};

} // namespace torvik
