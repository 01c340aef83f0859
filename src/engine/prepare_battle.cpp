/*
 * Builds the figures with which both sides enter the battle. Base records come from the catalogue,
 * the siege input and the buildings, while terrain, home land and faction penalty gather in one
 * situation matrix per side. Magic must be collected for both sides before the effects are
 * combined, because a side takes its own magic together with the hostile magic of the other. The
 * combined totals are then folded onto the base records. Report lines are written along the way,
 * so the order of the steps is also the order of the text.
 */
#include "engine/prepare_battle.h"

#include "army/army_cost.h"
#include "data/battle_tables.h"
#include "data/unit_catalogue.h"
#include "magic/effect_aggregation.h"

namespace torvik {
namespace {

// Health that effects have brought to zero or below would divide by zero in every strike.
// Such units are treated as all but weightless: any blow kills them and passes its damage on.
constexpr double kLeastHealth = 1e-9;

// Figures of one army before any effect is applied. Defence starts at zero because it has no base
// value: fold later writes the whole effect total into it.
SideRecord baseRecord(const ArmyInput& army, Side side) {
    SideRecord record;
    record.faction = static_cast<std::uint8_t>(factionCode(army.faction));
    record.renegade = army.renegade ? 1 : 0;
    for (int k = 1; k <= kSlotCount; ++k) {
        const UnitStats& stats = unitStats(army.faction, static_cast<UnitClass>(k), army.level(k));
        SlotFigures& slot = record.slot(k);
        slot.count = army.count(k);
        // Exact figures are stored from index 0, so slot 1 reads entry 0. With any other attack
        // level the figure comes from the catalogue.
        slot.attack = army.attackLevel == AttackLevel::Exact
                          ? army.exactAttack[static_cast<std::size_t>(k - 1)]
                          : catalogueAttack(stats, army.attackLevel);
        slot.defence = 0;
        slot.health = stats.health;
        slot.ability = stats.ability;
        // The garrison figure takes the catalogue average whatever attack level the army uses,
        // even when its own attacks are exact. It stays zero for the attacker.
        slot.garrisonAttack = side == Side::Defender ? stats.attackAvg : 0;
    }
    record.perRoundDamage = army.siege.perRound;
    if (army.siege.weapon == SiegeWeapon::Ballista) {
        const BallistaFigures ballista = ballistaFigures(army.siege.weaponLevel);
        record.ballistaDamage = ballista.damage;
        // Kept as a fraction: 25 percent becomes 0.25.
        record.ballistaShare = ballista.sharePercent / 100.0;
    }
    return record;
}

// Adds up losses and defence over the building levels that are present. With no fortification both
// sums stay zero.
void setFortification(SideRecord& defender, const BattleScenario& scenario) {
    const SpecialisationFigures special = defenderSpecialisation(scenario.specialisation);
    double losses = 0;
    double defence = 0;
    for (int level = 1; level <= kBuildingLevelCount; ++level) {
        const int buildings = scenario.buildings.count(BuildingKind::Fortification, level);
        if (buildings >= 1) {
            const FortificationFigures figures = fortificationFigures(level);
            // The specialisation bonus is added once per level present, not once per building:
            // three buildings of one level at 10 losses each with a bonus of 5 give 35, not 45.
            losses += buildings * figures.enemyLosses + special.fortificationLossBonus;
            defence += buildings * figures.garrisonDefence + special.fortificationDefenceBonus;
        }
    }
    const double p =
        siegePercentChange(scenario.defender.siege, scenario.attacker.siege, &SiegeInput::fortificationLoss);
    // The siege change is a percentage and scales the losses alone: -20 turns 35 into 28. The
    // defence is stored as summed.
    defender.fortificationLosses = losses * (1 + p / 100);
    defender.fortificationDefence = defence;
}

// Slot 7, the mercenaries, is included here, unlike in the spreading of whole losses.
void addToAllSlots(EffectMatrix& matrix, EffectKind kind, double amount) {
    for (int c = 1; c <= kSlotCount; ++c) {
        cell(matrix, c, kind) += amount;
    }
}

// Faction codes and terrain codes share one numbering, so equality means home. Ruins are ruled out
// even when the codes match, and a renegade has no home land.
bool onHomeLand(const ArmyInput& army, int terrainCode) {
    const int code = factionCode(army.faction);
    return code != kRuinsCode && code == terrainCode && !army.renegade;
}

void writeTerrainLines(Report& report, int terrainCode) {
    struct TerrainLines {
        const char* lines[3];
    };
    // Row 0 belongs to code 5 and the last row to code 9. The texts describe the amounts in
    // addTerrainAttack, so a change to one needs the same change in the other.
    static constexpr TerrainLines kLines[] = {
        {{"  Бонус террайна: Горы.", "Воин наносит половину урона.",
          "Летающий наносит в полтора раза больше урона."}},
        {{"  Бонус террайна: Пустыня.", "Воин наносит в полтора раза больше урона.",
          "Летающий наносит половину урона."}},
        {{"  Бонус террайна: Лес.", "Всадник наносит половину урона.",
          "Стрелок наносит в полтора раза больше урона."}},
        {{"  Бонус террайна: Степь.", "Всадник наносит в полтора раза больше урона.",
          "Стрелок наносит половину урона."}},
        {{"  Бонус террайна: Подземелье.", "Наёмник наносит половину урона.", nullptr}},
    };
    // Codes below 5 carry no bonus and would index before the table. The table ends at code 9, so
    // the caller must not pass a higher one.
    if (terrainCode < 5) {
        return;
    }
    for (const char* line : kLines[terrainCode - 5].lines) {
        if (line != nullptr) {
            report.add(line);
        }
    }
    report.addEmpty();
}

// Amounts are percentage points on the attack: -50 takes an attack of 40 down to 20 when folded
// alone. They are added to the cell, so they sum with a faction penalty already there or still to
// come. Both sides get the same terrain amounts.
void addTerrainAttack(EffectMatrix& situation, int terrainCode) {
    const auto attack = [&](UnitClass unitClass, double amount) {
        cell(situation, static_cast<int>(unitClass), EffectKind::Attack) += amount;
    };
    switch (terrainCode) {
    case 5:
        attack(UnitClass::Warrior, -50);
        attack(UnitClass::Flyer, 50);
        break;
    case 6:
        attack(UnitClass::Warrior, 50);
        attack(UnitClass::Flyer, -50);
        break;
    case 7:
        attack(UnitClass::Rider, -50);
        attack(UnitClass::Archer, 50);
        break;
    case 8:
        attack(UnitClass::Rider, 50);
        attack(UnitClass::Archer, -50);
        break;
    case 9:
        attack(UnitClass::Mercenary, -50);
        break;
    default:
        break;
    }
}

// The caller passes the attacker's matrix, so the attacker alone pays. A renegade defender lifts
// the penalty, whereas the attacker's own renegade flag is not looked at. The allied test comes
// first, so the two penalties never add up.
void addFactionPenalty(EffectMatrix& situation, Report* report, const BattleScenario& scenario) {
    if (scenario.defender.renegade) {
        return;
    }
    const int attacker = factionCode(scenario.attacker.faction);
    const int defender = factionCode(scenario.defender.faction);
    if (alliedFactions(attacker, defender)) {
        addToAllSlots(situation, EffectKind::Attack, -25);
        if (report != nullptr) {
            report->add("  Атакующая армия 1: Нападение на представителя своей фракции, урон армии "
                        "уменьшен на 25%.");
        }
    } else if (attacker == defender) {
        addToAllSlots(situation, EffectKind::Attack, -50);
        if (report != nullptr) {
            report->add("  Атакующая армия 1: Нападение на представителя своей расы, урон армии "
                        "уменьшен на 50%.");
        }
    }
}

// Writes the effect totals into the record, always computing from the untouched base so that no
// figure is scaled twice. Attack and health change by a percentage of the base, and defence is the
// total itself. Slots that match none of the ability branches keep the ability copied from the
// base.
void fold(SideRecord& record, const SideRecord& base, const EffectMatrix& totals, Side side) {
    for (int k = 1; k <= kSlotCount; ++k) {
        const SlotFigures& b = base.slot(k);
        SlotFigures& slot = record.slot(k);
        const auto total = [&](EffectKind kind) { return cell(totals, k, kind); };
        slot.attack = b.attack + b.attack * total(EffectKind::Attack) / 100;
        if (side == Side::Defender) {
            slot.garrisonAttack = b.garrisonAttack + b.garrisonAttack * total(EffectKind::Attack) / 100;
        }
        slot.defence = total(EffectKind::Defence);
        slot.health = b.health + b.health * total(EffectKind::Health) / 100;
        // The negated test also catches a health that is not a number, which a plain comparison
        // with zero would let through.
        if (!(slot.health > 0)) {
            slot.health = kLeastHealth;
        }
        // For pursuing units the effect total replaces the base ability instead of scaling it. The
        // branches below do scale: an ability of 20 with a healing total of 50 becomes 30.
        if (pursues(k)) {
            slot.ability = total(EffectKind::Pursuit);
        } else if (k == 6) {
            slot.ability = b.ability * (1 + total(EffectKind::Healing) / 100);
        } else if (k == 8) {
            slot.ability = b.ability * (1 + total(EffectKind::MageAbsorbTower) / 100);
        }
    }
    record.mageAbsorption = cell(totals, 8, EffectKind::MageAbsorbMain);
    record.cannotResurrect = cell(totals, 6, EffectKind::NoResurrect);
}

} // namespace

BattleInput prepareBattle(const BattleScenario& scenario, Report* report) {
    // The scenario counts terrain from one lower than the tables do: a stored 4 is code 5, the
    // first with a bonus.
    const int terrainCode = scenario.terrain + 1;
    const SideRecord attackerBase = baseRecord(scenario.attacker, Side::Attacker);
    SideRecord defenderBase = baseRecord(scenario.defender, Side::Defender);
    setFortification(defenderBase, scenario);

    EffectMatrix attackerSituation{};
    EffectMatrix defenderSituation{};
    const double pearlDefence = scenario.settings.limit(EffectKind::Defence).hi;
    for (int c = 1; c <= kSlotCount; ++c) {
        double& defence = cell(defenderSituation, c, EffectKind::Defence);
        defence += defenderBase.fortificationDefence;
        if (scenario.pearlDefence) {
            // This assignment discards the fortification defence just added, so the pearl gives
            // the upper limit and not a sum. Home land points are added to the cell later and do
            // come on top.
            defence = pearlDefence;
        }
    }

    if (report != nullptr) {
        report->addEmpty();
        writeTerrainLines(*report, terrainCode);
    }
    if (onHomeLand(scenario.attacker, terrainCode)) {
        addToAllSlots(attackerSituation, EffectKind::Defence, 25);
        if (report != nullptr) {
            report->add("  Атакующая армия 1: ландшафт добавляет 25 защиты.");
        }
    }
    addTerrainAttack(attackerSituation, terrainCode);
    addFactionPenalty(attackerSituation, report, scenario);

    const CollectedMagic attackerMagic = collectMagic(scenario.attacker.magic, scenario.attacker.siege,
                                                      terrainCode, scenario.settings);
    if (report != nullptr) {
        writeMagicSection(*report, Side::Attacker, attackerMagic, scenario.attacker.siege);
    }
    if (onHomeLand(scenario.defender, terrainCode)) {
        addToAllSlots(defenderSituation, EffectKind::Defence, 25);
        if (report != nullptr) {
            report->add("  Защищающаяся армия 1: ландшафт добавляет 25 защиты.");
        }
    }
    addTerrainAttack(defenderSituation, terrainCode);
    const CollectedMagic defenderMagic = collectMagic(scenario.defender.magic, scenario.defender.siege,
                                                      terrainCode, scenario.settings);
    if (report != nullptr) {
        writeMagicSection(*report, Side::Defender, defenderMagic, scenario.defender.siege);
    }

    BattleInput input;
    input.attackerEffects = combineEffects(attackerSituation, attackerMagic.own,
                                           defenderMagic.hostile, scenario.settings);
    input.defenderEffects = combineEffects(defenderSituation, defenderMagic.own,
                                           attackerMagic.hostile, scenario.settings);
    // The whole base is copied first because fold leaves counts, faction, siege damage and
    // fortification figures alone.
    input.attacker = attackerBase;
    input.defender = defenderBase;
    fold(input.attacker, attackerBase, input.attackerEffects, Side::Attacker);
    fold(input.defender, defenderBase, input.defenderEffects, Side::Defender);
    return input;
}

BattleContext makeBattleContext(const BattleScenario& scenario) {
    BattleContext context;
    context.retreatThreshold = {scenario.attacker.retreatThreshold, scenario.defender.retreatThreshold};
    context.hasFortification = scenario.buildings.hasAny(BuildingKind::Fortification);
    for (int level = 1; level <= kBuildingLevelCount; ++level) {
        const auto index = static_cast<std::size_t>(level - 1);
        context.ordinaryTowers[index] = scenario.buildings.count(BuildingKind::Tower, level);
        context.magicTowers[index] = scenario.buildings.count(BuildingKind::MagicTower, level);
    }
    context.defenderAttackLevel = scenario.defender.attackLevel;
    // The exact attack list goes on past the eight unit slots: entries 8 and 9 are the tower
    // figures, which setTowerFigures adds together.
    context.exactTowerAttack = {scenario.defender.exactAttack[8], scenario.defender.exactAttack[9]};
    context.towerSpecialisationBonus = defenderSpecialisation(scenario.specialisation).towerBonusPercent;
    context.siege = {scenario.attacker.siege, scenario.defender.siege};
    context.unitLevel = {scenario.attacker.levels, scenario.defender.levels};
    for (Side side : {Side::Attacker, Side::Defender}) {
        // QuietBattle::play computes the army value by the same formula for its own counts, so the
        // two must stay in step.
        const ArmyInput& army = scenario.army(side);
        context.armyValue[sideIndex(side)] =
            shownArmyValue(computeArmyCost(army.counts, army.levels, army.upkeepLevel).cost);
    }
    return context;
}

} // namespace torvik
