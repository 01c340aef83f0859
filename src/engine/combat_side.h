#pragma once
// A side as the rounds fight with it: each per-slot figure in its own array, and the shares
// that stay fixed for the whole battle worked out once, so that a round does only the work
// that changes. Every stored share is computed exactly as the round formulas write it, so the
// results are the same to the last bit.

#include "engine/battle_records.h"

namespace torvik {

struct CombatSide {
    alignas(16) SlotArray<double> count{};
    alignas(16) SlotArray<double> attack{};
    alignas(16) SlotArray<double> health{};
    alignas(16) SlotArray<double> firstPassShare{}; // 1 - defence / 100
    alignas(16) SlotArray<double> defenceShare{};   // defence / 100
    alignas(16) SlotArray<double> pursuitShare{};   // ability / 100 (pursuit bonus)
    alignas(16) SlotArray<double> garrisonAttack{};
    double mageTowerAbsorb = 0; // tower damage one mage absorbs
    double towerDamage = 0;
    double magicTowerFactor = 0;
    double towerShield = 0;
    double mageAbsorption = 0;
    double perRoundDamage = 0;
    double ballistaDamage = 0;
    double ballistaShare = 0;

    double total() const { return totalOf(count); }
};

CombatSide toCombatSide(const SideRecord& record);

// Writes the changing figures (counts, tower figures and shield) back into `record`.
void storeCombatState(const CombatSide& side, SideRecord& record);

void spreadDamage(CombatSide& target, double damage);
void towerVolley(const CombatSide& striker, CombatSide& target);
void armyStrike(const CombatSide& striker, CombatSide& target);

} // namespace torvik
