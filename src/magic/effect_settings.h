#pragma once
// How several skills and spells of one kind combine, and the limits of every kind.
//
// Limits are kept in the engine's sign convention. Terror and NoResurrect are losses, so the
// engine holds them as non-positive numbers; players see them negated and swapped.

#include <array>
#include <cstdint>

namespace torvik {

enum class EffectKind : std::uint8_t {
    Terror = 0,
    Attack = 1,
    Defence = 2,
    Health = 3,
    MageAbsorbMain = 4,
    Healing = 5,
    Pursuit = 6,
    MageAbsorbTower = 7,
    NoResurrect = 8,
    MaxDefence = 9
};
inline constexpr int kEffectKindCount = 10;

inline constexpr int kindIndex(EffectKind kind) { return static_cast<int>(kind); }

enum class StackingRule : std::uint8_t { Sum = 1, Max = 2 };

struct EffectLimits {
    std::int32_t lo = 0;
    std::int32_t hi = 0;
};

struct EffectSettings {
    std::array<EffectLimits, kEffectKindCount> limits{};
    std::array<StackingRule, kEffectKindCount> rules{};

    const EffectLimits& limit(EffectKind kind) const { return limits[static_cast<std::size_t>(kind)]; }
    StackingRule rule(EffectKind kind) const { return rules[static_cast<std::size_t>(kind)]; }
};

// The limits as the player sees them in the parameters dialog and in Config.ini.
struct ShownLimits {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
};

// True for the kinds shown negated and swapped (Terror, NoResurrect).
bool isShownNegated(EffectKind kind);
ShownLimits toShown(EffectKind kind, EffectLimits stored);
// The lowest limit a kind takes, stored or shown: a negated kind's limits must have a negation,
// so they stop one above the 32-bit minimum. The highest is the 32-bit maximum for every kind.
std::int32_t lowestLimit(EffectKind kind);
EffectLimits toStored(EffectKind kind, ShownLimits shown);

// The values the program starts with before Config.ini is read.
EffectSettings builtInEffectSettings();

inline constexpr std::int32_t kDefaultOptimiserStep = 100;

bool operator==(const EffectLimits& a, const EffectLimits& b);
bool operator==(const EffectSettings& a, const EffectSettings& b);

} // namespace torvik
