/*
 * Turns doubles into decimal text with integer arithmetic, so no digit is lost before the one
 * deliberate rounding. exactDecimal splits a double into a 53-bit mantissa and a power of two, and
 * BigDecimal expands these into the full digit string. Both formatters set sign, infinity and NaN
 * aside, pass the absolute value through exactDecimal, shorten the digits with roundDigits and
 * then place point, zeros and exponent.
 */
#include "text/decimal_digits.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace torvik {
namespace {

// A non-negative whole number in base 10^9, least significant limb first.
class BigDecimal {
public:
    explicit BigDecimal(std::uint64_t value) {
        // The loop body runs once even for 0, so there is always a top limb for digits() to read.
        do {
            limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
            value /= kBase;
        } while (value != 0);
    }

    // `factor` * 10^9 must fit in 64 bits.
    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        // The carry stays below `factor`, but a factor such as 5^13 = 1220703125 is itself above
        // 10^9, so the last carry can need two new limbs.
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }

    // `chunk` must equal `base` to the power `chunkExponent`. An exponent of 56 with 5^13 takes
    // four chunk steps and then four single ones, instead of 56 passes over the limbs.
    void multiplyByPower(std::uint32_t base, std::uint32_t chunk, int chunkExponent, int exponent) {
        for (; exponent >= chunkExponent; exponent -= chunkExponent) {
            multiply(chunk);
        }
        for (; exponent > 0; --exponent) {
            multiply(base);
        }
    }

    std::string digits() const {
        std::string text = std::to_string(limbs_.back());
        for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
            const std::string limb = std::to_string(limbs_[i]);
            // Lower limbs need their leading zeros back: the limbs {5, 1} stand for 1000000005,
            // not 15.
            text.append(9 - limb.size(), '0');
            text += limb;
        }
        return text;
    }

private:
    static constexpr std::uint64_t kBase = 1000000000;
    std::vector<std::uint32_t> limbs_;
};

// The exact value of a finite, non-negative `value` as digits times 10^-fractionDigits.
struct ExactDecimal {
    std::string digits;
    int fractionDigits = 0;
};

ExactDecimal exactDecimal(double value) {
    int binaryExponent = 0;
    const double fraction = std::frexp(value, &binaryExponent); // value = fraction * 2^exp
    // A double has at most 53 significant bits, so scaling the fraction by 2^53 gives a whole
    // number and the cast drops nothing.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    binaryExponent -= 53;
    BigDecimal number(mantissa);
    ExactDecimal exact;
    if (binaryExponent >= 0) {
        number.multiplyByPower(2, 1u << 29, 29, binaryExponent);
    } else {
        // m * 2^-k = m * 5^k / 10^k
        number.multiplyByPower(5, 1220703125u, 13, -binaryExponent);
        // For 0.5 the mantissa is 2^52 and k is 53: 2^52 * 5^53 = 5 * 10^52, which has 53 digits,
        // all of them behind the point.
        exact.fractionDigits = -binaryExponent;
    }
    exact.digits = number.digits();
    return exact;
}

// Rounds the digit string to `count` digits, to nearest with exact ties to even. Returns true
// when the rounding carried into a new leading digit ("999" -> "100" with one more place).
bool roundDigits(std::string& digits, std::size_t count) {
    if (digits.size() <= count) {
        return false;
    }
    const char first = digits[count];
    bool roundUp = first > '5';
    if (first == '5') {
        // A 5 is a tie only when nothing but zeros follows. Cut to one digit, "25" gives "2", "35"
        // gives "4" and "251" gives "3".
        const bool exactTie = digits.find_first_not_of('0', count + 1) == std::string::npos;
        roundUp = !exactTie || (count > 0 && (digits[count - 1] - '0') % 2 == 1);
    }
    digits.resize(count);
    if (!roundUp) {
        return false;
    }
    for (std::size_t i = count; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    return true;
}

std::string nonFinite(double value) {
    return std::string(std::signbit(value) ? "-" : "") + (std::isnan(value) ? "nan" : "inf");
}

void dropTrailingZeros(std::string& text) {
    if (text.find('.') == std::string::npos) {
        return;
    }
    // The search stops at the point, so zeros of the whole part survive: "100.000" becomes "100."
    // and then "100".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
}

} // namespace

std::string formatSignificant(double value, int precision) {
    if (!std::isfinite(value)) {
        return nonFinite(value);
    }
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) {
        return sign + "0";
    }
    ExactDecimal exact = exactDecimal(std::fabs(value));
    std::string& digits = exact.digits;
    const std::size_t leadingZeros = digits.find_first_not_of('0');
    digits.erase(0, leadingZeros);
    // value = 0.d1d2... * 10^(point); the first digit's decimal exponent is point - 1.
    int exponent = static_cast<int>(digits.size()) - exact.fractionDigits - 1;
    // The carry has to reach the exponent before the form is chosen. With precision 6, 999999.5
    // has exponent 5, rounds to "100000" and exponent 6, and so comes out as "1e+06".
    if (roundDigits(digits, static_cast<std::size_t>(precision))) {
        ++exponent;
    }
    // roundDigits leaves at most `precision` digits, so the subtraction cannot wrap. Short strings
    // are filled up so that the split after the whole digits below stays inside the string.
    digits.append(static_cast<std::size_t>(precision) - digits.size(), '0');

    std::string text;
    if (exponent < -4 || exponent >= precision) {
        text = digits.substr(0, 1) + "." + digits.substr(1);
        dropTrailingZeros(text);
        const int magnitude = exponent < 0 ? -exponent : exponent;
        text += exponent < 0 ? "e-" : "e+";
        text += (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
    } else if (exponent < 0) {
        // 0.05 has exponent -2, which puts one zero between the point and the digits.
        text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        dropTrailingZeros(text);
    } else {
        const auto wholeDigits = static_cast<std::size_t>(exponent + 1);
        text = digits.substr(0, wholeDigits) + "." + digits.substr(wholeDigits);
        dropTrailingZeros(text);
    }
    return sign + text;
}

std::string formatAllDigits(double value) {
    if (!std::isfinite(value)) {
        return nonFinite(value);
    }
    const std::string sign = std::signbit(value) ? "-" : "";
    ExactDecimal exact = exactDecimal(std::fabs(value));
    std::string& digits = exact.digits;
    if (exact.fractionDigits > 0) {
        const auto fractionDigits = static_cast<std::size_t>(exact.fractionDigits);
        if (digits.size() < fractionDigits + 1) {
            // Values below 1 get zeros in front so that at least one whole digit exists for
            // roundDigits to keep and raise: 0.75 becomes "075..." and ends as "1".
            digits.insert(0, fractionDigits + 1 - digits.size(), '0');
        }
        const std::size_t whole = digits.size() - fractionDigits;
        // A carry keeps the digit count, so the lost place is added back: 9.5 is a tie after an
        // odd 9, becomes "1" with a carry, and then "10".
        if (roundDigits(digits, whole)) {
            digits += '0';
        }
    }
    return sign + digits;
}

} // namespace torvik
