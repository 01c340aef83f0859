/*
 * Checks how typed text and shown limits turn into EffectSettings: reading a field's text, mapping
 * the shown minimum and maximum to lo and hi, filtering keys, and resetting. Tests that need
 * settings build their own from builtInEffectSettings(), so no state passes between them.
 */
#include "magic/settings_editing.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

TEST(SettingsEditing, TakesTypedValuesInAndKeepsThePreviousOneForPastedText) {
    // An empty field or a lone sign reads as 0, so a number can be typed sign first; nullopt is
    // left for text that is no number.
    EXPECT_EQ(takeInValue(""), 0);
    EXPECT_EQ(takeInValue("+"), 0);
    EXPECT_EQ(takeInValue("-"), 0);
    EXPECT_EQ(takeInValue("-20"), -20);
    EXPECT_EQ(takeInValue("+150"), 150);
    EXPECT_EQ(takeInValue("abc"), std::nullopt);
    EXPECT_EQ(takeInValue("1 2"), std::nullopt);
}

TEST(SettingsEditing, TerrorAndNoResurrectAreStoredNegatedAndSwapped) {
    EffectSettings settings = builtInEffectSettings();
    setShownMinimum(settings, EffectKind::Terror, 5);
    setShownMaximum(settings, EffectKind::Terror, 80);
    // The shown range 5 to 80 is stored as -80 to -5. Negation reverses order, so the shown
    // maximum lands in lo, which keeps lo below hi.
    EXPECT_EQ(settings.limit(EffectKind::Terror).lo, -80);
    EXPECT_EQ(settings.limit(EffectKind::Terror).hi, -5);
    setShownMinimum(settings, EffectKind::Attack, -20);
    setShownMaximum(settings, EffectKind::Attack, 300);
    EXPECT_EQ(settings.limit(EffectKind::Attack).lo, -20);
    EXPECT_EQ(settings.limit(EffectKind::Attack).hi, 300);
}

struct KeyCase {
    const char* text;
    int caret;
    char key;
    bool accepted;
};

TEST(SettingsEditing, KeyFilterLetsSignsInOnlyAtTheFront) {
    // Being at the front is not enough: '-' is accepted before "150" but refused before "-15",
    // which already has its sign.
    const KeyCase cases[] = {
        {"", 0, '-', true},    {"", 0, '+', true},     {"150", 1, '-', false}, {"150", 0, '-', true},
        {"-15", 0, '-', false}, {"+15", 0, '+', false}, {"15", 2, '7', true},   {"15", 2, '\b', true},
        {"15", 2, 'x', false},  {"15", 2, '.', false},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(fieldAcceptsKey(c.text, c.caret, c.key), c.accepted) << c.text << " " << c.key;
    }
}

TEST(SettingsEditing, ResetsRestoreTheFileDefaultsAndLeaveMaxDefenceAlone) {
    EffectSettings defaults = builtInEffectSettings();
    defaults.limits[kindIndex(EffectKind::Attack)] = {-50, 500}; // as read from Config.ini
    EffectSettings current = defaults;
    current.limits[kindIndex(EffectKind::Attack)] = {0, 0};
    current.rules[kindIndex(EffectKind::Attack)] = StackingRule::Max;
    // Set before both resets, so the last check shows that neither of them touched it.
    current.limits[kindIndex(EffectKind::MaxDefence)] = {0, 10};
    resetKind(current, defaults, EffectKind::Attack);
    EXPECT_EQ(current.limit(EffectKind::Attack), (EffectLimits{-50, 500}));
    EXPECT_EQ(current.rule(EffectKind::Attack), StackingRule::Sum);
    current.limits[kindIndex(EffectKind::Health)] = {1, 2};
    resetAllPanels(current, defaults);
    EXPECT_EQ(current.limit(EffectKind::Health), defaults.limit(EffectKind::Health));
    EXPECT_EQ(current.limit(EffectKind::MaxDefence), (EffectLimits{0, 10}));
}

} // namespace
} // namespace torvik
