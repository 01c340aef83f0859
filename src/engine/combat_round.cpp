#include "engine/combat_round.h"

namespace torvik {
namespace {

// Pursuer slot -> pursued slot, in the order the blows land.
constexpr int kPursuit[4][2] = {{3, 2}, {4, 3}, {5, 4}, {2, 5}};

void pursue(const SideRecord& striker, SideRecord& target) {
    for (const auto& pair : kPursuit) {
        const SlotFigures& pursuer = striker.slot(pair[0]);
        SlotFigures& pursued = target.slot(pair[1]);
        if (!(pursued.count > 0)) {
            continue;
        }
        const double hit =
            pursuer.count * pursuer.attack * (pursuer.ability / 100 + 1 - pursued.defence / 100);
        if (!(hit > 0)) {
            continue; // no blow, or one that defence cancels: nobody is hurt or revived
        }
        const double remaining = (pursued.count * pursued.health - hit) / pursued.health;
        pursued.count = remaining < 0 ? 0 : remaining;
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

SideRecord spreadDamage(SideRecord target, double damage) {
    bool firstPass = true;
    for (;;) {
        const double present = target.totalCount();
        if (present == 0) {
            break;
        }
        const double perUnit = damage / present;
        double overflow = 0;
        bool anyLeft = false;
        for (SlotFigures& slot : target.slots) {
            const double reduction = firstPass ? 1 - slot.defence / 100 : 1;
            const double hurt = perUnit * reduction;
            if (hurt > 0) {
                double remaining = slot.count * (slot.health - hurt) / slot.health;
                if (remaining < 0) {
                    overflow += -remaining * slot.health;
                    remaining = 0;
                }
                slot.count = remaining;
            }
            anyLeft = anyLeft || slot.count != 0;
        }
        firstPass = false;
        if (overflow == 0 || !anyLeft) {
            break;
        }
        damage = overflow;
    }
    return target;
}

SideRecord towerVolley(const SideRecord& striker, SideRecord target) {
    double damage = striker.towerDamage - target.towerShield;
    if (damage < 0) {
        target.towerShield = -damage;
        damage = 0;
    } else {
        target.towerShield = 0;
    }
    return spreadDamage(target, damage);
}

SideRecord armyStrike(const SideRecord& striker, SideRecord target) {
    if (target.totalCount() == 0) {
        return target;
    }
    double army = 0;
    double garrison = 0;
    for (const SlotFigures& slot : striker.slots) {
        army += slot.count * slot.attack;
    }
    for (const SlotFigures& slot : striker.slots) {
        garrison += slot.count * slot.garrisonAttack;
    }
    double magicTowers = striker.magicTowerFactor * garrison - target.towerShield;
    if (magicTowers < 0) {
        magicTowers = 0;
    }
    const double damage = army + striker.perRoundDamage + striker.ballistaDamage +
                          striker.ballistaShare * garrison + magicTowers;
    double net = damage - target.mageAbsorption * target.slot(8).count;
    if (net < 0) {
        net = 0;
    }
    target = spreadDamage(target, net);
    pursue(striker, target);
    return target;
}

} // namespace torvik
