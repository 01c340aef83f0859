/*
 * Plays a battle from the prepared figures to the result. Three stages of each army are kept
 * apart: the army as given, the army that fights once terror has held troops back, and the current
 * one. Reported losses are measured against the first, retreat and resurrection against the
 * second. The rounds run on compact combat copies, which must be stored back before the records
 * are read again. Afterwards the outcome is settled, the dead are resurrected, the held-back
 * troops rejoin, and the survivors are valued.
 */
#include "engine/run_battle.h"

#include "data/battle_tables.h"
#include "data/unit_catalogue.h"
#include "engine/battle_course.h"
#include "engine/round_block.h"
#include "engine/combat_side.h"
#include "engine/healing.h"
#include "engine/hero_rewards.h"
#include "engine/losses.h"
#include "text/number_format.h"

#include <cmath>

namespace torvik {
namespace {

constexpr std::size_t kAttacker = 0;
constexpr std::size_t kDefender = 1;
// An index from 0 into the combat arrays, so it names the same slot as slot(8) on a record, not
// the mercenaries of slot(7).
constexpr std::size_t kMageSlot = 7;

// Terror takes a share of the troops out of the fight. Limits set far outside the defaults can
// push the total past that: a positive total would add troops and counts as none, and one
// beyond -100 would take away more troops than there are and counts as all of them.
double terrorShare(const EffectTotals& totals, int slot) {
    const double terror = totals[static_cast<std::size_t>(slot - 1)][kindIndex(EffectKind::Terror)];
    if (terror > 0) {
        return 0;
    }
    return terror < -100 ? -100 : terror;
}

// Pre-battle losses spare the mercenaries, so an army made up of them alone counts as having
// nothing to lose here.
double sumWithoutMercenaries(const SideRecord& side) {
    double sum = 0;
    for (int k = 1; k <= kSlotCount; ++k) {
        if (k != 7) {
            sum += side.slot(k).count;
        }
    }
    return sum;
}


// The defender's tower fire for round `round`; a catapult lowers every tower one level a round.
void setTowerFigures(CombatSide& defender, const BattleContext& context, int round) {
    const SiegeInput& attackerSiege = context.siege[kAttacker];
    const SiegeInput& defenderSiege = context.siege[kDefender];
    // With a catapult the first round already costs one level: a level 3 tower fires as level 2 in
    // round 1, as level 1 in round 2, and falls silent in round 3.
    const int levelLoss = catapultLowersTowers(context.siege[kAttacker]) ? round : 0;

    double magicFactor = 0;
    for (int level = 1; level <= kBuildingLevelCount; ++level) {
        const int towers = context.magicTowers[static_cast<std::size_t>(level - 1)];
        const int firing = level - levelLoss;
        // The level lookup must not be reached with a level below 1, which is why a tower lowered
        // that far is skipped.
        if (towers >= 1 && firing >= 1) {
            magicFactor += towers * magicTowerFactor(firing);
        }
    }
    magicFactor *= 1 + siegePercentChange(defenderSiege, attackerSiege, &SiegeInput::magicTowerChange) / 100;
    defender.magicTowerFactor = magicFactor;

    double towerDamage = 0;
    if (context.defenderAttackLevel == AttackLevel::Exact) {
        // Exact tower figures stand for the total fire, so neither tower counts, lost levels nor
        // the specialisation bonus enter. The siege change below still applies.
        towerDamage = context.exactTowerAttack[0] + context.exactTowerAttack[1];
    } else {
        for (int level = 1; level <= kBuildingLevelCount; ++level) {
            const int towers = context.ordinaryTowers[static_cast<std::size_t>(level - 1)];
            const int firing = level - levelLoss;
            if (towers >= 1 && firing >= 1) {
                towerDamage += towers * towerAttack(firing, context.defenderAttackLevel) *
                               (1 + context.towerSpecialisationBonus / 100.0);
            }
        }
    }
    towerDamage *= 1 + siegePercentChange(defenderSiege, attackerSiege, &SiegeInput::towerChange) / 100;
    defender.towerDamage = towerDamage;
}

// Prices the surviving counts by unit level; this is later set against the army value to get the
// loss.
double survivorValue(const SideRecord& side, const SlotArray<std::uint8_t>& levels) {
    double value = 0;
    for (int k = 1; k <= kSlotCount; ++k) {
        value += unitEconomy(static_cast<UnitClass>(k), levels[static_cast<std::size_t>(k - 1)])
                     .weightedPrice *
                 side.slot(k).count;
    }
    return value;
}

void writeOutcome(Report* report, const char* line) {
    if (report != nullptr) {
        report->add(line);
    }
}

// The rewards are computed from the finished result, so this must run after the outcome, survivors
// and values are filled in. The faction rating is written for the attacker alone.
void writeRatingLines(Report& report, const BattleInput& input, const BattleResult& result) {
    const HeroRewards rewards = heroRewards(input.attacker.faction, input.defender.faction, result);
    report.add("Атакующая армия 1:");
    report.add("Фракционный рейтинг " + ratingText(rewards));
    report.add("Опыт герою +" + formatGrouped(rewards.experience[kAttacker]));
    report.addEmpty();
    report.add("Защищающаяся армия 1:");
    report.add("Опыт герою +" + formatGrouped(rewards.experience[kDefender]));
}

} // namespace

BattleResult runBattle(const BattleInput& input, const BattleContext& context,
                       Report* report, BattleCourse* course) {
    const SideRecord& givenAttacker = input.attacker;
    const SideRecord& givenDefender = input.defender;
    SideRecord attacker = givenAttacker;
    SideRecord defender = givenDefender;

    // The share is zero or negative, so adding it removes troops: 10 troops at -25 leave 7.5 to
    // fight. Counts may be fractional from here on.
    for (int k = 1; k <= kSlotCount; ++k) {
        defender.slot(k).count += defender.slot(k).count * terrorShare(input.defenderEffects, k) / 100;
    }
    for (int k = 1; k <= kSlotCount; ++k) {
        attacker.slot(k).count += attacker.slot(k).count * terrorShare(input.attackerEffects, k) / 100;
    }
    // Taken before the fortification and trojan horse losses, so those losses count towards the
    // retreat thresholds.
    const SideRecord fightingAttacker = attacker;
    const SideRecord fightingDefender = defender;

    if (sumWithoutMercenaries(attacker) > 0) {
        int killed = 0;
        if (defender.fortificationLosses != 0) {
            // Whole units are needed here, and a half goes to the even neighbour: 2.5 becomes 2
            // and 3.5 becomes 4.
            killed = applyDistributedLosses(
                attacker, static_cast<int>(roundHalfEven(defender.fortificationLosses)));
        }
        if (context.hasFortification && report != nullptr) {
            report->addEmpty();
            report->add("Атакующий 1. Потери на укреплениях " + formatInteger(killed) + " юнитов");
        }
    }

    // Each flag guards the horse aimed at that side. They are read after the fortification losses,
    // so an attacker left with mercenaries alone takes no horse losses.
    const bool defenderHasUnits = sumWithoutMercenaries(defender) > 0;
    const bool attackerHasUnits = sumWithoutMercenaries(attacker) > 0;
    const int attackerHorse = context.siege[kAttacker].trojanHorse;
    const int defenderHorse = context.siege[kDefender].trojanHorse;
    if (defenderHasUnits && attackerHorse >= 1) {
        const int losses = trojanHorseLosses(attackerHorse);
        applyDistributedLosses(defender, losses);
        if (report != nullptr) {
            report->addEmpty();
            report->add("Атакующий 1 применил \"Троянский конь\". Потери защитника 1: " +
                        formatInteger(losses) + " юнитов");
        }
    }
    if (attackerHasUnits && defenderHorse >= 1) {
        const int losses = trojanHorseLosses(defenderHorse);
        applyDistributedLosses(attacker, losses);
        if (report != nullptr) {
            report->addEmpty();
            report->add("Защитник 1 применил \"Троянский конь\". Потери атакующего 1: " +
                        formatInteger(losses) + " юнитов");
        }
    }

    if (report != nullptr) {
        // Before the first round the loss text appears only if a fortification or a horse is in
        // play. Later blocks always show it.
        const bool showLosses = context.hasFortification || attackerHorse >= 1 || defenderHorse >= 1;
        writeRoundBlock(*report, 0, givenAttacker, givenDefender, attacker, defender, showLosses);
        if (course != nullptr) {
            recordRound(*course, 0, context, attacker, fightingAttacker.totalCount(), defender,
                        fightingDefender.totalCount());
        }
    }

    const double attackerThreshold = context.retreatThreshold[kAttacker];
    const double defenderThreshold = context.retreatThreshold[kDefender];
    const double attackerStrength = fightingAttacker.totalCount();
    const double defenderStrength = fightingDefender.totalCount();
    // From here the fight changes these copies, and the two records are stale until
    // storeCombatState writes the counts back.
    CombatSide attackerFight = toCombatSide(attacker);
    CombatSide defenderFight = toCombatSide(defender);
    const bool towersLoseLevels = catapultLowersTowers(context.siege[kAttacker]);
    // Without a catapult the tower figures are the same in all rounds, so they are set once before
    // the loop.
    if (!towersLoseLevels) {
        setTowerFigures(defenderFight, context, 0);
    }
    int round = 0;
    for (round = 1;; ++round) {
        // The shield follows the mages still alive, so it is renewed each round. It must be set
        // before the attacker's copy is taken, or that copy would carry last round's shield.
        attackerFight.towerShield = attackerFight.count[kMageSlot] * attackerFight.mageTowerAbsorb;
        defenderFight.towerShield = defenderFight.count[kMageSlot] * defenderFight.mageTowerAbsorb;
        if (towersLoseLevels) {
            setTowerFigures(defenderFight, context, round);
        }
        // Both sides strike from the start-of-round state. The defender is not touched until
        // the attacker strikes back, so only the attacker's start needs keeping.
        const CombatSide attackerAtStart = attackerFight;
        towerVolley(defenderFight, attackerFight);
        armyStrike(defenderFight, attackerFight);
        towerVolley(attackerAtStart, defenderFight);
        armyStrike(attackerAtStart, defenderFight);

        // Quiet play skips this storing, since the loop itself reads only the combat copies; the
        // records are brought up to date once after the loop.
        if (report != nullptr) {
            storeCombatState(attackerFight, attacker);
            storeCombatState(defenderFight, defender);
            writeRoundBlock(*report, round, givenAttacker, givenDefender, attacker, defender, true);
            if (course != nullptr) {
                recordRound(*course, round, context, attacker, attackerStrength, defender,
                            defenderStrength);
            }
        }
        const double attackerLeft = attackerFight.total();
        const double defenderLeft = defenderFight.total();
        // A loss equal to the threshold already ends the fight: 25 left of 100 meets a threshold
        // of 75. The tests for zero are needed as well, because an army that was empty from the
        // start has a loss of 0 percent. Leaving by break keeps the number of the last round
        // played.
        if (round == kRoundLimit ||
            lossPercent(attackerStrength, attackerLeft) >= attackerThreshold ||
            lossPercent(defenderStrength, defenderLeft) >= defenderThreshold ||
            attackerLeft == 0 || defenderLeft == 0) {
            break;
        }
    }
    storeCombatState(attackerFight, attacker);
    storeCombatState(defenderFight, defender);

    BattleResult result;
    result.roundsPlayed = round;
    Outcome& attackerOutcome = result.outcome[kAttacker];
    Outcome& defenderOutcome = result.outcome[kDefender];
    // Rounded down so that 100 means nobody is left: a loss of 99.7 percent counts as 99, a
    // retreat and not a death. This must be read before the counts are rounded up below.
    const double attackerLoss = std::floor(lossPercent(fightingAttacker, attacker));
    const double defenderLoss = std::floor(lossPercent(fightingDefender, defender));
    // Running out of rounds with neither side at its threshold goes to the defender.
    if (round == kRoundLimit && attackerLoss < attackerThreshold && defenderLoss < defenderThreshold) {
        writeOutcome(report, "Атакующие войска устали от длительной битвы и отступили");
        attackerOutcome = Outcome::Lost;
        defenderOutcome = Outcome::Won;
    }
    if (attackerLoss == 100) {
        writeOutcome(report, "Атакующая армия мертва");
        attackerOutcome = Outcome::Lost;
        defenderOutcome = Outcome::Won;
    }
    if (attackerLoss != 100 && attackerLoss >= attackerThreshold) {
        writeOutcome(report, "Атакующая армия отступив проиграла бой");
        attackerOutcome = Outcome::Lost;
        defenderOutcome = Outcome::Won;
    }
    // The attacker's outcome has to be settled first, because it decides this one. If both sides
    // reach their thresholds the attacker has already lost, so the defender wins even while
    // retreating. The same holds below when both armies are dead.
    if (defenderLoss != 100 && defenderLoss >= defenderThreshold) {
        if (attackerOutcome == Outcome::Won) {
            writeOutcome(report, "Защищающаяся армия отступила и проиграла бой");
            defenderOutcome = Outcome::Lost;
        } else {
            writeOutcome(report, "Защищающаяся армия отступила и выиграла бой");
            defenderOutcome = Outcome::Won;
        }
    }
    if (defenderLoss == 100) {
        if (attackerOutcome == Outcome::Won) {
            writeOutcome(report, "Защищающаяся армия мертва и проиграла бой");
            defenderOutcome = Outcome::Lost;
        } else {
            writeOutcome(report, "Защищающаяся армия мертва и выиграла бой");
            defenderOutcome = Outcome::Won;
        }
    }

    // A partly surviving unit counts as whole before resurrection, so 0.2 becomes 1.
    for (SlotFigures& slot : attacker.slots) {
        slot.count = std::ceil(slot.count);
    }
    for (SlotFigures& slot : defender.slots) {
        slot.count = std::ceil(slot.count);
    }
    resurrect(attacker, fightingAttacker);
    resurrect(defender, fightingDefender);

    // Subtracting the negative share brings back the troops terror held out of the fight. With 10
    // given at -25, 7.5 fought; if none fell they were rounded up to 8, and 8 plus 2.5 is floored
    // to 10. Rounding down here keeps the earlier rounding up from creating an extra unit.
    for (int k = 1; k <= kSlotCount; ++k) {
        attacker.slot(k).count = std::floor(
            attacker.slot(k).count -
            givenAttacker.slot(k).count * terrorShare(input.attackerEffects, k) / 100);
        defender.slot(k).count = std::floor(
            defender.slot(k).count -
            givenDefender.slot(k).count * terrorShare(input.defenderEffects, k) / 100);
    }
    if (report != nullptr) {
        writeRoundBlock(*report, kResurrectionRound, givenAttacker, givenDefender, attacker,
                        defender, true);
    }

    // Survivor value is rounded up before it is subtracted: an army worth 1000 with survivors
    // worth 640.2 has lost 359. Resurrected and returned troops are included in the survivors.
    result.survivorValue[kDefender] = survivorValue(defender, context.unitLevel[kDefender]);
    result.lossValue[kDefender] =
        std::ceil(context.armyValue[kDefender] - std::ceil(result.survivorValue[kDefender]));
    result.survivorValue[kAttacker] = survivorValue(attacker, context.unitLevel[kAttacker]);
    result.lossValue[kAttacker] =
        std::ceil(context.armyValue[kAttacker] - std::ceil(result.survivorValue[kAttacker]));
    for (int k = 1; k <= kSlotCount; ++k) {
        result.survivors[kAttacker][static_cast<std::size_t>(k - 1)] = attacker.slot(k).count;
        result.survivors[kDefender][static_cast<std::size_t>(k - 1)] = defender.slot(k).count;
    }
    if (report != nullptr) {
        writeRatingLines(*report, input, result);
        if (course != nullptr) {
            recordEnd(*course, context, attacker, defender, result);
        }
    }
    return result;
}

} // namespace torvik
