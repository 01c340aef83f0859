/*
 * Checks the conversion between UTF-8 and the single-byte code page 1251. Letters, symbols and
 * ASCII must map to fixed bytes and back, while the full byte range is tested only as a round
 * trip. Text that the code page cannot hold, or that is malformed UTF-8, is tested in the encoding
 * direction alone. The two parameterised suites feed table rows to one test body each, so a new
 * case is a new row.
 */
#include "text/cp1251.h"

#include "scenario_builders.h"

#include <gtest/gtest.h>

#include <string>

namespace torvik {
namespace {

TEST(Cp1251, EncodesEveryCyrillicLetterOfRussianToItsByte) {
    const std::string letters = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                                "абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    // А..Е are 0xC0..0xC5, Ё is 0xA8, Ж..я run on from 0xC6 to 0xFF, ё is 0xB8.
    std::string expected;
    // The run gives 64 bytes and the two insertions make 66, one for each letter above. Ё and ё go
    // in right after Е and е, because the string follows the alphabet and not the byte order.
    for (int byte = 0xC0; byte <= 0xFF; ++byte) {
        expected += static_cast<char>(byte);
        if (byte == 0xC5) {
            expected += '\xA8';
        } else if (byte == 0xE5) {
            expected += '\xB8';
        }
    }
    const std::string encoded = utf8ToCp1251(letters);
    EXPECT_EQ(encoded, expected);
    EXPECT_EQ(cp1251ToUtf8(encoded), letters);
    EXPECT_EQ(utf8ToCp1251("Ш"), "\xD8");
}

struct SymbolCase {
    const char* utf8;
    char byte;
};

void PrintTo(const SymbolCase& c, std::ostream* out) {
    *out << c.utf8;
}

class Cp1251Symbol : public testing::TestWithParam<SymbolCase> {};

TEST_P(Cp1251Symbol, MapsBothWays) {
    const SymbolCase& symbol = GetParam();
    EXPECT_EQ(utf8ToCp1251(symbol.utf8), std::string(1, symbol.byte));
    EXPECT_EQ(cp1251ToUtf8(std::string(1, symbol.byte)), symbol.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    UpperHalf, Cp1251Symbol,
    testing::Values(SymbolCase{"Ђ", '\x80'}, SymbolCase{"„", '\x84'}, SymbolCase{"…", '\x85'},
                    SymbolCase{"€", '\x88'}, SymbolCase{"‘", '\x91'}, SymbolCase{"’", '\x92'},
                    SymbolCase{"“", '\x93'}, SymbolCase{"”", '\x94'}, SymbolCase{"–", '\x96'},
                    SymbolCase{"—", '\x97'}, SymbolCase{"™", '\x99'}, SymbolCase{"џ", '\x9F'},
                    SymbolCase{"\u00A0", '\xA0'}, SymbolCase{"Ў", '\xA1'}, SymbolCase{"Ґ", '\xA5'},
                    SymbolCase{"«", '\xAB'}, SymbolCase{"Ї", '\xAF'}, SymbolCase{"°", '\xB0'},
                    SymbolCase{"і", '\xB3'}, SymbolCase{"ґ", '\xB4'}, SymbolCase{"№", '\xB9'},
                    SymbolCase{"»", '\xBB'}, SymbolCase{"ї", '\xBF'}));

// Byte 0x98 has no assigned character in the code page, yet it must decode to something that
// encodes back to it. Byte 0 is in the string too, so neither conversion may stop at a terminator.
TEST(Cp1251, EveryByteSurvivesDecodingAndEncoding) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    EXPECT_EQ(utf8ToCp1251(cp1251ToUtf8(all)), all);
}

TEST(Cp1251, AsciiPassesUnchanged) {
    const std::string ascii = "[Config] -100 +5 <x>\r\n\t~";
    EXPECT_EQ(utf8ToCp1251(ascii), ascii);
    EXPECT_EQ(cp1251ToUtf8(ascii), ascii);
}

struct UnencodableCase {
    const char* name;
    std::string utf8;
    std::string expected;
};

// Prints the name, since utf8 may hold malformed bytes.
void PrintTo(const UnencodableCase& c, std::ostream* out) {
    *out << c.name;
}

class Cp1251Unencodable : public testing::TestWithParam<UnencodableCase> {};

TEST_P(Cp1251Unencodable, BecomesOneQuestionMarkPerCharacterOrBadByte) {
    EXPECT_EQ(utf8ToCp1251(GetParam().utf8), GetParam().expected);
}

// A well-formed four-byte emoji counts as one character, but each byte of an overlong or surrogate
// sequence is bad by itself, so ED A0 80 gives three marks. After a lone D0 the following z must
// survive: only the lead byte is replaced.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cp1251Unencodable,
    testing::Values(UnencodableCase{"LatinWithAccent", "caf\xC3\xA9", "caf?"},
                    UnencodableCase{"ChineseBetweenCyrillic", "Я日я", "\xDF?\xFF"},
                    UnencodableCase{"FourByteEmoji", "a\xF0\x9F\x98\x80z", "a?z"},
                    UnencodableCase{"StrayContinuationByte", "a\x80z", "a?z"},
                    UnencodableCase{"TruncatedSequenceAtEnd", "a\xD0", "a?"},
                    UnencodableCase{"LeadByteFollowedByAscii", "\xD0z", "?z"},
                    UnencodableCase{"OverlongSlash", "\xC0\xAF", "??"},
                    UnencodableCase{"Surrogate", "\xED\xA0\x80", "???"},
                    UnencodableCase{"InvalidLeadByte", "\xFF", "?"}),
    test::CaseName());

} // namespace
} // namespace torvik
