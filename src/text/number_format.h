#pragma once
// Locale-independent number texts shared by the report, the cost fields, hints and files.

#include <cstdint>
#include <string>
#include <string_view>

namespace torvik {

// A non-negative amount with "'" between groups of three digits, rounded up first:
// 5000 -> "5'000", 12.3 -> "13", 10^9 -> "1'000'000'000", 10^12 -> "1000'000'000'000".
std::string formatGrouped(double x);

// Removes every "'"; an empty result becomes "0".
std::string stripGroupMarks(std::string_view text);

// Reads a text of decimal digits (as written by formatGrouped after stripping) as a number.
double parseWholeNumber(std::string_view digits);

// Rounds to the nearest whole number, halves to the even neighbour (as std::nearbyint does in
// the default rounding mode, without the library call).
inline double roundHalfEven(double x) {
    constexpr double kTwo52 = 4503599627370496.0; // from here on every double is whole
    if (!(x < kTwo52 && x > -kTwo52)) {
        return x;
    }
    return x >= 0 ? (x + kTwo52) - kTwo52 : -((-x + kTwo52) - kTwo52);
}

// A whole number in plain decimal, "-" for negatives.
std::string formatInteger(std::int64_t value);

// A whole-valued double in plain decimal (the caller has rounded it).
std::string formatWhole(double value);

// The shortest general form with up to 15 significant digits ("2.5", "12250", "0.909090909090909");
// -0 is written "0".
std::string formatGeneral(double value);

} // namespace torvik
