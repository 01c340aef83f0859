/*
 * Builds fixed battles as plain values: each function fills a fresh BattleScenario with terrain,
 * factions, counts, levels, buildings and magic, then returns it by value, so callers share no
 * state and get the same battle on each call. The magic passes through one helper that narrows its
 * arguments. fullMagicLists starts from longSiege, so a change to that battle's armies or
 * buildings reaches both. Timings are comparable between runs only while these numbers stay put.
 */
#include "benchmark_scenarios.h"

namespace torvik::bench {
namespace {

// Target, class and stat are cut to eight bits by the casts, so a value outside 0 to 255 would
// wrap silently; amount is passed on uncast. Fields not set here keep whatever MagicEntry gives
// them by default.
MagicEntry entry(int target, int unitClass, EffectStat stat, int amount) {
    MagicEntry magic;
    magic.target = static_cast<std::uint8_t>(target);
    magic.unitClass = static_cast<std::uint8_t>(unitClass);
    magic.stat = static_cast<std::uint8_t>(stat);
    magic.amount = amount;
    return magic;
}

} // namespace

BattleScenario longSiege() {
    BattleScenario scenario;
    scenario.terrain = 7; // steppe
    scenario.attacker.faction = Faction::Knight;
    scenario.defender.faction = Faction::Demon;
    scenario.attacker.counts = {50000, 20000, 15000, 12000, 3000, 800, 9000, 700};
    scenario.defender.counts = {60000, 25000, 14000, 10000, 2500, 900, 12000, 800};
    scenario.attacker.levels = {3, 2, 2, 3, 1, 2, 3, 2};
    scenario.defender.levels = {2, 3, 3, 2, 2, 3, 1, 3};
    scenario.buildings.set(BuildingKind::Tower, 4, 1);
    scenario.buildings.set(BuildingKind::Tower, 2, 1);
    scenario.buildings.set(BuildingKind::Fortification, 3, 2);
    scenario.specialisation = 1;
    scenario.attacker.magic.add(entry(1, 0, EffectStat::Defence, 40));
    scenario.attacker.magic.add(entry(1, 0, EffectStat::Health, 300));
    scenario.attacker.magic.add(entry(1, 6, EffectStat::Healing, 50));
    scenario.attacker.magic.add(entry(3, 0, EffectStat::Attack, 60));
    scenario.defender.magic.add(entry(1, 0, EffectStat::Defence, 45));
    scenario.defender.magic.add(entry(1, 0, EffectStat::Health, 300));
    scenario.defender.magic.add(entry(3, 0, EffectStat::Attack, 60));
    scenario.defender.magic.add(entry(1, 8, EffectStat::MageAbsorbMain, 20));
    return scenario;
}

BattleScenario massResurrection() {
    BattleScenario scenario;
    scenario.attacker.faction = Faction::Elf;
    scenario.defender.faction = Faction::Demon;
    scenario.terrain = 8;
    // Five slots of 900000 and one of 200000 make 4.7 million attackers, set against 3 million
    // defenders in a single slot. Levels match counts by position, so empty slots carry one too.
    scenario.attacker.counts = {900000, 900000, 900000, 900000, 900000, 200000, 0, 0};
    scenario.attacker.levels = {1, 1, 1, 1, 1, 3, 1, 1};
    scenario.defender.counts = {0, 0, 0, 0, 3000000, 0, 0, 0};
    scenario.defender.levels = {1, 1, 1, 1, 3, 1, 1, 1};
    scenario.attacker.magic.add(entry(1, 6, EffectStat::Healing, 100));
    scenario.attacker.magic.add(entry(1, 6, EffectStat::Health, 1000));
    return scenario;
}

BattleScenario fullMagicLists() {
    BattleScenario scenario = longSiege();
    // longSiege has already put four entries on each side; emptying both lists leaves the loop's
    // entries as the only ones.
    scenario.attacker.magic = {};
    scenario.defender.magic = {};
    constexpr EffectStat kStats[] = {EffectStat::Attack,  EffectStat::Defence, EffectStat::Health,
                                     EffectStat::Pursuit, EffectStat::Terror,  EffectStat::MaxDefence};
    for (int i = 0; i < kMagicListCapacity; ++i) {
        // Six stats against two alternating targets means a stat keeps its target: Attack, Health
        // and Terror get 1, the other three get 3. Classes run through 0 to 8, the defender's four
        // ahead. For i = 7 both sides get Defence on target 3; the attacker has class 7 and amount
        // 1, the defender class 2 and amount 4.
        const EffectStat stat = kStats[i % 6];
        const int target = i % 2 == 0 ? 1 : 3;
        scenario.attacker.magic.add(entry(target, i % 9, stat, 1 + i % 7));
        scenario.defender.magic.add(entry(target, (i + 4) % 9, stat, 2 + i % 5));
    }
    return scenario;
}

BattleScenario optimiserSiege() {
    BattleScenario scenario;
    scenario.terrain = 4;
    scenario.attacker.faction = Faction::Knight;
    scenario.defender.faction = Faction::DarkElf;
    // These counts are also the starting point handed to the search in the bookkeeping benchmark,
    // so changing them changes the path it takes as well as the battle.
    scenario.attacker.counts = {100000, 60000, 45000, 30000, 20000, 1500, 80000, 1200};
    scenario.attacker.levels = {2, 3, 3, 2, 3, 2, 2, 3};
    scenario.defender.counts = {20000, 40000, 25000, 20000, 15000, 1200, 30000, 900};
    scenario.defender.levels = {3, 3, 3, 3, 3, 3, 3, 3};
    scenario.buildings.set(BuildingKind::Tower, 6, 1);
    scenario.buildings.set(BuildingKind::MagicTower, 5, 1);
    scenario.buildings.set(BuildingKind::Fortification, 4, 3);
    scenario.specialisation = 2;
    scenario.attacker.magic.add(entry(1, 0, EffectStat::Attack, 25));
    scenario.attacker.magic.add(entry(1, 6, EffectStat::Healing, 30));
    scenario.attacker.magic.add(entry(3, 0, EffectStat::Defence, 10));
    scenario.defender.magic.add(entry(1, 0, EffectStat::Defence, 35));
    scenario.defender.magic.add(entry(1, 8, EffectStat::MageAbsorbTower, 50));
    scenario.defender.magic.add(entry(3, 0, EffectStat::Terror, 15));
    return scenario;
}

} // namespace torvik::bench
