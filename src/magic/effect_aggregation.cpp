/*
 * Turns one side's list of magic entries into amounts per unit class and effect kind, reports
 * them, and merges both sides' amounts into bounded totals. collectMagic keeps what a side does to
 * its own troops apart from what it does to the enemy. Hostile amounts are stored as entered: the
 * minus appears in the report's wording and in the subtraction done by combineEffects, not in the
 * matrix. writeMagicSection prints a collected result before any limits on the totals apply, so
 * the report can show more than combineEffects finally grants.
 */
#include "magic/effect_aggregation.h"

#include "data/unit_catalogue.h"
#include "text/number_format.h"

namespace torvik {
namespace {

// Maps a 1-based stat code to its kind; stat 4, for example, reads index 3 and gives
// MageAbsorbMain. There is no range check here: callers must have passed the entry through applies
// first.
EffectKind kindOfStat(int stat) {
    constexpr EffectKind kKinds[kEffectStatCount] = {
        EffectKind::Attack,          EffectKind::Defence,        EffectKind::Health,
        EffectKind::MageAbsorbMain,  EffectKind::Healing,        EffectKind::Pursuit,
        EffectKind::Terror,          EffectKind::MageAbsorbTower, EffectKind::NoResurrect,
        EffectKind::MaxDefence};
    return kKinds[stat - 1];
}

// Tower absorption and the resurrection ban are dropped for other classes even when an entry names
// all of them. Healing and main absorption are stored for whichever class is named, and classLine
// limits their printing to healers and mages.
bool classReceives(int stat, int unitClass) {
    switch (static_cast<EffectStat>(stat)) {
    case EffectStat::MageAbsorbTower:
        return unitClass == kMageClass;
    case EffectStat::NoResurrect:
        return unitClass == kHealerClass;
    default:
        return true;
    }
}

// The stat range protects the table lookup in kindOfStat, and the class bound matches the rows of
// the matrix. A terrain or class of 0 passes and means "all" to the code that follows.
bool hasValidCodes(const MagicEntry& entry) {
    return entry.terrain <= kTerrainCount && entry.target >= 1 && entry.target <= 3 &&
           entry.unitClass <= kSlotCount && entry.stat >= 1 && entry.stat <= kEffectStatCount;
}

// With 20 in the cell, an amount of 15 gives 35 under Sum and leaves 20 under Max. Under Max a
// negative amount cannot displace a 0.
void stack(double& cell, double amount, StackingRule rule) {
    if (rule == StackingRule::Sum) {
        cell = cell + amount;
    } else if (amount > cell) {
        cell = amount;
    }
}

// Of the target codes that hasValidCodes lets through, just Self and Enemy count here. matrixFor
// relies on this, since it treats whatever is not Self as hostile.
bool applies(const MagicEntry& entry, int terrainCode) {
    return hasValidCodes(entry) && (entry.terrain == 0 || entry.terrain == terrainCode) &&
           (entry.target == static_cast<int>(EffectTarget::Self) ||
            entry.target == static_cast<int>(EffectTarget::Enemy));
}

EffectMatrix& matrixFor(CollectedMagic& magic, const MagicEntry& entry) {
    return entry.target == static_cast<int>(EffectTarget::Self) ? magic.own : magic.hostile;
}

// Magnitudes are added so that opposite values do not cancel: +10 for one class and -10 for
// another give 20, and the block is still printed.
double sumOfMagnitudes(const EffectMatrix& matrix) {
    double sum = 0;
    for (const auto& row : matrix) {
        for (double value : row) {
            sum += value < 0 ? -value : value;
        }
    }
    return sum;
}

// The common MaxDefence value when every class has the same non-zero one, else 0.
double commonMaxDefence(const EffectMatrix& matrix) {
    // If one class has 8 and the others 5, the result is 0 and each class line states its own
    // value instead. A shared 0 also returns 0, so callers need a single test.
    const double first = cell(matrix, 1, EffectKind::MaxDefence);
    for (int c = 2; c <= kSlotCount; ++c) {
        if (cell(matrix, c, EffectKind::MaxDefence) != first) {
            return 0;
        }
    }
    return first;
}

std::string number(double value) { return formatWhole(value); }

// The sign shows whose block is being written, not the sign of the value: a hostile amount of 20
// is printed with a minus because it will be subtracted from the other side.
std::string withSign(double value, bool own) { return (own ? "+" : "-") + number(value); }

// One class line of an own (`own`) or hostile block; empty when nothing is to be said.
std::string classLine(const EffectMatrix& matrix, int c, bool own, bool commonLinePrinted) {
    // Values are tested for exactly 0, so an effect that was not given leaves no trace in the
    // line.
    const auto value = [&](EffectKind kind) { return cell(matrix, c, kind); };
    std::string parts;
    if (value(EffectKind::Attack) != 0) {
        parts += std::string(statWord(StatWord::Attack)) + withSign(value(EffectKind::Attack), own) + "%; ";
    }
    if (value(EffectKind::Defence) != 0) {
        parts += std::string(statWord(StatWord::Defence)) + withSign(value(EffectKind::Defence), own) + "; ";
    }
    if (value(EffectKind::Health) != 0) {
        parts += std::string(statWord(StatWord::Health)) + withSign(value(EffectKind::Health), own) + "%; ";
    }
    // Class tests are needed here because an entry for all classes fills the healing cell of each
    // class, not just the healers'.
    if (c == kHealerClass && value(EffectKind::Healing) != 0) {
        parts += std::string(statWord(StatWord::Heals)) + (own ? " +" : " -") +
                 number(value(EffectKind::Healing)) + "%; ";
    }
    if (c == kMageClass && value(EffectKind::MageAbsorbMain) != 0) {
        parts += std::string(statWord(StatWord::Absorbs)) + (own ? " " : " -") +
                 number(value(EffectKind::MageAbsorbMain)) + "ед. урона; ";
    }
    if (value(EffectKind::Pursuit) != 0 && pursues(c)) {
        parts += std::string(statWord(StatWord::Pursues)) + (own ? " +" : " -") +
                 number(value(EffectKind::Pursuit)) + "%; ";
    }
    if (c == kMageClass && value(EffectKind::MageAbsorbTower) != 0) {
        parts += std::string(statWord(StatWord::Absorbs)) + "урон башен на " +
                 number(value(EffectKind::MageAbsorbTower)) + (own ? "% больше; " : "% меньше; ");
    }
    // Skipped when writeBlock has already printed one line for all classes, which would otherwise
    // be repeated per class.
    if (!commonLinePrinted && value(EffectKind::MaxDefence) != 0) {
        parts += (own ? "макс.защ.>на " : "макс.защ.<на ") + number(value(EffectKind::MaxDefence));
    }
    // An empty result tells writeBlock to leave the class out, rather than print its name with
    // nothing after it.
    if (parts.empty()) {
        return parts;
    }
    return std::string(className(static_cast<UnitClass>(c))) + ": " + parts;
}

// An all-zero matrix prints nothing, not even the heading. The own block returns early because the
// resurrection ban and the terror line that follow are worded for the enemy's troops.
void writeBlock(Report& report, Side side, const EffectMatrix& matrix, bool own) {
    if (sumOfMagnitudes(matrix) == 0) {
        return;
    }
    const std::string indent(side == Side::Attacker ? 9 : 11, ' ');
    report.add(indent + (own ? "На свои войска:" : "На войска противника:"));
    const double common = commonMaxDefence(matrix);
    if (common != 0) {
        report.add((own ? "макс. защита всех войск увеличена на " : "макс. защита всех войск уменьшена на ") +
                   number(common));
    }
    for (int c = 1; c <= kSlotCount; ++c) {
        std::string line = classLine(matrix, c, own, common != 0);
        if (!line.empty()) {
            report.add(std::move(line));
        }
    }
    if (own) {
        // Class 1 stands for the whole army: collectMagic writes Terror to each class alike.
        if (cell(matrix, 1, EffectKind::Terror) != 0) {
            report.add("с " + number(cell(matrix, 1, EffectKind::Terror)) +
                       "% своих войск снимается заклятие ужаса");
        }
        return;
    }
    // The healers' row is the one to read, as classReceives keeps this effect out of the others.
    if (cell(matrix, kHealerClass, EffectKind::NoResurrect) != 0) {
        report.add("целители не могут воскресить " +
                   number(cell(matrix, kHealerClass, EffectKind::NoResurrect)) + "% погибших войск");
    }
    if (cell(matrix, 1, EffectKind::Terror) != 0) {
        report.add(number(cell(matrix, 1, EffectKind::Terror)) + "% войск противника не участвует в бою");
    }
}

double clamp(double value, const EffectLimits& limits) {
    if (value < limits.lo) {
        value = limits.lo;
    }
    if (value > limits.hi) {
        value = limits.hi;
    }
    return value;
}

} // namespace

// Works in two passes because Terror follows rules of its own: it is capped per entry and ignores
// the entry's class. The result holds raw stacked amounts; the limits on totals are left to
// combineEffects.
CollectedMagic collectMagic(const MagicList& magic, const SiegeInput& siege, int terrainCode,
                            const EffectSettings& settings) {
    CollectedMagic collected;
    for (int i = 0; i < magic.count; ++i) {
        const MagicEntry& entry = magic[i];
        if (!applies(entry, terrainCode) || entry.stat == static_cast<int>(EffectStat::Terror)) {
            continue;
        }
        const EffectKind kind = kindOfStat(entry.stat);
        EffectMatrix& matrix = matrixFor(collected, entry);
        for (int c = 1; c <= kSlotCount; ++c) {
            if ((entry.unitClass == 0 || entry.unitClass == c) && classReceives(entry.stat, c)) {
                stack(cell(matrix, c, kind), entry.amount, settings.rule(kind));
                // A non-zero amount marks the magic as shown even if stacking hides it, as when
                // +10 and -10 sum to 0 or a smaller amount loses under Max.
                collected.magicShown = collected.magicShown || entry.amount != 0;
            }
        }
    }
    // Hostile terror is subtracted later, so its bound is the lower limit with the sign turned: a
    // limit of -90 gives a cap of 90.
    const double terrorCap = -static_cast<double>(settings.limit(EffectKind::Terror).lo);
    for (int i = 0; i < magic.count; ++i) {
        const MagicEntry& entry = magic[i];
        if (!applies(entry, terrainCode) || entry.stat != static_cast<int>(EffectStat::Terror)) {
            continue;
        }
        // The cap applies to each entry, not to their stack. With a cap of 90, an entry of 120
        // counts as 90, but two entries of 60 under Sum still reach 120 until combineEffects
        // limits the total.
        const double amount = entry.amount > terrorCap ? terrorCap : entry.amount;
        EffectMatrix& matrix = matrixFor(collected, entry);
        for (int c = 1; c <= kSlotCount; ++c) {
            stack(cell(matrix, c, EffectKind::Terror), amount, settings.rule(EffectKind::Terror));
        }
        collected.magicShown = collected.magicShown || amount != 0;
    }
    // Siege means alone are enough to bring up the section's heading, even with an empty list.
    if (siege.weaponLevel != 0 || siege.fortificationLoss != 0 || siege.magicTowerChange != 0 ||
        siege.towerChange != 0) {
        collected.magicShown = true;
    }
    return collected;
}

// Pass the same siege values that collectMagic was given: it set magicShown from them, and the
// siege lines below are printed without consulting that flag. With different values they could
// appear without their heading.
void writeMagicSection(Report& report, Side side, const CollectedMagic& magic,
                       const SiegeInput& siege) {
    const bool attacker = side == Side::Attacker;
    if (magic.magicShown) {
        report.add(attacker ? "      Магия 1 атакующего:" : "        Магия 1 защищающегося:");
    }
    if (siege.weaponLevel != 0) {
        report.add(std::string(siege.weapon == SiegeWeapon::Catapult ? "катапульта" : "баллиста") +
                   " " + formatInteger(siege.weaponLevel) + " уровня");
    }
    if (siege.fortificationLoss != 0) {
        // Values are printed as stored and the side picks the direction: the attacker's siege
        // means lower these figures, the defender's raise them.
        report.add((attacker ? "потери на укреплениях -" : "потери на укреплениях +") +
                   formatInteger(siege.fortificationLoss) + "%");
    }
    if (siege.magicTowerChange != 0) {
        report.add((attacker ? "атака магических башен уменьшена на "
                             : "атака магических башен увеличена на ") +
                   formatInteger(siege.magicTowerChange) + "%");
    }
    if (siege.towerChange != 0) {
        report.add((attacker ? "атака обычных башен уменьшена на " : "атака обычных башен увеличена на ") +
                   formatInteger(siege.towerChange) + "%");
    }
    writeBlock(report, side, magic.own, true);
    writeBlock(report, side, magic.hostile, false);
    if (magic.magicShown) {
        report.addEmpty();
    }
}

// enemyHostile is the hostile matrix of the opposing side, not of the side being totalled. With 10
// from the situation, 20 of its own and 15 from the enemy, a cell becomes 10 + 20 - 15 = 15 before
// limits.
EffectMatrix combineEffects(const EffectMatrix& situation, const EffectMatrix& own,
                            const EffectMatrix& enemyHostile, const EffectSettings& settings) {
    EffectMatrix totals{};
    for (int c = 1; c <= kSlotCount; ++c) {
        for (int k = 0; k < kEffectKindCount; ++k) {
            const auto kind = static_cast<EffectKind>(k);
            cell(totals, c, kind) = cell(situation, c, kind) + cell(own, c, kind) - cell(enemyHostile, c, kind);
        }
    }
    const double defenceMax = settings.limit(EffectKind::Defence).hi;
    const EffectLimits& maxDefenceLimits = settings.limit(EffectKind::MaxDefence);
    for (int c = 1; c <= kSlotCount; ++c) {
        for (int k = 0; k < kEffectKindCount; ++k) {
            const auto kind = static_cast<EffectKind>(k);
            // These two wait for the steps below, because the ceiling for Defence depends on the
            // class's MaxDefence.
            if (kind != EffectKind::Defence && kind != EffectKind::MaxDefence) {
                cell(totals, c, kind) = clamp(cell(totals, c, kind), settings.limit(kind));
            }
        }
        // This cell is a change to the ordinary defence maximum, so the sum of the two is what
        // must stay within the limits. With a maximum of 60 and an upper limit of 80, a change of
        // +30 would make 90 and is cut to 20.
        double& maxDefence = cell(totals, c, EffectKind::MaxDefence);
        if (defenceMax + maxDefence < maxDefenceLimits.lo) {
            maxDefence = maxDefenceLimits.lo - defenceMax;
        }
        if (defenceMax + maxDefence > maxDefenceLimits.hi) {
            maxDefence = maxDefenceLimits.hi - defenceMax;
        }
        // Must follow the bounding of maxDefence, which sets the ceiling used here. With 60 and a
        // change of 20, a defence of 95 becomes 80. The ceiling is tested last, so it wins should
        // it lie below the lower limit.
        double& defence = cell(totals, c, EffectKind::Defence);
        if (defence < settings.limit(EffectKind::Defence).lo) {
            defence = settings.limit(EffectKind::Defence).lo;
        }
        if (defence > defenceMax + maxDefence) {
            defence = defenceMax + maxDefence;
        }
    }
    return totals;
}

} // namespace torvik
