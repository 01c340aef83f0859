/*
 * Checks two number formatters against std::to_chars, which serves as the reference for both.
 * formatSignificant is compared at several precisions and also against a table of literal texts,
 * formatAllDigits only against the reference. Random bit patterns from fixed seeds cover the range
 * of double, so a failing value comes up again on the next run.
 */
#include "text/decimal_digits.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace torvik {
namespace {

// The general format with a precision follows printf's %.*g. At 17 digits the longest text, such
// as -1.7976931348623157e+308, has 24 characters, so 64 are enough. to_chars writes no terminator,
// hence the end pointer.
std::string standardGeneral(double value, int precision) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return std::string(buffer, result.ptr);
}

// The largest double has 309 digits before the point, 310 characters with a sign, so a buffer of
// 64 would not do here.
std::string standardFixed(double value) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

double fromBits(std::uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

struct SignificantCase {
    double value;
    int precision;
    const char* text;
};

class FormatSignificant : public testing::TestWithParam<SignificantCase> {};

TEST_P(FormatSignificant, WritesWhatPrintfWrites) {
    EXPECT_EQ(formatSignificant(GetParam().value, GetParam().precision), GetParam().text);
}

// Scientific form starts when the decimal exponent is below -4 or reaches the precision: 1e15 at
// 15 digits switches, 999999999999999 does not. Rounding comes first, so 9999999999999998 carries
// through all its nines and becomes 1e+16.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatSignificant,
    testing::Values(SignificantCase{0.0, 15, "0"}, SignificantCase{-0.0, 15, "-0"},
                    SignificantCase{2.5, 15, "2.5"}, SignificantCase{12250, 15, "12250"},
                    SignificantCase{0.1, 15, "0.1"}, SignificantCase{0.1, 17, "0.10000000000000001"},
                    SignificantCase{1e15, 15, "1e+15"}, SignificantCase{999999999999999.0, 15, "999999999999999"},
                    SignificantCase{9999999999999998.0, 15, "1e+16"}, SignificantCase{0.0001, 15, "0.0001"},
                    SignificantCase{0.00001, 15, "1e-05"}, SignificantCase{1e300, 15, "1e+300"},
                    // exact ties go to the even neighbour, anything above a tie goes up
                    SignificantCase{2.5, 1, "2"}, SignificantCase{3.5, 1, "4"},
                    SignificantCase{0.125, 2, "0.12"}, SignificantCase{0.375, 2, "0.38"},
                    SignificantCase{2.5000001, 1, "3"}, SignificantCase{-13.5, 15, "-13.5"},
                    SignificantCase{std::numeric_limits<double>::infinity(), 15, "inf"},
                    SignificantCase{-std::numeric_limits<double>::infinity(), 15, "-inf"}));

TEST(FormatSignificant, AgreesWithTheStandardLibraryOverManyValues) {
    std::mt19937_64 random(20261215);
    std::vector<double> values = {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::max(), 10.0 / 11.0, 1.0 / 3.0, 0.5, 1e-5,
                                  123456.789, 98765432109876.5};
    for (int i = 0; i < 4000; ++i) {
        values.push_back(fromBits(random())); // any finite double
        // Multiples of 1/64 are exact in binary, so true ties occur: 123456.5 at 6 digits lies
        // exactly halfway.
        values.push_back(static_cast<double>(random() % 100000000) / 64.0); // battle-sized figures
    }
    for (double value : values) {
        if (!std::isfinite(value)) {
            continue;
        }
        for (int precision : {1, 6, 15, 17}) {
            ASSERT_EQ(formatSignificant(value, precision), standardGeneral(value, precision))
                << precision << " " << standardGeneral(value, 17);
        }
    }
}

TEST(FormatAllDigits, AgreesWithTheStandardLibrary) {
    std::mt19937_64 random(7);
    // 0.49999999999999994 must give 0, though adding 0.5 and cutting off would give 1. 1e19
    // exceeds a signed 64-bit integer, and 1e23 has no exact double, so its digits are
    // 99999999999999991611392.
    std::vector<double> values = {0.0, 0.5, 1.5, 2.5, 0.49999999999999994, 9.0e18, 1e19, 1e22, 1e23,
                                  std::numeric_limits<double>::max(), -1e300, 12345.5};
    for (int i = 0; i < 2000; ++i) {
        values.push_back(fromBits(random()));
    }
    for (double value : values) {
        if (std::isfinite(value)) {
            ASSERT_EQ(formatAllDigits(value), standardFixed(value)) << standardGeneral(value, 17);
        }
    }
}

} // namespace
} // namespace torvik
