/*
 * Plays one prepared battle from the pre-battle losses to the value of the survivors. Plain arrays
 * of counts carry each army through the stages: terror sets troops aside, fortifications and
 * Trojan horses take their toll, the rounds run on CombatSide copies, and the remainder is rounded
 * up, resurrected and rejoined by the troops set aside. The outcome is settled between the rounds
 * and the resurrection, so raised units cannot change it. Without a report the same figures are
 * worked out silently, and the course is recorded only along with a report.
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
// Array indices, one below the slot numbers: mercenaries are slot 7, mages slot 8.
constexpr std::size_t kMercenarySlot = 6;
constexpr std::size_t kMageSlot = 7;

// Terror takes a share of the troops out of the fight. Limits set far outside the defaults can
// push the total past that: a positive total would add troops and counts as none, and one
// beyond -100 would take away more troops than there are and counts as all of them.
SlotArray<double> terrorShares(const EffectTotals& totals) {
    SlotArray<double> shares;
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        const double terror = totals[k][kindIndex(EffectKind::Terror)];
        shares[k] = terror > 0 ? 0 : (terror < -100 ? -100 : terror);
    }
    return shares;
}

// The troops that go into the fight: the given counts less the share standing aside.
SlotArray<double> fightingCounts(const SideRecord& given, const SlotArray<double>& terror) {
    SlotArray<double> counts;
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        const double count = given.slots[k].count;
        // The share is zero or negative, so adding it takes troops away: 55 units at -10 leave
        // 49.5 to fight. Counts may be fractional from here until they are rounded up after the
        // last round.
        counts[k] = count + count * terror[k] / 100;
    }
    return counts;
}

// Pre-battle losses spare the mercenaries, so this sum tells whether an army has anyone who can
// take them.
double sumWithoutMercenaries(const SlotArray<double>& counts) {
    double sum = 0;
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        if (k != kMercenarySlot) {
            sum += counts[k];
        }
    }
    return sum;
}

// The given record with the counts of the moment, for the report's round blocks.
SideRecord shownRecord(const SideRecord& given, const SlotArray<double>& counts) {
    SideRecord record = given;
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        record.slots[k].count = counts[k];
    }
    return record;
}

// The defender's tower fire for round `round`; a catapult lowers every tower one level a round.
void setTowerFigures(CombatSide& defender, const BattleContext& context, int round) {
    const SiegeInput& attackerSiege = context.siege[kAttacker];
    const SiegeInput& defenderSiege = context.siege[kDefender];
    // With the catapult a level 3 tower fires as level 2 in round 1 and as level 1 in round 2, and
    // falls silent from round 3 on.
    const int levelLoss = catapultLowersTowers(context.siege[kAttacker]) ? round : 0;

    double magicFactor = 0;
    for (int level = 1; level <= kBuildingLevelCount; ++level) {
        const int towers = context.magicTowers[static_cast<std::size_t>(level - 1)];
        const int firing = level - levelLoss;
        if (towers >= 1 && firing >= 1) {
            magicFactor += towers * magicTowerFactor(firing);
        }
    }
    // The change is in percent, so 20 multiplies the factor by 1.2. Magic and ordinary towers each
    // read their own siege figure, picked by the member pointer.
    magicFactor *= 1 + siegePercentChange(defenderSiege, attackerSiege, &SiegeInput::magicTowerChange) / 100;
    defender.magicTowerFactor = magicFactor;

    double towerDamage = 0;
    if (context.defenderAttackLevel == AttackLevel::Exact) {
        // The two exact attacks replace the sum over the towers, so neither the level loss nor the
        // specialisation bonus enters; the siege change below still applies.
        towerDamage = context.exactTowerAttack[0] + context.exactTowerAttack[1];
    } else {
        for (int level = 1; level <= kBuildingLevelCount; ++level) {
            const int towers = context.ordinaryTowers[static_cast<std::size_t>(level - 1)];
            const int firing = level - levelLoss;
            if (towers >= 1 && firing >= 1) {
                // The bonus is an int: dividing by 100.0 keeps 15 percent as 0.15, where an
                // integer division would give 0.
                towerDamage += towers * towerAttack(firing, context.defenderAttackLevel) *
                               (1 + context.towerSpecialisationBonus / 100.0);
            }
        }
    }
    towerDamage *= 1 + siegePercentChange(defenderSiege, attackerSiege, &SiegeInput::towerChange) / 100;
    defender.towerDamage = towerDamage;
}

double survivorValue(const SlotArray<double>& counts, const SlotArray<std::uint8_t>& levels) {
    const SlotArray<double> prices = weightedPrices(levels);
    double value = 0;
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        value += prices[k] * counts[k];
    }
    return value;
}

void writeOutcome(Report* report, const char* line) {
    if (report != nullptr) {
        report->add(line);
    }
}

// Call it once the outcomes and money values in `result` are filled in, because the rewards are
// worked out from it.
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
    const SlotArray<double> attackerTerror = terrorShares(input.attackerEffects);
    const SlotArray<double> defenderTerror = terrorShares(input.defenderEffects);
    const SlotArray<double> fightingAttacker = fightingCounts(givenAttacker, attackerTerror);
    const SlotArray<double> fightingDefender = fightingCounts(givenDefender, defenderTerror);
    // The strengths are fixed before any pre-battle loss, so those losses count towards retreat:
    // 100 of 1000 fallen on the fortifications means the first round starts at a loss of 10
    // percent.
    const double attackerStrength = totalOf(fightingAttacker);
    const double defenderStrength = totalOf(fightingDefender);
    SlotArray<double> attacker = fightingAttacker;
    SlotArray<double> defender = fightingDefender;

    if (sumWithoutMercenaries(attacker) > 0) {
        int killed = 0;
        if (givenDefender.fortificationLosses != 0) {
            // The figure is kept in the defender's record but falls on the attacker. It has to be
            // made whole first, since losses are handed out in whole units.
            killed = applyDistributedLosses(
                attacker, static_cast<int>(roundHalfEven(givenDefender.fortificationLosses)));
        }
        if (context.hasFortification && report != nullptr) {
            report->addEmpty();
            report->add("Атакующий 1. Потери на укреплениях " + formatInteger(killed) + " юнитов");
        }
    }

    // Each flag guards the horse of the opposite side. They are read after the fortification
    // losses, so an attacker with nobody but mercenaries left gives the defender's horse nothing
    // to strike.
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

    // Only a reported battle needs whole records: for its round blocks and its course.
    const auto writeRound = [&](int round, const SlotArray<double>& attackerNow,
                                const SlotArray<double>& defenderNow, bool showLosses) {
        const SideRecord shownAttacker = shownRecord(givenAttacker, attackerNow);
        const SideRecord shownDefender = shownRecord(givenDefender, defenderNow);
        // The block measures losses against the whole army as given, while the course below
        // measures them against the troops that went into the fight. `report` is dereferenced
        // here, so callers test it first.
        writeRoundBlock(*report, round, givenAttacker, givenDefender, shownAttacker, shownDefender,
                        showLosses);
        // The course has places for rounds 0 to 20 only; round 21 would write past its arrays, and
        // recordEnd takes the resurrection instead.
        if (course != nullptr && round != kResurrectionRound) {
            recordRound(*course, round, context, shownAttacker, attackerStrength, shownDefender,
                        defenderStrength);
        }
    };
    if (report != nullptr) {
        writeRound(0, attacker, defender,
                   context.hasFortification || attackerHorse >= 1 || defenderHorse >= 1);
    }

    const double attackerThreshold = context.retreatThreshold[kAttacker];
    const double defenderThreshold = context.retreatThreshold[kDefender];
    CombatSide attackerFight = toCombatSide(givenAttacker);
    CombatSide defenderFight = toCombatSide(givenDefender);
    // The conversion took the counts of the given records; these replace them, otherwise troops
    // set aside by terror or already fallen would fight.
    attackerFight.count = attacker;
    defenderFight.count = defender;
    const bool towersLoseLevels = catapultLowersTowers(context.siege[kAttacker]);
    // With no catapult at work the tower figures are the same in every round, so they are set once
    // here instead of inside the loop.
    if (!towersLoseLevels) {
        setTowerFigures(defenderFight, context, 0);
    }
    int round = 0;
    for (round = 1;; ++round) {
        // The shields are renewed each round from the mages still standing and must be ready
        // before the volleys, which use them up.
        attackerFight.towerShield = attackerFight.count[kMageSlot] * attackerFight.mageTowerAbsorb;
        defenderFight.towerShield = defenderFight.count[kMageSlot] * defenderFight.mageTowerAbsorb;
        if (towersLoseLevels) {
            setTowerFigures(defenderFight, context, round);
        }
        // Both sides strike from the start-of-round state. The defender is not touched until
        // the attacker strikes back, so only the attacker's start needs keeping.
        const CombatSide attackerAtStart = attackerFight;
        // Towers fire before the army, so the army's damage is spread over the troops the volley
        // left.
        towerVolley(defenderFight, attackerFight);
        armyStrike(defenderFight, attackerFight);
        towerVolley(attackerAtStart, defenderFight);
        armyStrike(attackerAtStart, defenderFight);

        if (report != nullptr) {
            writeRound(round, attackerFight.count, defenderFight.count, true);
        }
        const double attackerLeft = attackerFight.total();
        const double defenderLeft = defenderFight.total();
        // The tests for zero are needed besides the percentages: an army that was empty from the
        // start has a loss of 0 percent and would not reach a threshold above zero.
        if (round == kRoundLimit ||
            lossPercent(attackerStrength, attackerLeft) >= attackerThreshold ||
            lossPercent(defenderStrength, defenderLeft) >= defenderThreshold ||
            attackerLeft == 0 || defenderLeft == 0) {
            break;
        }
    }
    attacker = attackerFight.count;
    defender = defenderFight.count;

    BattleResult result;
    result.roundsPlayed = round;
    Outcome& attackerOutcome = result.outcome[kAttacker];
    Outcome& defenderOutcome = result.outcome[kDefender];
    // Rounding down does not shift the retreat tests, as thresholds are whole: 30.7 still reaches
    // 30 and 29.9 still does not. It keeps an army at 99.6 percent from counting as dead.
    const double attackerLoss = std::floor(lossPercent(attackerStrength, totalOf(attacker)));
    const double defenderLoss = std::floor(lossPercent(defenderStrength, totalOf(defender)));
    // Reaching the round limit with both armies below their thresholds goes against the attacker.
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
    // The attacker's fate must be settled first, because it decides this one: if both sides reach
    // their thresholds, the attacker has lost and the defender wins although it retreated.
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

    for (std::size_t k = 0; k < kSlotCount; ++k) {
        // A partly lost unit counts as a whole survivor, 12.2 becoming 13, and resurrect requires
        // whole counts.
        attacker[k] = std::ceil(attacker[k]);
        defender[k] = std::ceil(defender[k]);
    }
    // Raising is measured against the troops that fought, so units set aside by terror are not
    // taken for fallen ones.
    resurrect(attacker, fightingAttacker, attackerStrength, givenAttacker.slot(kHealerClass).ability,
              givenAttacker.cannotResurrect);
    resurrect(defender, fightingDefender, defenderStrength, givenDefender.slot(kHealerClass).ability,
              givenDefender.cannotResurrect);

    for (std::size_t k = 0; k < kSlotCount; ++k) {
        // The share is negative, so subtracting it brings back the troops set aside. Of 55 units
        // at -10, 49.5 fought; unhurt they were rounded up to 50, and 50 + 5.5 = 55.5 is cut to
        // the original 55. Doing this before the resurrection would make its loss share too small.
        attacker[k] = std::floor(attacker[k] - givenAttacker.slots[k].count * attackerTerror[k] / 100);
        defender[k] = std::floor(defender[k] - givenDefender.slots[k].count * defenderTerror[k] / 100);
    }
    if (report != nullptr) {
        writeRound(kResurrectionRound, attacker, defender, true);
    }

    result.survivorValue[kDefender] = survivorValue(defender, context.unitLevel[kDefender]);
    // An army worth 10000 with survivors worth 7250.4 counts them as 7251 and its loss as 2749;
    // the survivor value itself stays unrounded in the result.
    result.lossValue[kDefender] =
        std::ceil(context.armyValue[kDefender] - std::ceil(result.survivorValue[kDefender]));
    result.survivorValue[kAttacker] = survivorValue(attacker, context.unitLevel[kAttacker]);
    result.lossValue[kAttacker] =
        std::ceil(context.armyValue[kAttacker] - std::ceil(result.survivorValue[kAttacker]));
    result.survivors = {attacker, defender};
    if (report != nullptr) {
        writeRatingLines(*report, input, result);
        if (course != nullptr) {
            recordEnd(*course, context, shownRecord(givenAttacker, attacker),
                      shownRecord(givenDefender, defender), result);
        }
    }
    return result;
}

} // namespace torvik
