/*
 * Pins the number texts to exact strings: digits grouped by apostrophes, the same marks taken out
 * again, and plain whole and general decimals. Grouping and stripping are tested apart and then as
 * a round trip through parseWholeNumber. Fractions are rounded up by the grouped form, so the
 * round trip uses whole values.
 */
#include "text/number_format.h"

#include <gtest/gtest.h>

#include <string>

namespace torvik {
namespace {

struct GroupedCase {
    double value;
    const char* text;
};

class FormatGrouped : public testing::TestWithParam<GroupedCase> {};

TEST_P(FormatGrouped, WritesGroupsOfThreeDigits) {
    EXPECT_EQ(formatGrouped(GetParam().value), GetParam().text);
}

// The case 1e12 expects 1000'000'000'000: the text has three marks at most, and the leading group
// grows to four digits instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatGrouped,
    testing::Values(GroupedCase{0, "0"}, GroupedCase{7, "7"}, GroupedCase{999, "999"},
                    GroupedCase{1000, "1'000"}, GroupedCase{1005, "1'005"},
                    GroupedCase{5000, "5'000"}, GroupedCase{20500, "20'500"},
                    GroupedCase{100000, "100'000"}, GroupedCase{1000001, "1'000'001"},
                    GroupedCase{1000010, "1'000'010"}, GroupedCase{1234567, "1'234'567"},
                    GroupedCase{999999999, "999'999'999"}, GroupedCase{1e9, "1'000'000'000"},
                    GroupedCase{1002003004, "1'002'003'004"},
                    GroupedCase{12000000005, "12'000'000'005"},
                    GroupedCase{1e12, "1000'000'000'000"},
                    // Fractions are rounded up first.
                    GroupedCase{12.3, "13"}, GroupedCase{0.2, "1"}, GroupedCase{999.5, "1'000"},
                    GroupedCase{4999.01, "5'000"}));

TEST(StripGroupMarks, RemovesEveryMarkAndNeverLeavesTheTextEmpty) {
    EXPECT_EQ(stripGroupMarks("1'234"), "1234");
    EXPECT_EQ(stripGroupMarks("1000'000'000'000"), "1000000000000");
    EXPECT_EQ(stripGroupMarks("75"), "75");
    // A text with no digits left becomes "0", whether it was empty or held marks alone.
    EXPECT_EQ(stripGroupMarks(""), "0");
    EXPECT_EQ(stripGroupMarks("''"), "0");
}

// 40003200 is here for its inner zeros: a group written without its leading zeros would read back
// as another number.
TEST(StripGroupMarks, ReadsBackWhatFormatGroupedWrote) {
    for (double value : {0.0, 7.0, 1000.0, 20500.0, 1234567.0, 40003200.0, 1e9, 123456789012.0}) {
        EXPECT_EQ(parseWholeNumber(stripGroupMarks(formatGrouped(value))), value) << value;
    }
}

TEST(FormatWhole, WritesPlainDecimals) {
    EXPECT_EQ(formatWhole(0), "0");
    EXPECT_EQ(formatWhole(98850), "98850");
    EXPECT_EQ(formatWhole(-3), "-3");
    // Sixteen digits are still written out, with no exponent.
    EXPECT_EQ(formatWhole(1e15), "1000000000000000");
    EXPECT_EQ(formatInteger(-42), "-42");
    EXPECT_EQ(formatInteger(3000), "3000");
}

TEST(FormatGeneral, WritesTheShortestFormUpToFifteenDigits) {
    EXPECT_EQ(formatGeneral(2.5), "2.5");
    EXPECT_EQ(formatGeneral(12250), "12250");
    EXPECT_EQ(formatGeneral(0), "0");
    EXPECT_EQ(formatGeneral(-0.0), "0");
    EXPECT_EQ(formatGeneral(0.1), "0.1");
    EXPECT_EQ(formatGeneral(-13.5), "-13.5");
    // Both fractions stop after fifteen significant digits.
    EXPECT_EQ(formatGeneral(10.0 / 11.0), "0.909090909090909");
    EXPECT_EQ(formatGeneral(1.0 / 3.0), "0.333333333333333");
}

} // namespace
} // namespace torvik
