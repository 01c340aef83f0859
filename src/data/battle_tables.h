#pragma once
// The game's small fixed tables for buildings, siege weapons, the Trojan horse and hero
// experience. Indices outside the documented ranges never reach these lookups.

#include "data/game_types.h"

namespace torvik {

inline constexpr int kMaxTowerLevel = 7;
inline constexpr int kMaxSiegeLevel = 5;

// Attack of one ordinary tower; `towerLevel` 0..7 (0 after a catapult), `level` Min..Max.
double towerAttack(int towerLevel, AttackLevel level);

// Coefficient of one magic tower; `towerLevel` 0..7.
double magicTowerFactor(int towerLevel);

struct FortificationFigures {
    int enemyLosses = 0;     // attacker units lost on the walls
    int garrisonDefence = 0; // defence points for every defender unit
};
// `level` 1..7.
FortificationFigures fortificationFigures(int level);

struct BallistaFigures {
    int damage = 0;       // flat damage every round
    int sharePercent = 0; // share of the garrison attack, in percent
};
// `weaponLevel` 0..5.
BallistaFigures ballistaFigures(int weaponLevel);

// Units the enemy loses to a Trojan horse of `level` 0..5.
int trojanHorseLosses(int level);

// The enemy's loss value is divided by this to give the hero's experience.
double heroExperienceDivisor(bool won);

} // namespace torvik
