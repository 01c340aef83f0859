/*
 * Works out how one side's blows reduce the other's troops. Records are unpacked into per-figure
 * arrays, struck in place and written back; the overloads on plain records wrap the in-place ones.
 * Both kinds of strike pass their net damage to one spreading routine, and the army strike adds
 * pursuit afterwards. The target's tower shield links the two strikes: what a volley leaves of it
 * also weakens magic towers in a later army strike.
 */
#include "engine/combat_round.h"

#include "engine/combat_side.h"

#include <cstring>

namespace torvik {
namespace {

constexpr std::size_t kMages = 7;

// Two doubles operated on together; the compiler maps this onto the machine's vector unit.
typedef double DoublePair __attribute__((vector_size(16)));

// Copying the bytes avoids reading a double array through a pointer of another type.
DoublePair loadPair(const double* source) {
    DoublePair pair;
    std::memcpy(&pair, source, sizeof pair);
    return pair;
}

void storePair(double* target, DoublePair pair) { std::memcpy(target, &pair, sizeof pair); }

// Pursuer slot -> pursued slot (0-based), in the order the blows land.
constexpr std::size_t kPursuit[4][2] = {{2, 1}, {3, 2}, {4, 3}, {1, 4}};

// Each blow is aimed at one slot, outside the general spread, and damage beyond what that slot can
// take is lost. For example, 10 pursuers with attack 20 and a 50% bonus against 30% defence deal
// 200 * 1.2 = 240; 30 targets of health 40 drop to (1200 - 240) / 40 = 24.
void pursue(const CombatSide& striker, CombatSide& target) {
    for (const auto& pair : kPursuit) {
        const std::size_t p = pair[0];
        const std::size_t q = pair[1];
        if (!(target.count[q] > 0)) {
            continue;
        }
        const double hit = striker.count[p] * striker.attack[p] *
                           (striker.pursuitShare[p] + 1 - target.defenceShare[q]);
        if (!(hit > 0)) {
            continue; // no blow, or one that defence cancels: nobody is hurt or revived
        }
        const double remaining = (target.count[q] * target.health[q] - hit) / target.health[q];
        target.count[q] = remaining < 0 ? 0 : remaining;
    }
}

} // namespace

double SideRecord::totalCount() const {
    double sum = 0;
    for (const SlotFigures& slot : slots) {
        sum += slot.count;
    }
    return sum;
}

CombatSide toCombatSide(const SideRecord& record) {
    CombatSide side;
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        const SlotFigures& slot = record.slots[k];
        side.count[k] = slot.count;
        side.attack[k] = slot.attack;
        side.health[k] = slot.health;
        // Defence above 100 makes this share negative, which spreadDamage treats as no harm to the
        // slot.
        side.firstPassShare[k] = 1 - slot.defence / 100;
        side.defenceShare[k] = slot.defence / 100;
        side.pursuitShare[k] = slot.ability / 100;
        side.garrisonAttack[k] = slot.garrisonAttack;
    }
    side.mageTowerAbsorb = record.slots[kMages].ability;
    side.towerDamage = record.towerDamage;
    side.magicTowerFactor = record.magicTowerFactor;
    side.towerShield = record.towerShield;
    side.mageAbsorption = record.mageAbsorption;
    side.perRoundDamage = record.perRoundDamage;
    side.ballistaDamage = record.ballistaDamage;
    side.ballistaShare = record.ballistaShare;
    return side;
}

// Only counts and tower figures go back; attack, health, defence and the other fields of `record`
// keep their values.
void storeCombatState(const CombatSide& side, SideRecord& record) {
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        record.slots[k].count = side.count[k];
    }
    record.towerDamage = side.towerDamage;
    record.magicTowerFactor = side.magicTowerFactor;
    record.towerShield = side.towerShield;
}

// Damage is divided per unit present, not per slot. Take 10 units of health 10 with 50% defence
// beside 30 of health 100 without any, and damage 1200: each unit faces 30, so the first slot
// comes to 10 * (10 - 15) / 10 = -5 and the second to 21. The 5 missing units pass on 5 * 10 = 50
// damage, which leaves the second slot at 20.5.
void spreadDamage(CombatSide& target, double damage) {
    if (!(damage > 0)) {
        return; // no slot would be hurt: a pass would change nothing
    }
    // Overflow is damage already reduced by defence: later passes take it whole.
    static constexpr SlotArray<double> kWhole = {1, 1, 1, 1, 1, 1, 1, 1};
    const SlotArray<double>* share = &target.firstPassShare;
    for (;;) {
        const double present = target.total();
        if (present == 0) {
            return;
        }
        const double perUnit = damage / present;
        // The arithmetic of all eight slots first, two at a time; element-wise operations give
        // the same bits as one slot after the other.
        alignas(16) SlotArray<double> hurt;
        alignas(16) SlotArray<double> remaining;
        const DoublePair perUnitPair = {perUnit, perUnit};
        for (std::size_t k = 0; k < kSlotCount; k += 2) {
            const DoublePair hurtPair = perUnitPair * loadPair(&(*share)[k]);
            const DoublePair health = loadPair(&target.health[k]);
            storePair(&hurt[k], hurtPair);
            // The division runs for empty slots too, so health must be nonzero in all eight.
            storePair(&remaining[k], loadPair(&target.count[k]) * (health - hurtPair) / health);
        }
        // Then the overflow, summed in slot order.
        double overflow = 0;
        bool anyLeft = false;
        for (std::size_t k = 0; k < kSlotCount; ++k) {
            // Without this test a negative share would raise the count. The damage such a slot
            // wards off is not passed to the others.
            if (hurt[k] > 0) {
                if (remaining[k] < 0) {
                    overflow += -remaining[k] * target.health[k];
                    remaining[k] = 0;
                }
                target.count[k] = remaining[k];
            }
            anyLeft = anyLeft || target.count[k] != 0;
        }
        // From the second pass on even a slot with full defence can lose units.
        share = &kWhole;
        // With nobody left the remaining overflow is dropped. Otherwise each further pass follows
        // the emptying of at least one slot, which bounds the loop.
        if (overflow == 0 || !anyLeft) {
            return;
        }
        damage = overflow;
    }
}

// The shield is used up by what it stops: towers of 500 against a shield of 800 do nothing and
// leave 300, while against a shield of 200 they deal 300 and leave 0.
void towerVolley(const CombatSide& striker, CombatSide& target) {
    double damage = striker.towerDamage - target.towerShield;
    if (damage < 0) {
        target.towerShield = -damage;
        damage = 0;
    } else {
        target.towerShield = 0;
    }
    spreadDamage(target, damage);
}

void armyStrike(const CombatSide& striker, CombatSide& target) {
    if (target.total() == 0) {
        return;
    }
    double army = 0;
    double garrison = 0;
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        army += striker.count[k] * striker.attack[k];
    }
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        garrison += striker.count[k] * striker.garrisonAttack[k];
    }
    // The shield is subtracted here but not reduced, and any excess does not offset the other
    // damage.
    double magicTowers = striker.magicTowerFactor * garrison - target.towerShield;
    if (magicTowers < 0) {
        magicTowers = 0;
    }
    const double damage = army + striker.perRoundDamage + striker.ballistaDamage +
                          striker.ballistaShare * garrison + magicTowers;
    // Uses the mages alive now, so losses from an earlier volley already lower the absorption.
    double net = damage - target.mageAbsorption * target.count[kMages];
    if (net < 0) {
        net = 0;
    }
    spreadDamage(target, net);
    // Pursuit comes last, so it meets the counts left by the spread and skips emptied slots. Mage
    // absorption does not reduce it, and it lands even when `net` is 0.
    pursue(striker, target);
}

// `target` is a copy, so the caller's record stays as it was; the call below picks the in-place
// overload.
SideRecord spreadDamage(SideRecord target, double damage) {
    CombatSide side = toCombatSide(target);
    spreadDamage(side, damage);
    storeCombatState(side, target);
    return target;
}

SideRecord towerVolley(const SideRecord& striker, SideRecord target) {
    CombatSide side = toCombatSide(target);
    towerVolley(toCombatSide(striker), side);
    storeCombatState(side, target);
    return target;
}

SideRecord armyStrike(const SideRecord& striker, SideRecord target) {
    CombatSide side = toCombatSide(target);
    armyStrike(toCombatSide(striker), side);
    storeCombatState(side, target);
    return target;
}

} // namespace torvik
