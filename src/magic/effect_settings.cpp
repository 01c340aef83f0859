/*
 * Converts effect limits between the stored sign convention and the shown one, and builds the
 * starting settings. Both conversions and the lowest allowed limit branch on the same test for
 * negated kinds, so a change to that test reaches all three.
 */
#include "magic/effect_settings.h"

#include <limits>

namespace torvik {

bool isShownNegated(EffectKind kind) {
    return kind == EffectKind::Terror || kind == EffectKind::NoResurrect;
}

// Negating a range turns it round, so the ends swap too: Terror stored as {-90, 0} is shown as {0,
// 90}.
ShownLimits toShown(EffectKind kind, EffectLimits stored) {
    if (isShownNegated(kind)) {
        return {-stored.hi, -stored.lo};
    }
    return {stored.lo, stored.hi};
}

// -(-2147483648) does not fit 32 bits, so negated kinds start at -2147483647.
std::int32_t lowestLimit(EffectKind kind) {
    constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
    return isShownNegated(kind) ? kLowest + 1 : kLowest;
}

EffectLimits toStored(EffectKind kind, ShownLimits shown) {
    if (isShownNegated(kind)) {
        return {-shown.maximum, -shown.minimum};
    }
    return {shown.minimum, shown.maximum};
}

EffectSettings builtInEffectSettings() {
    struct Default {
        StackingRule rule;
        ShownLimits shown;
    };
    // Shown form, in EffectKind order.
    constexpr Default kDefaults[kEffectKindCount] = {
        {StackingRule::Max, {0, 90}},     {StackingRule::Sum, {-100, 1000}},
        {StackingRule::Sum, {0, 50}},     {StackingRule::Sum, {-90, 1000}},
        {StackingRule::Max, {-50, 50}},   {StackingRule::Sum, {-100, 100}},
        {StackingRule::Sum, {-100, 100}}, {StackingRule::Sum, {-100, 100}},
        {StackingRule::Sum, {0, 100}},    {StackingRule::Max, {0, 75}},
    };
    EffectSettings settings;
    // Row k belongs to the EffectKind with value k, so the table and the enum must keep one order.
    // NoResurrect's shown {0, 100} becomes {-100, 0}.
    for (int k = 0; k < kEffectKindCount; ++k) {
        const auto index = static_cast<std::size_t>(k);
        settings.rules[index] = kDefaults[k].rule;
        settings.limits[index] = toStored(static_cast<EffectKind>(k), kDefaults[k].shown);
    }
    return settings;
}

bool operator==(const EffectLimits& a, const EffectLimits& b) { return a.lo == b.lo && a.hi == b.hi; }

bool operator==(const EffectSettings& a, const EffectSettings& b) {
    return a.limits == b.limits && a.rules == b.rules;
}

} // namespace torvik
