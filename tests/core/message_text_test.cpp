/*
 * Checks how raw text is made fit to show in a message: control characters and malformed UTF-8
 * bytes become visible escapes, and overlong text is cut and marked with an ellipsis.
 */
#include "text/message_text.h"

#include <gtest/gtest.h>

#include <string>

namespace torvik {
namespace {

struct ShownCase {
    const char* name;
    std::string text;
    std::size_t limit;
    std::string shown;
};

void PrintTo(const ShownCase& c, std::ostream* out) {
    *out << c.name;
}

class MessageText : public testing::TestWithParam<ShownCase> {};

TEST_P(MessageText, EscapesControlsAndMalformedBytesAndCutsLongTexts) {
    EXPECT_EQ(messageText(GetParam().text, GetParam().limit), GetParam().shown);
}

// The limit counts characters, not bytes, and excludes the ellipsis: five two-byte letters cut at
// 3 keep three. An escape is kept whole or dropped, so the six characters for \x01 do not fit
// after "ab" at limit 4. Literals are split after a hex escape because it would swallow the digits
// 31 or the letter a.
INSTANTIATE_TEST_SUITE_P(
    Texts, MessageText,
    testing::Values(ShownCase{"PlainCyrillic", "отряд 7", 40, "отряд 7"},
                    ShownCase{"LineEndsAndTab", "a\r\nb\tc", 40, "a\\r\\nb\\tc"},
                    ShownCase{"EscapeSequence", "\x1b]0;title\x07", 40, "\\u001b]0;title\\u0007"},
                    ShownCase{"NulAndDelete", std::string("a\0b\x7f", 4), 40, "a\\u0000b\\u007f"},
                    ShownCase{"C1Control",
                              "\xc2\x9b"
                              "31m",
                              40, "\\u009b31m"},
                    ShownCase{"MalformedUtf8",
                              "\xff\xfe"
                              "a\xd0",
                              40, "\\xff\\xfea\\xd0"},
                    ShownCase{"OverlongSlash", "\xc0\xaf", 40, "\\xc0\\xaf"},
                    ShownCase{"CutAfterTheLimit", "абвгд", 3, "абв…"},
                    ShownCase{"ExactlyTheLimit", "абв", 3, "абв"},
                    ShownCase{"EscapesCountWhole", "ab\x01", 4, "ab…"}),
    [](const testing::TestParamInfo<ShownCase>& param) { return std::string(param.param.name); });

TEST(MessageText, QuotesTheShownText) {
    EXPECT_EQ(quotedMessageText("a\nb", 10), "\"a\\nb\"");
}

} // namespace
} // namespace torvik
