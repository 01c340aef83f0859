/*
 * Pins down splitLines() and parseInteger() with tables of cases, each table type feeding one
 * parameterised test body. A row becomes a test of its own, so one failing row does not hide the
 * others. The PrintTo overloads make gtest show a row by its name or quoted text.
 */
#include "text/text_lines.h"

#include "scenario_builders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace torvik {
namespace {

struct SplitCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// gtest finds this through argument-dependent lookup, so it has to stay in the namespace of
// SplitCase.
void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << c.name;
}

class SplitLines : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, GivesTheLinesWithoutTheirEnds) {
    EXPECT_EQ(splitLines(GetParam().bytes), GetParam().lines);
}

// A line end closes a line and does not open another: "a\r\n\r\n" gives "a" and "", with no third
// line. A CR is dropped before LF or at the very end of the bytes and kept elsewhere. CaseName
// turns the names into test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLines,
    testing::Values(SplitCase{"EmptyFile", "", {}},
                    SplitCase{"CrLfAfterEveryLine", "a\r\nb\r\n", {"a", "b"}},
                    SplitCase{"LfOnly", "a\nb\n", {"a", "b"}},
                    SplitCase{"MixedEnds", "a\nb\r\nc\n", {"a", "b", "c"}},
                    SplitCase{"LastLineWithoutEnd", "a\r\nb", {"a", "b"}},
                    SplitCase{"LastLineEndsInBareCr", "a\r\nb\r", {"a", "b"}},
                    SplitCase{"TrailingEmptyLineCounts", "a\r\n\r\n", {"a", ""}},
                    SplitCase{"SingleLineEnd", "\r\n", {""}},
                    SplitCase{"EmptyLinesInside", "\r\n\r\nx\r\n", {"", "", "x"}},
                    SplitCase{"CrInsideALineStays", "a\rb\r\n", {"a\rb"}}),
    test::CaseName());

struct IntegerCase {
    const char* text;
    LeadingBlanks blanks;
    // nullopt means the text must be refused.
    std::optional<std::int64_t> expected;
};

void PrintTo(const IntegerCase& c, std::ostream* out) {
    *out << "\"" << c.text << "\"";
}

class ParseInteger : public testing::TestWithParam<IntegerCase> {};

TEST_P(ParseInteger, AcceptsOnlyASignAndDigits) {
    const IntegerCase& c = GetParam();
    EXPECT_EQ(parseInteger(c.text, c.blanks), c.expected) << "text: \"" << c.text << "\"";
}

constexpr auto kStrict = LeadingBlanks::Rejected;
constexpr auto kBlanks = LeadingBlanks::Allowed;

// The 64-bit limits are tried exactly and one step beyond, where the result is nullopt and not a
// clamped or wrapped value. Leading zeros stay decimal, so "007" is 7. No name generator is
// passed, as texts like "+5" are not valid test names; gtest numbers the rows.
INSTANTIATE_TEST_SUITE_P(
    Strict, ParseInteger,
    testing::Values(
        IntegerCase{"0", kStrict, 0}, IntegerCase{"100", kStrict, 100},
        IntegerCase{"+5", kStrict, 5}, IntegerCase{"-10", kStrict, -10},
        IntegerCase{"007", kStrict, 7}, IntegerCase{"-0", kStrict, 0},
        IntegerCase{"9223372036854775807", kStrict, INT64_MAX},
        IntegerCase{"-9223372036854775808", kStrict, INT64_MIN},
        IntegerCase{"9223372036854775808", kStrict, std::nullopt},
        IntegerCase{"-9223372036854775809", kStrict, std::nullopt},
        IntegerCase{"", kStrict, std::nullopt}, IntegerCase{"+", kStrict, std::nullopt},
        IntegerCase{"-", kStrict, std::nullopt}, IntegerCase{"--5", kStrict, std::nullopt},
        IntegerCase{"+-5", kStrict, std::nullopt}, IntegerCase{" 5", kStrict, std::nullopt},
        IntegerCase{"5 ", kStrict, std::nullopt}, IntegerCase{"1a", kStrict, std::nullopt},
        IntegerCase{"1e3", kStrict, std::nullopt}, IntegerCase{"0x10", kStrict, std::nullopt},
        IntegerCase{"1'000", kStrict, std::nullopt}, IntegerCase{"2.0", kStrict, std::nullopt}));

// Blanks are skipped only ahead of the sign: " \t +7" gives 7, while " - 5" fails on the blank
// after the sign and "5 " on the trailing one.
INSTANTIATE_TEST_SUITE_P(WithLeadingBlanks, ParseInteger,
                         testing::Values(IntegerCase{"  42", kBlanks, 42},
                                         IntegerCase{"\t-3", kBlanks, -3},
                                         IntegerCase{" \t +7", kBlanks, 7},
                                         IntegerCase{"8", kBlanks, 8},
                                         IntegerCase{"   ", kBlanks, std::nullopt},
                                         IntegerCase{" - 5", kBlanks, std::nullopt},
                                         IntegerCase{"5 ", kBlanks, std::nullopt},
                                         IntegerCase{" 5x", kBlanks, std::nullopt}));

} // namespace
} // namespace torvik
