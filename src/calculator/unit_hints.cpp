/*
 * Builds the hint texts for the slots of both armies and for the defender's building places, out
 * of a scenario and the battle input prepared from it. One writer carries both inputs and the
 * decimal separator, and its methods return finished texts put together from number() and the
 * signed percentage helpers. The slots come first, then the places in their order, which matters
 * because the exact value a single tower shows depends on how many single towers came before it.
 */
#include "calculator/unit_hints.h"

#include "calculator/exact_attack_fill.h"
#include "data/battle_tables.h"
#include "data/unit_catalogue.h"
#include "text/number_format.h"

#include <cmath>

namespace torvik {
namespace {

class HintWriter {
  public:
    // The writer keeps references, so the scenario and the prepared input must outlive it.
    HintWriter(const BattleScenario& scenario, const BattleInput& prepared, char separator)
        : scenario_(scenario), prepared_(prepared), separator_(separator) {}

    std::string number(double value) const {
        std::string text = formatGeneral(value + 0.0); // a negative zero reads "0"
        for (char& c : text) {
            c = c == '.' ? separator_ : c;
        }
        return text;
    }

    // "+20%", "-10%", or nothing for 0.
    std::string change(double percent) const {
        // number() writes a minus sign itself, so only the plus is added here. Zero gets no sign,
        // which leaves exactly "0" for the test below to drop.
        std::string text = (percent > 0 ? "+" : "") + number(percent);
        return text == "0" ? std::string() : text + "%";
    }

    std::string unit(Side side, int slot) const {
        const ArmyInput& army = scenario_.army(side);
        const UnitStats& stats =
            unitStats(army.faction, static_cast<UnitClass>(slot), army.level(slot));
        const EffectTotals& totals =
            side == Side::Attacker ? prepared_.attackerEffects : prepared_.defenderEffects;
        // Slots are numbered from 1, while the effect totals and the exact attack values are
        // indexed from 0.
        const auto& effects = totals[static_cast<std::size_t>(slot - 1)];
        std::string attack;
        // Exact mode replaces the table's range with the entered value; the percentage after it is
        // still written. A table entry with equal ends is shown as one number, not as "5-5".
        if (army.attackLevel == AttackLevel::Exact) {
            attack = number(army.exactAttack[static_cast<std::size_t>(slot - 1)]);
        } else if (stats.attackMin == stats.attackMax) {
            attack = number(stats.attackMin);
        } else {
            attack = number(stats.attackMin) + "-" + number(stats.attackMax);
        }
        return "Атака: " + attack + "  " + change(effects[kindIndex(EffectKind::Attack)]) +
               kHintLineBreak + "Защита: " + number(effects[kindIndex(EffectKind::Defence)]) +
               kHintLineBreak + "Здоровье: " + number(stats.health) + "  " +
               change(effects[kindIndex(EffectKind::Health)]);
    }

    // " +20% ", " -5% " or nothing: the defender's figure less the attacker's, at least -100.
    std::string modifier(std::int32_t SiegeInput::*field) const {
        // A percentage taken from the two sides' siege figures. The spaces around the result are
        // part of the text, since callers join it directly to what stands before and after.
        const double d = siegePercentChange(scenario_.defender.siege, scenario_.attacker.siege, field);
        if (d > 0) {
            return " +" + number(d) + "% ";
        }
        return d < 0 ? " " + number(d) + "% " : std::string();
    }

    std::string fortification(const BuildingPlace& place, const std::string& countText) const {
        const FortificationFigures figures = fortificationFigures(place.level);
        const SpecialisationFigures special = defenderSpecialisation(scenario_.specialisation);
        const bool specialised = scenario_.specialisation > 0;
        // Bonuses are written beside the base figure and not added to it: a base of 12 with a
        // bonus of 3 reads "12+3". Without a specialisation the base figure stands alone.
        const std::string lossBonus =
            specialised ? "+" + number(special.fortificationLossBonus) : "";
        const std::string defenceBonus =
            specialised ? "+" + number(special.fortificationDefenceBonus) : "";
        return "Укрепление [" + number(place.level) + " ур.]" + countText + kHintLineBreak +
               "Потери противника: " + number(figures.enemyLosses) + lossBonus + " войск" +
               modifier(&SiegeInput::fortificationLoss) + countText + kHintLineBreak +
               "Защита гарнизона: +" + number(figures.garrisonDefence) + defenceBonus + countText;
    }

    std::string ordinaryTower(const std::string& countText, const std::string& catText,
                              int level) const {
        const int bonus = defenderSpecialisation(scenario_.specialisation).towerBonusPercent;
        const std::string towerBonus = bonus != 0 ? "+" + number(bonus) + "% " : "";
        return "Башня [" + number(level) + " ур.]" + catText + countText + kHintLineBreak +
               "Атака: " + number(towerAttack(level, AttackLevel::Min)) + "-" +
               number(towerAttack(level, AttackLevel::Max)) + towerBonus +
               modifier(&SiegeInput::towerChange) + countText;
    }

    std::string magicTower(const std::string& countText, const std::string& catText,
                           int level) const {
        // The tower's attack is a share of the whole garrison's. With 100 troops at 2.5 and 10 at
        // 3 the sum is 280; a factor of 0.33 gives 92.4, shown as 93. The garrison attack comes
        // from the prepared input, so battle set-up must have run before the hint is built.
        double garrison = 0;
        for (const SlotFigures& slot : prepared_.defender.slots) {
            garrison += slot.count * slot.garrisonAttack;
        }
        const double factor = magicTowerFactor(level);
        return "Магическая башня [" + number(level) + " ур.]" + catText + countText +
               kHintLineBreak + "коэффициент: " + number(factor) + countText + kHintLineBreak +
               "Атака: " + number(std::ceil(garrison * factor)) +
               modifier(&SiegeInput::magicTowerChange) + countText;
    }

  private:
    const BattleScenario& scenario_;
    const BattleInput& prepared_;
    char separator_;
};

} // namespace

UnitHints buildUnitHints(const BattleScenario& scenario, const BattleInput& prepared,
                         const BuildingPlaces& places, char decimalSeparator) {
    const HintWriter writer(scenario, prepared, decimalSeparator);
    UnitHints hints;
    for (Side side : {Side::Attacker, Side::Defender}) {
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            hints.units[sideIndex(side)][static_cast<std::size_t>(slot - 1)] =
                writer.unit(side, slot);
        }
    }
    const bool exactTowers = scenario.defender.attackLevel == AttackLevel::Exact;
    // One level is taken off both kinds of tower when the attacker's catapult counts, and catText
    // says so beside the lowered level: a level 5 tower reads as 4 and its figures are those of
    // level 4.
    const int catapult = catapultLowersTowers(scenario.attacker.siege) ? 1 : 0;
    const std::string catText = catapult != 0 ? " [ -1 ур. (катапульта атакующего)]" : "";
    int singleTowers = 0;
    for (int i = 0; i < places.size; ++i) {
        const BuildingPlace& place = places[i];
        const std::string countText = place.count >= 2 ? "  x" + writer.number(place.count) : "";
        std::string& hint = hints.places[static_cast<std::size_t>(i)];
        const int level = place.level - catapult;
        switch (place.kind) {
        case BuildingKind::Fortification:
            // A fortification gets neither the lowered level nor catText, so it shows its own
            // level.
            hint = writer.fortification(place, countText);
            break;
        case BuildingKind::Tower: {
            hints.towerCount += place.count;
            const double first = scenario.defender.exactAttack[8];
            const double second = scenario.defender.exactAttack[9];
            // With exact values 30 and 40, single towers in place order show 30, then 40, and a
            // third falls through to the table figures. A place with two or more towers shows 70
            // and does not advance singleTowers, so it takes no value away from the single ones.
            if (exactTowers && (place.count >= 2 || singleTowers < 2)) {
                // Two towers on one place show both exact values together; of single towers
                // the first has the ninth exact value, the second the tenth.
                double attack = first + second;
                if (place.count < 2) {
                    attack = singleTowers == 0 ? first : second;
                    ++singleTowers;
                }
                // The exact text names no level, because the entered value does not depend on it.
                hint = "Башня " + countText + kHintLineBreak + "Атака: " + writer.number(attack) +
                       writer.modifier(&SiegeInput::towerChange);
            } else {
                // Beyond the two exact values a tower is described by its table figures.
                hint = writer.ordinaryTower(countText, catText, level);
            }
            break;
        }
        case BuildingKind::MagicTower:
            hint = writer.magicTower(countText, catText, level);
            break;
        }
    }
    return hints;
}

} // namespace torvik
