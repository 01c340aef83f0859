/*
 * Turns text typed into a limit field into a number and stores it in the current settings, or
 * copies limits and rules back from the defaults. The key filter sees single keys, while
 * takeInValue checks the whole text and so also catches what was pasted.
 */
#include "magic/settings_editing.h"

#include "text/text_lines.h"

#include <limits>

namespace torvik {

std::optional<std::int32_t> takeInValue(std::string_view text) {
    if (text.empty() || text == "+" || text == "-") {
        return 0;
    }
    const std::optional<std::int64_t> value = parseInteger(text);
    // The lowest 32-bit value is refused because the setters below may negate what is accepted,
    // and 2147483648 doesn't fit.
    if (!value || *value < std::numeric_limits<std::int32_t>::min() + 1 ||
        *value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

void setShownMinimum(EffectSettings& current, EffectKind kind, std::int32_t value) {
    EffectLimits& limits = current.limits[static_cast<std::size_t>(kind)];
    // A negated kind shown as 10 to 30 is stored as lo -30 and hi -10, so its shown minimum lands
    // in hi.
    if (isShownNegated(kind)) {
        limits.hi = -value;
    } else {
        limits.lo = value;
    }
}

void setShownMaximum(EffectSettings& current, EffectKind kind, std::int32_t value) {
    EffectLimits& limits = current.limits[static_cast<std::size_t>(kind)];
    if (isShownNegated(kind)) {
        limits.lo = -value;
    } else {
        limits.hi = value;
    }
}

bool fieldAcceptsKey(std::string_view text, int caretPosition, char key) {
    if (key == '\b' || (key >= '0' && key <= '9')) {
        return true;
    }
    if (key == '+' || key == '-') {
        // "-" typed before "5" passes; before "-5" it doesn't.
        const bool signed_ = !text.empty() && (text.front() == '+' || text.front() == '-');
        return text.empty() || (caretPosition == 0 && !signed_);
    }
    return false;
}

void resetKind(EffectSettings& current, const EffectSettings& defaults, EffectKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    current.limits[index] = defaults.limits[index];
    current.rules[index] = defaults.rules[index];
}

void resetAllPanels(EffectSettings& current, const EffectSettings& defaults) {
    for (int k = 0; k < kEffectKindCount; ++k) {
        if (static_cast<EffectKind>(k) != EffectKind::MaxDefence) {
            resetKind(current, defaults, static_cast<EffectKind>(k));
        }
    }
}

} // namespace torvik
