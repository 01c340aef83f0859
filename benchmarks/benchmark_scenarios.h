#pragma once
// Battles that exercise the engine's expensive paths, shared by the benchmarks and the
// allocation test.

#include "engine/battle_scenario.h"

namespace torvik::bench {

// All sixteen slots filled, two ordinary towers, magic on both sides; lasts twenty rounds.
BattleScenario longSiege();

// Healers able to raise hundreds of thousands of units after a bloody battle.
BattleScenario massResurrection();

// One hundred magic entries on each side.
BattleScenario fullMagicLists();

// An attacker in all eight slots with counts up to 100000 against a defender with towers and
// magic: the optimiser's heavy case.
BattleScenario optimiserSiege();

} // namespace torvik::bench
