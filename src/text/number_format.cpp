/*
 * Turns numbers into text and grouped text back into numbers. The formatters end in formatInteger
 * or, for doubles it cannot take, in the exact digits of decimal_digits.h.
 */
#include "text/number_format.h"

#include "text/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace torvik {
namespace {

void appendPadded(std::string& out, double group) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%03d", static_cast<int>(group));
    out += buffer;
}

} // namespace

// A positive fraction moves up to the next whole number: 1234567.2 becomes 1234568, splits into 0,
// 1, 234 and 568, and is written 1'234'568.
std::string formatGrouped(double x) {
    if (x != std::trunc(x)) {
        x = std::trunc(x) + 1;
    }
    const double billions = std::trunc(x / 1e9);
    const double millions = std::trunc((x - billions * 1e9) / 1e6);
    const double thousands = std::trunc((x - billions * 1e9 - millions * 1e6) / 1000);
    const double units = std::trunc(x - billions * 1e9 - millions * 1e6 - thousands * 1000);

    std::string text;
    if (billions != 0) {
        // Billions are the top group and are not split further: 1.5e12 gives 1500'000'000'000.
        text += formatWhole(billions);
        text += '\'';
        appendPadded(text, millions);
        text += '\'';
    } else if (millions != 0) {
        text += formatWhole(millions);
        text += '\'';
    }
    if (billions != 0 || millions != 0) {
        appendPadded(text, thousands);
        text += '\'';
    } else if (thousands != 0) {
        text += formatWhole(thousands);
        text += '\'';
    }
    // Once a higher group is written, the units need their zeros: 1000005 gives 1'000'005.
    if (billions != 0 || millions != 0 || thousands != 0) {
        appendPadded(text, units);
    } else {
        text += formatWhole(units);
    }
    return text;
}

std::string stripGroupMarks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c != '\'') {
            result += c;
        }
    }
    // Text that is empty or holds only marks becomes "0".
    return result.empty() ? std::string(1, '0') : result;
}

// Characters other than digits are skipped, so "1'234" gives 1234 and empty text gives 0.
double parseWholeNumber(std::string_view digits) {
    double value = 0;
    for (char c : digits) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
        }
    }
    return value;
}

std::string formatInteger(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating NUL, so result.ptr marks the end.
    return std::string(buffer, result.ptr);
}

std::string formatWhole(double value) {
    // The bound lies just under the int64 limit of about 9.22e18, beyond which the cast is
    // undefined. NaN and infinity fail the comparison too and go to formatAllDigits.
    if (std::fabs(value) < 9.0e18) {
        return formatInteger(static_cast<std::int64_t>(value));
    }
    return formatAllDigits(value);
}

std::string formatGeneral(double value) {
    return formatSignificant(value + 0.0, 15); // -0 is written 0
}

} // namespace torvik
