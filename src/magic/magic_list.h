#pragma once
// A side's skills and spells (the magic list) and its siege means.

#include <array>
#include <cstdint>

namespace torvik {

inline constexpr int kMagicListCapacity = 100;
// An entry's amount is any whole number the 32-bit field holds; the limits of the settings,
// not the entry, keep an effect within reason.
inline constexpr std::int32_t kMaxMagicAmount = 2147483647;

enum class EffectTarget : std::uint8_t { Self = 1, Ally = 2, Enemy = 3 };

// Codes of the stat list in the magic dialog, 1..10.
enum class EffectStat : std::uint8_t {
    Attack = 1,
    Defence = 2,
    Health = 3,
    MageAbsorbMain = 4,
    Healing = 5,
    Pursuit = 6,
    Terror = 7,
    MageAbsorbTower = 8,
    NoResurrect = 9,
    MaxDefence = 10
};
inline constexpr int kEffectStatCount = 10;

struct MagicEntry {
    std::uint8_t terrain = 0;   // 0 all terrains, 1..9 one terrain
    std::uint8_t target = 1;    // EffectTarget code 1..3
    std::uint8_t unitClass = 0; // 0 all units, 1..8 one class
    std::uint8_t stat = 1;      // EffectStat code 1..10
    std::uint8_t negative = 0;  // the sign shown when the entry was made
    std::int32_t amount = 0;
    std::uint8_t absolute = 0; // the unit shown: 1 "ед.", 0 "%"

    friend bool operator==(const MagicEntry&, const MagicEntry&) = default;
};

// Entries in the order they were added; a fixed array so that copies never allocate.
struct MagicList {
    std::array<MagicEntry, kMagicListCapacity> entries{};
    int count = 0;

    bool full() const { return count >= kMagicListCapacity; }
    // Appends; the caller checks `full()` first.
    void add(const MagicEntry& entry) { entries[static_cast<std::size_t>(count++)] = entry; }
    const MagicEntry& operator[](int i) const { return entries[static_cast<std::size_t>(i)]; }
    // Removes entry `i` (0-based); the later ones move up one place.
    void removeAt(int i) {
        for (int next = i + 1; next < count; ++next) {
            entries[static_cast<std::size_t>(next - 1)] = entries[static_cast<std::size_t>(next)];
        }
        --count;
    }

    friend bool operator==(const MagicList& a, const MagicList& b) {
        if (a.count != b.count) {
            return false;
        }
        for (int i = 0; i < a.count; ++i) {
            if (!(a[i] == b[i])) {
                return false;
            }
        }
        return true;
    }
};

enum class SiegeWeapon : std::uint8_t { Catapult = 0, Ballista = 1 };

// The siege fields' limits, as the magic dialog's fields take them: four digits for the
// percentages, five for the damage in each round.
inline constexpr std::int32_t kMaxSiegePercent = 9999;
inline constexpr std::int32_t kMaxPerRound = 99999;

struct SiegeInput {
    SiegeWeapon weapon = SiegeWeapon::Catapult;
    std::uint8_t weaponLevel = 0;          // 0..5, 0 = none
    std::int32_t fortificationLoss = 0;    // "потери на укреплениях", %
    std::int32_t magicTowerChange = 0;     // "маг. башен", %
    std::int32_t towerChange = 0;          // "обычных башен", %
    std::uint8_t trojanHorse = 0;          // 0..5, 0 = none
    std::int32_t perRound = 0;             // "в каждом раунде", flat damage

    friend bool operator==(const SiegeInput&, const SiegeInput&) = default;
};

// A siege percentage in force: the defender's figure less the attacker's, at least -100.
inline double siegePercentChange(const SiegeInput& defender, const SiegeInput& attacker,
                                 std::int32_t SiegeInput::*field) {
    const double p = static_cast<double>(defender.*field) - static_cast<double>(attacker.*field);
    return p < -100 ? -100 : p;
}

// An attacker's catapult of level 1 or more makes every tower fight one level lower.
inline bool catapultLowersTowers(const SiegeInput& attackerSiege) {
    return attackerSiege.weapon == SiegeWeapon::Catapult && attackerSiege.weaponLevel > 0;
}

} // namespace torvik
