/*
 * Answers look-ups from two constant tables and a few linear formulas, without any state. The
 * level ranges are preconditions checked by assert, so they go unchecked when NDEBUG is defined.
 */
#include "data/battle_tables.h"

#include <cassert>

namespace torvik {
namespace {

// Rows are tower levels 0 to 7; columns are the minimum, average and maximum attack.
constexpr double kTowerAttack[kMaxTowerLevel + 1][3] = {
    {0, 0, 0},           {600, 650, 700},       {1100, 1150, 1200},    {2000, 2250, 2500},
    {5000, 6000, 7000},  {10000, 11000, 12000}, {15000, 16500, 18000}, {20000, 22500, 25000},
};

constexpr double kMagicTowerFactor[kMaxTowerLevel + 1] = {0, 0.5, 0.7, 0.9, 1.1, 1.3, 1.5, 1.8};

} // namespace

double towerAttack(int towerLevel, AttackLevel level) {
    assert(towerLevel >= 0 && towerLevel <= kMaxTowerLevel);
    assert(level >= AttackLevel::Min && level <= AttackLevel::Max);
    // AttackLevel starts at 1, hence the subtraction: level 3 with Avg reads column 1, 2250. Exact
    // has no column.
    return kTowerAttack[towerLevel][static_cast<int>(level) - 1];
}

double magicTowerFactor(int towerLevel) {
    assert(towerLevel >= 0 && towerLevel <= kMaxTowerLevel);
    return kMagicTowerFactor[towerLevel];
}

FortificationFigures fortificationFigures(int level) {
    assert(level >= 1 && level <= kBuildingLevelCount);
    // Level 3 gives 90 losses and 4 defence points.
    return {30 * level, level + 1};
}

BallistaFigures ballistaFigures(int weaponLevel) {
    assert(weaponLevel >= 0 && weaponLevel <= kMaxSiegeLevel);
    return {5000 * weaponLevel, 2 * weaponLevel};
}

int trojanHorseLosses(int level) {
    assert(level >= 0 && level <= kMaxSiegeLevel);
    return 1000 * level;
}

double heroExperienceDivisor(bool won) { return won ? 5000.0 : 200000.0; }

} // namespace torvik
