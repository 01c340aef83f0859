#pragma once
// What the parameters dialog does to the current effect settings, apart from any widget:
// taking a typed minimum or maximum in, the key filter of its fields, and the resets.

#include "magic/effect_settings.h"

#include <optional>
#include <string_view>

namespace torvik {

// A field's text as the dialog takes it in: empty, "+" or "-" is 0; otherwise a signed whole
// number (a leading "+" allowed). Anything else (pasted text) gives nullopt: keep the value.
std::optional<std::int32_t> takeInValue(std::string_view text);

// Sets the shown minimum (or maximum) of `kind` in the current settings; Terror and
// NoResurrect are stored negated and swapped.
void setShownMinimum(EffectSettings& current, EffectKind kind, std::int32_t value);
void setShownMaximum(EffectSettings& current, EffectKind kind, std::int32_t value);

// The key filter: Backspace and digits always pass; "+" and "-" only into an empty field or
// before the first character of a text that has no sign yet.
bool fieldAcceptsKey(std::string_view text, int caretPosition, char key);

// "Сброс": the kind's limits and rule from the defaults. "Сбросить все по умолчанию": the same
// for every kind that has a panel (all but MaxDefence).
void resetKind(EffectSettings& current, const EffectSettings& defaults, EffectKind kind);
void resetAllPanels(EffectSettings& current, const EffectSettings& defaults);

} // namespace torvik
