/*
 * Checks the number field's two directions: readExactValueText turns typed text into a value or a
 * refusal, and exactValueText turns a value back into text. Taken texts go through both and back
 * again, so showing a value must not change it. Refused texts must keep the value passed in and
 * name the reason, that value and the text typed.
 */
#include "army/exact_value_text.h"

#include <gtest/gtest.h>

#include <string>

namespace torvik {
namespace {

struct TakenText {
    const char* typed;
    double value;
    const char* shown; // exactValueText of the value: what the field shows after it
};

class TakenExactValue : public testing::TestWithParam<TakenText> {};

TEST_P(TakenExactValue, ReadsTheNumberTypedAndShowsItAgainWithTheSameDigits) {
    const ExactValueReading reading = readExactValueText(GetParam().typed, 42);
    EXPECT_EQ(reading.refusal, "");
    // Compared exactly, without a tolerance: 0,1 must give the same double as the literal 0.1.
    EXPECT_EQ(reading.value, GetParam().value);
    EXPECT_EQ(exactValueText(reading.value), GetParam().shown);
    // What is shown reads back to the very same value.
    EXPECT_EQ(readExactValueText(exactValueText(reading.value), 42).value, reading.value);
}

// Comma and point both separate decimals, and digits may be missing on one side: ,5 is 0.5 and 12.
// is 12. At seven characters, 9999999 and 0.00015 are the longest texts here.
INSTANTIATE_TEST_SUITE_P(ExactValueText, TakenExactValue,
                         testing::Values(TakenText{"9,5", 9.5, "9.5"}, TakenText{"7.25", 7.25, "7.25"},
                                         TakenText{"1500", 1500, "1500"}, TakenText{"9999999", 9999999, "9999999"},
                                         TakenText{"0,1", 0.1, "0.1"}, TakenText{",5", 0.5, "0.5"},
                                         TakenText{"12.", 12, "12"}, TakenText{"007", 7, "7"},
                                         TakenText{".00001", 0.00001, "0.00001"},
                                         TakenText{"0.00015", 0.00015, "0.00015"}));

struct RefusedText {
    const char* typed;
    const char* reason;
};

class RefusedExactValue : public testing::TestWithParam<RefusedText> {};

TEST_P(RefusedExactValue, KeepsTheValueInForceAndSaysWhyAndWhich) {
    const ExactValueReading reading = readExactValueText(GetParam().typed, 1.5);
    EXPECT_EQ(reading.value, 1.5);
    EXPECT_NE(reading.refusal.find(GetParam().reason), std::string::npos) << reading.refusal;
    EXPECT_NE(reading.refusal.find("действует 1.5"), std::string::npos) << reading.refusal;
    // The std::string is needed because two char pointers cannot be added. The closing quote is
    // not searched for.
    EXPECT_NE(reading.refusal.find(std::string("«") + GetParam().typed), std::string::npos) << reading.refusal;
}

// 0x10 and 1e3 are numbers to strtod but refused here. Point and comma count together as
// separators, so 1,5. has two. The last row ends in a UTF-8 no-break space.
INSTANTIATE_TEST_SUITE_P(ExactValueText, RefusedExactValue,
                         testing::Values(RefusedText{"1'000", "только цифры"}, RefusedText{"1 500", "только цифры"},
                                         RefusedText{"abc", "только цифры"}, RefusedText{"-5", "только цифры"},
                                         RefusedText{"0x10", "только цифры"}, RefusedText{"1e3", "только цифры"},
                                         RefusedText{"12345678", "не больше 7 знаков"},
                                         RefusedText{"1.2.3", "только один"}, RefusedText{"1,5.", "только один"},
                                         RefusedText{",", "хотя бы одна цифра"},
                                         RefusedText{"9,5\xc2\xa0", "только цифры"}));

// Empty gives 0, not the 3 in force, while a lone comma is refused.
TEST(ExactValueText, AnEmptyFieldIsZero) {
    const ExactValueReading reading = readExactValueText("", 3);
    EXPECT_EQ(reading.value, 0);
    EXPECT_EQ(reading.refusal, "");
}

// Shown text may outgrow what can be typed: 1.5e-7 takes ten characters.
TEST(ExactValueText, ShowsValuesWithTheSeparatorAskedForAndNeverInExponentForm) {
    EXPECT_EQ(exactValueText(2.5, ','), "2,5");
    EXPECT_EQ(exactValueText(1e-5), "0.00001");
    EXPECT_EQ(exactValueText(1.5e-7), "0.00000015");
    EXPECT_EQ(exactValueText(9999999), "9999999");
    EXPECT_EQ(exactValueText(0), "0");
}

} // namespace
} // namespace torvik
