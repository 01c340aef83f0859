#pragma once
// The text of an exact attack value ("точн."), as a player types it and as the fields show it.
// One rule for the window and the web page: digits with at most one decimal separator, "," or
// ".", at most 7 characters in all; an empty field means 0. A refused text changes nothing: the
// value in force stays, and the message says why and which value that is.

#include <optional>
#include <string>
#include <string_view>

namespace torvik {

inline constexpr std::size_t kExactValueCharacters = 7;

struct ExactValueReading {
    double value = 0;    // the value read, or the value in force when refused
    std::string refusal; // empty when the text was taken; else a Russian message for the player
};

// Reads `text` (UTF-8) as typed into an exact value field; `inForce` is the value the field had
// before, kept when the text is refused.
ExactValueReading readExactValueText(std::string_view text, double inForce);

// The field's text of `value`: plain decimal digits (no exponent), up to 15 significant digits,
// with `separator` before the fraction. A value typed by the rule above is shown with the
// digits typed, less leading and trailing zeros.
std::string exactValueText(double value, char separator = '.');

} // namespace torvik
