/*
 * Applies the army panel's choices to an ArmyInput in place and derives the picture names and
 * enabled slots from it. Choosing the monster faction goes on to choose a monster level, which
 * rewrites the unit levels and empties the slots that enabledSlots then reports as closed. Slot
 * arguments count from 1, while the arrays behind them count from 0.
 */
#include "army/army_panel_rules.h"

#include "data/unit_catalogue.h"
#include "text/text_lines.h"

namespace torvik {

// The level is stored and looked up unchecked, so the caller has to pass one in range. Counts of
// slots that are present survive the change.
void chooseMonsterLevel(ArmyInput& army, int level) {
    army.monsterLevel = level;
    const MonsterComposition& composition = monsterComposition(level);
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        army.levels[k] = composition[k].unitLevel;
        if (!composition[k].present) {
            army.counts[k] = 0;
        }
    }
}

void changeFaction(ArmyInput& army, Faction faction) {
    army.faction = faction;
    if (faction == Faction::Ruins) {
        army.retreatThreshold = kMaxRetreat;
        chooseMonsterLevel(army, kStartMonsterLevel);
    }
}

SlotArray<bool> enabledSlots(const ArmyInput& army) {
    SlotArray<bool> enabled{};
    enabled.fill(true);
    // The monster level stays stored under other factions, so it may close slots only while the
    // faction is "Руины".
    if (army.faction == Faction::Ruins) {
        const MonsterComposition& composition = monsterComposition(army.monsterLevel);
        for (std::size_t k = 0; k < kSlotCount; ++k) {
            enabled[k] = composition[k].present;
        }
    }
    return enabled;
}

void cycleLevel(ArmyInput& army, int slot) {
    std::uint8_t& level = army.levels[static_cast<std::size_t>(slot - 1)];
    // The remainder wraps the top level: 2 gives 2 + 1 = 3, and 3 gives 0 + 1 = 1.
    level = static_cast<std::uint8_t>(level % 3 + 1);
}

void setAllLevelsByRightClick(ArmyInput& army) {
    bool allThree = true;
    for (std::uint8_t level : army.levels) {
        allThree = allThree && level == 3;
    }
    // Mixed levels such as 3, 3, 2 first become all 3; only the next click brings them to 1.
    army.levels.fill(allThree ? 1 : 3);
}

// Any other attack level is left alone, and the exact values themselves stay stored.
void leaveExactMode(ArmyInput& army, AttackLevel lastAttackLevel) {
    if (army.attackLevel == AttackLevel::Exact) {
        army.attackLevel = lastAttackLevel;
    }
}

void resetCounts(ArmyInput& army) {
    army.counts.fill(0);
}

void resetArmyFully(ArmyInput& army, AttackLevel lastAttackLevel) {
    army.counts.fill(0);
    // A monster army's levels belong to its composition, so filling them with 1 would break that
    // match.
    if (army.faction != Faction::Ruins) {
        army.levels.fill(1);
    }
    army.magic = {};
    // Clearing the siege inputs also resets the weapon, so the choice is set aside first and put
    // back afterwards.
    const SiegeWeapon weapon = army.siege.weapon;
    army.siege = {};
    army.siege.weapon = weapon;
    leaveExactMode(army, lastAttackLevel);
}

std::optional<int> clampRetreatOnEnter(std::string_view text) {
    const std::optional<std::int64_t> value = parseInteger(text);
    if (!value) {
        const bool digitsOnly =
            !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
        // Digits too many for any integer are still far above 100.
        return digitsOnly ? std::optional<int>(kMaxRetreat) : std::nullopt;
    }
    if (*value > kMaxRetreat) {
        return kMaxRetreat;
    }
    if (*value < kMinRetreat) {
        return kMinRetreat;
    }
    // Both bounds have been checked, so the narrowing loses nothing: "75" stays 75, while "30" has
    // already left as 50 and "120" as 100.
    return static_cast<int>(*value);
}

// The faction's hero, or the empty hero.
static std::string heroPicture(const ArmyInput& army, bool called) {
    return called ? "geroi" + std::to_string(factionCode(army.faction)) + ".png" : "geroi0.png";
}

std::string heroPictureName(const ArmyInput& army) { return heroPicture(army, army.magic.count > 0); }

std::string heroPictureNameAfterMagicDialog(const ArmyInput& army) {
    const SiegeInput& siege = army.siege;
    // The weapon choice is not tested, since choosing one without any level or effect calls no
    // hero.
    const bool siegeMeans = siege.weaponLevel != 0 || siege.trojanHorse != 0 ||
                            siege.fortificationLoss != 0 || siege.magicTowerChange != 0 ||
                            siege.perRound != 0 || siege.towerChange != 0;
    return heroPicture(army, army.magic.count > 0 || siegeMeans);
}

std::string heroPictureNameForFaction(const ArmyInput& army, const std::string& shown) {
    // `army` must already have its new faction. Whether the hero was called is read from the
    // picture shown, not from the magic list, so a hero called by siege means alone stays called.
    return heroPicture(army, shown != heroPicture(army, false));
}

std::vector<std::string> slotPictureNames(Faction faction, int slot, int level) {
    const std::string stem =
        "img" + std::to_string(factionCode(faction)) + std::to_string(slot) + std::to_string(level);
    return {stem + ".jpg", stem + ".png"};
}

} // namespace torvik
