#pragma once
// Exact decimal texts of doubles, written by our own code so that the output is the same with
// every standard library and locale: printf's "%.Ng" and "%.0f" as the C locale writes them.

#include <string>

namespace torvik {

// `value` with `precision` (1..17) significant digits in printf's "%g" form: rounded to
// nearest with exact ties to even, trailing zeros dropped, exponent form ("1e+20") outside
// 1e-4 .. 10^precision. Infinity and NaN are written "inf" and "nan".
std::string formatSignificant(double value, int precision);

// A whole-valued `value` with all its digits and no fraction ("%.0f").
std::string formatAllDigits(double value);

} // namespace torvik
