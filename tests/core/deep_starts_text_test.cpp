/*
 * Checks how a typed number of starts is read: readDeepStartsText takes the text and the number
 * now in force, and returns a number with a refusal text. One table holds texts that must be taken
 * with an empty refusal, the other texts that must leave the number in force and say why.
 */
#include "optimiser/deep_search.h"
#include "optimiser/deep_starts_text.h"

#include <gtest/gtest.h>

#include <string>

namespace torvik {
namespace {

struct TakenStarts {
    const char* typed;
    int starts;
};

class TakenDeepStarts : public testing::TestWithParam<TakenStarts> {};

TEST_P(TakenDeepStarts, ReadsTheWholeNumberTyped) {
    // 16 equals no row's number, so a reading that merely kept the number in force would fail.
    const DeepStartsReading reading = readDeepStartsText(GetParam().typed, 16);
    EXPECT_EQ(reading.refusal, "");
    EXPECT_EQ(reading.starts, GetParam().starts);
}

// Leading zeros are dropped: 0064 gives 64.
INSTANTIATE_TEST_SUITE_P(DeepStartsText, TakenDeepStarts,
                         testing::Values(TakenStarts{"1", 1}, TakenStarts{"5", 5}, TakenStarts{"40", 40},
                                         TakenStarts{"1024", kMostDeepStarts}, TakenStarts{"0064", 64},
                                         TakenStarts{"000000001", 1}));

struct RefusedStarts {
    const char* typed;
    const char* reason;
};

class RefusedDeepStarts : public testing::TestWithParam<RefusedStarts> {};

TEST_P(RefusedDeepStarts, KeepsTheNumberInForceAndSaysWhyAndWhich) {
    const DeepStartsReading reading = readDeepStartsText(GetParam().typed, 40);
    EXPECT_EQ(reading.starts, 40);
    // Rows may hold just a fragment of the message, as this is a substring search.
    EXPECT_NE(reading.refusal.find(GetParam().reason), std::string::npos) << reading.refusal;
    EXPECT_NE(reading.refusal.find("действует 40."), std::string::npos) << reading.refusal;
}

// Twenty nines overflow 64 bits, yet must still get the range answer. A long text is quoted by its
// first four letters and an ellipsis.
INSTANTIATE_TEST_SUITE_P(DeepStartsText, RefusedDeepStarts,
                         testing::Values(RefusedStarts{"", "нужно число стартов"},
                                         RefusedStarts{"0", "«0» не принято: стартов может быть от 1 до 1024"},
                                         RefusedStarts{"000", "от 1 до 1024"}, RefusedStarts{"1025", "от 1 до 1024"},
                                         RefusedStarts{"99999999999999999999", "от 1 до 1024"},
                                         RefusedStarts{"-5", "«-5» не принято: можно только цифры"},
                                         RefusedStarts{"1.5", "только цифры"}, RefusedStarts{"16 ", "только цифры"},
                                         RefusedStarts{"шестнадцать", "«шест…» не принято"},
                                         RefusedStarts{"１６", "только цифры"}));

} // namespace
} // namespace torvik
