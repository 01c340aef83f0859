/*
 * Checks how the settings file is written, read and created on disk. The file has 73 lines: a
 * heading, the optimiser step and an empty line, then seven lines for each of ten effect kinds.
 * The tests edit single lines of the default text, pass the bytes to parseConfig and compare the
 * values. customLines() and customValues() describe one and the same file, as the player sees it
 * and as the program stores it, so they must be changed together. The tests on disk use a scratch
 * folder and also check that an existing file keeps its bytes.
 */
#include "magic/config_file.h"

#include "text/cp1251.h"
#include "text/text_lines.h"

#include "scenario_builders.h"
#include "text_file_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>

namespace torvik {
namespace {

using namespace test; // Lines, crlf, withLine and the other file-test helpers

// The file written with the built-in defaults, line by line as the player sees it.
const std::string kDefaultFileText = "[Шаг оптимизации при запуске программы]\r\n"
                                     "100\r\n"
                                     "\r\n"
                                     "[Ужас,%]\r\n"
                                     "2выбирается большее\r\n"
                                     "<минимум>\r\n"
                                     "0\r\n"
                                     "<максимум>\r\n"
                                     "90\r\n"
                                     "\r\n"
                                     "[Атака,%]\r\n"
                                     "1суммируется\r\n"
                                     "<минимум>\r\n"
                                     "-100\r\n"
                                     "<максимум>\r\n"
                                     "1000\r\n"
                                     "\r\n"
                                     "[Защита,ед.]\r\n"
                                     "1суммируется\r\n"
                                     "<минимум>\r\n"
                                     "0\r\n"
                                     "<максимум>\r\n"
                                     "50\r\n"
                                     "\r\n"
                                     "[Здоровье,%]\r\n"
                                     "1суммируется\r\n"
                                     "<минимум>\r\n"
                                     "-90\r\n"
                                     "<максимум>\r\n"
                                     "1000\r\n"
                                     "\r\n"
                                     "[Маги поглощают основной урон,ед.]\r\n"
                                     "2выбирается большее\r\n"
                                     "<минимум>\r\n"
                                     "-50\r\n"
                                     "<максимум>\r\n"
                                     "50\r\n"
                                     "\r\n"
                                     "[Целители лучше лечат,%]\r\n"
                                     "1суммируется\r\n"
                                     "<минимум>\r\n"
                                     "-100\r\n"
                                     "<максимум>\r\n"
                                     "100\r\n"
                                     "\r\n"
                                     "[Атака преследователей,%]\r\n"
                                     "1суммируется\r\n"
                                     "<минимум>\r\n"
                                     "-100\r\n"
                                     "<максимум>\r\n"
                                     "100\r\n"
                                     "\r\n"
                                     "[Маги поглощают урон башен,%]\r\n"
                                     "1суммируется\r\n"
                                     "<минимум>\r\n"
                                     "-100\r\n"
                                     "<максимум>\r\n"
                                     "100\r\n"
                                     "\r\n"
                                     "[Целители не могут воскресить,%]\r\n"
                                     "1суммируется\r\n"
                                     "<минимум>\r\n"
                                     "0\r\n"
                                     "<максимум>\r\n"
                                     "100\r\n"
                                     "\r\n"
                                     "[Максимальная защита,ед.]\r\n"
                                     "2выбирается большее\r\n"
                                     "<минимум>\r\n"
                                     "0\r\n"
                                     "<максимум>\r\n"
                                     "75\r\n"
                                     "\r\n";

// The rule lines as the program writes them. When reading, only the first character counts, as
// ConfigRule shows.
constexpr const char* kSum = "1суммируется";
constexpr const char* kMax = "2выбирается большее";

int ruleLine(int kind) {
    return 5 + 7 * kind;
}
// The label "<минимум>" stands on the line between the rule and this value.
int minimumLine(int kind) {
    return 7 + 7 * kind;
}
int maximumLine(int kind) {
    return 9 + 7 * kind;
}

// A file whose every value differs from the built-in defaults.
Lines customLines() {
    // One row for each kind, with the text of its three value lines exactly as it stands in the
    // file.
    struct Block {
        const char* rule;
        const char* minimum;
        const char* maximum;
    };
    // The rows must follow the order of the kind indices, because the loop below turns the
    // position into line numbers. Since nothing here equals a default, a value that silently fell
    // back to the default is noticed.
    constexpr std::array<Block, kEffectKindCount> kBlocks = {{
        {kSum, "5", "80"},    // Terror
        {kMax, "-50", "500"}, // Attack
        {kMax, "-5", "40"},   // Defence
        {kMax, "-80", "900"}, // Health
        {kSum, "-40", "60"},  // MageAbsorbMain
        {kMax, "-90", "90"},  // Healing
        {kMax, "-80", "120"}, // Pursuit
        {kMax, "-70", "70"},  // MageAbsorbTower
        {kMax, "10", "95"},   // NoResurrect
        {kSum, "5", "60"},    // MaxDefence
    }};
    // Headings, labels and empty lines come from the default text; only the value lines are
    // replaced.
    Lines lines = splitLines(kDefaultFileText);
    setLine(lines, 2, "1000");
    for (int k = 0; k < kEffectKindCount; ++k) {
        const Block& block = kBlocks[static_cast<std::size_t>(k)];
        setLine(lines, ruleLine(k), block.rule);
        setLine(lines, minimumLine(k), block.minimum);
        setLine(lines, maximumLine(k), block.maximum);
    }
    return lines;
}

// customLines() in the stored form: Terror and NoResurrect negated and swapped.
ConfigValues customValues() {
    using enum StackingRule;
    ConfigValues values;
    values.optimiserStartStep = 1000;
    // In order of kind index, one entry for each row of kBlocks in customLines().
    values.defaults.rules = {Sum, Max, Max, Max, Sum, Max, Max, Max, Max, Sum};
    // The first pair is shown as 5 to 80 and the ninth as 10 to 95. Negation turns the order
    // round, so the shown maximum becomes the stored lower limit: -80 to -5 and -95 to -10. The
    // other eight are stored as shown.
    values.defaults.limits = {{{-80, -5},
                               {-50, 500},
                               {-5, 40},
                               {-80, 900},
                               {-40, 60},
                               {-90, 90},
                               {-80, 120},
                               {-70, 70},
                               {-95, -10},
                               {5, 60}}};
    return values;
}

// Compares field by field, so a failure names the kind whose rule or limit differs.
void expectSameValues(const ConfigValues& actual, const ConfigValues& expected) {
    EXPECT_EQ(actual.optimiserStartStep, expected.optimiserStartStep);
    for (std::size_t k = 0; k < kEffectKindCount; ++k) {
        EXPECT_EQ(actual.defaults.rules[k], expected.defaults.rules[k]) << "kind " << k;
        EXPECT_EQ(actual.defaults.limits[k].lo, expected.defaults.limits[k].lo) << "kind " << k;
        EXPECT_EQ(actual.defaults.limits[k].hi, expected.defaults.limits[k].hi) << "kind " << k;
    }
}

TEST(ConfigFormat, DefaultFileIsTheSeventyThreeLinesOfTheBuiltInValues) {
    const std::string bytes = formatConfig(ConfigValues{});
    // The expected text is UTF-8 like this source, so the bytes are converted before the
    // comparison. The next test checks the encoding itself without the converter.
    EXPECT_EQ(cp1251ToUtf8(bytes), kDefaultFileText);
}

TEST(ConfigFormat, DefaultFileIsWindows1251WithCrLfAfterEveryLine) {
    const std::string bytes = formatConfig(ConfigValues{});
    std::size_t crLfCount = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            // Keeps i - 1 from wrapping round if the very first byte were a line feed.
            ASSERT_GT(i, 0u);
            EXPECT_EQ(bytes[i - 1], '\r') << "bare LF at byte " << i;
            ++crLfCount;
        }
    }
    // The last line is empty but has its own line end, so 73 lines give 73 pairs.
    EXPECT_EQ(crLfCount, 73u);
    EXPECT_TRUE(bytes.ends_with("75\r\n\r\n"));
    // "[Шаг" and "[Ужас,%]" byte by byte.
    EXPECT_TRUE(bytes.starts_with("[\xD8\xE0\xE3 "));
    // A run of literal bytes catches a wrong letter table even if both converters shared the
    // mistake.
    EXPECT_NE(bytes.find("\r\n[\xD3\xE6\xE0\xF1,%]\r\n"), std::string::npos);
}

// Starts from stored values, so it fails if the negation or the swap is left out when writing.
TEST(ConfigFormat, WritesShownValuesAndRulesOfEveryKind) {
    EXPECT_EQ(formatConfig(customValues()), crlf(customLines()));
}

TEST(ConfigParse, ReadsTheDefaultFileAsTheBuiltInValues) {
    const ConfigReadResult result = parseConfig(utf8ToCp1251(kDefaultFileText));
    EXPECT_EQ(result.problem, "");
    EXPECT_FALSE(result.created);
    expectSameValues(result.values, ConfigValues{});
}

// The round trip alone would also pass if writing and reading both forgot the negation. The tests
// before and after this one each pin one direction.
TEST(ConfigParse, ReadsBackWhatWasWritten) {
    const ConfigReadResult result = parseConfig(formatConfig(customValues()));
    EXPECT_EQ(result.problem, "");
    expectSameValues(result.values, customValues());
}

TEST(ConfigParse, TerrorShownFiveToEightyIsStoredNegatedAndSwapped) {
    Lines lines = splitLines(kDefaultFileText);
    setLine(lines, minimumLine(0), "5");
    setLine(lines, maximumLine(0), "80");
    const ConfigReadResult result = parseConfig(crlf(lines));
    // The smaller stored number comes from the larger shown one: 80 gives lo = -80 and 5 gives hi
    // = -5.
    const EffectLimits terror = result.values.defaults.limit(EffectKind::Terror);
    EXPECT_EQ(terror.lo, -80);
    EXPECT_EQ(terror.hi, -5);
    // toShown must undo the conversion, swap included, or the player would see the limits in
    // reverse.
    const ShownLimits shown = toShown(EffectKind::Terror, terror);
    EXPECT_EQ(shown.minimum, 5);
    EXPECT_EQ(shown.maximum, 80);
}

// Lines ending in a bare line feed must give the same values as lines ending in CR LF.
TEST(ConfigParse, ReadsLfOnlyFiles) {
    const ConfigReadResult result = parseConfig(lfOnly(customLines()));
    EXPECT_EQ(result.problem, "");
    expectSameValues(result.values, customValues());
}

TEST(ConfigParse, IgnoresWhateverHeadingLabelAndEmptyLinesHold) {
    Lines lines = customLines();
    for (const int number : {1, 3, 4, 6, 8, 66, 67, 69, 71, 73}) {
        setLine(lines, number, "мусор 12 [x]");
    }
    const ConfigReadResult result = parseConfig(crlf(lines));
    EXPECT_EQ(result.problem, "");
    expectSameValues(result.values, customValues());
}

TEST(ConfigParse, AFileWithoutTheFinalEmptyLineOrWithExtraLinesIsComplete) {
    Lines shorter = customLines();
    shorter.pop_back();
    Lines longer = customLines();
    longer.push_back("abc");
    for (const Lines& lines : {shorter, longer}) {
        const ConfigReadResult result = parseConfig(crlf(lines));
        EXPECT_EQ(result.problem, "");
        expectSameValues(result.values, customValues());
    }
}

TEST(ConfigParse, TakesTheWholeInt32RangeAndAPlusSign) {
    Lines lines = splitLines(kDefaultFileText);
    // Attack is stored as shown, so both ends of the int32 range are allowed.
    setLine(lines, minimumLine(kindIndex(EffectKind::Attack)), "-2147483648");
    setLine(lines, maximumLine(kindIndex(EffectKind::Attack)), "+2147483647");
    // Shown negated: the int32 minimum itself has no negation, one above it has.
    setLine(lines, minimumLine(kindIndex(EffectKind::NoResurrect)), "-2147483647");
    setLine(lines, maximumLine(kindIndex(EffectKind::NoResurrect)), "2147483647");
    const ConfigReadResult result = parseConfig(crlf(lines));
    EXPECT_EQ(result.problem, "");
    const EffectLimits attack = result.values.defaults.limit(EffectKind::Attack);
    EXPECT_EQ(attack.lo, INT32_MIN);
    EXPECT_EQ(attack.hi, INT32_MAX);
    const EffectLimits noResurrect = result.values.defaults.limit(EffectKind::NoResurrect);
    // The shown maximum 2147483647 becomes lo = -2147483647 and the shown minimum becomes hi.
    // Negating -2147483648 would need 2147483648, which int32 cannot hold.
    EXPECT_EQ(noResurrect.lo, -2147483647);
    EXPECT_EQ(noResurrect.hi, 2147483647);
}

struct StepCase {
    const char* line;
    std::int32_t step;
};

// Google Test finds this function through the type's namespace and uses it to describe a failing
// parameter; without it the report would show raw bytes.
void PrintTo(const StepCase& c, std::ostream* out) {
    *out << "step line \"" << c.line << "\"";
}

class ConfigStep : public testing::TestWithParam<StepCase> {};

// A whole number that is not a power of ten is replaced without a message, and reading goes on.
// Text that is not a number, or one beyond int32, is an error instead and belongs to ConfigDamage.
TEST_P(ConfigStep, PowersOfTenAreTakenAnythingElseGivesOneHundredSilently) {
    Lines lines = splitLines(kDefaultFileText);
    setLine(lines, 2, GetParam().line);
    const ConfigReadResult result = parseConfig(crlf(lines));
    EXPECT_EQ(result.values.optimiserStartStep, GetParam().step);
    EXPECT_EQ(result.problem, "");
}

// 1000000000 is the largest power of ten that fits in an int32. 105 and 11 start like a power of
// ten but are not one, and neither 0 nor -10 counts.
INSTANTIATE_TEST_SUITE_P(Cases, ConfigStep,
                         testing::Values(StepCase{"1", 1}, StepCase{"10", 10},
                                         StepCase{"1000000", 1000000}, StepCase{"100000", 100000},
                                         StepCase{"1000000000", 1000000000}, StepCase{"+10", 10},
                                         StepCase{"0", 100}, StepCase{"-10", 100},
                                         StepCase{"20", 100}, StepCase{"105", 100},
                                         StepCase{"11", 100}));

struct RuleCase {
    const char* line;
    StackingRule rule;
};

void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << "rule line \"" << c.line << "\"";
}

class ConfigRule : public testing::TestWithParam<RuleCase> {};

// The built-in rule for Defence is Sum, so a result of Max proves that the line was read and not
// left at its default.
TEST_P(ConfigRule, FirstCharacterOneMeansSumAnythingElseMax) {
    Lines lines = splitLines(kDefaultFileText);
    setLine(lines, ruleLine(kindIndex(EffectKind::Defence)), GetParam().line);
    const ConfigReadResult result = parseConfig(crlf(lines));
    EXPECT_EQ(result.values.defaults.rule(EffectKind::Defence), GetParam().rule);
    EXPECT_EQ(result.problem, "");
}

// Nothing is trimmed, so a blank before the 1 gives Max. An empty line gives Max as well and is
// not a problem, unlike an empty minimum or maximum.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigRule,
    testing::Values(RuleCase{"1", StackingRule::Sum}, RuleCase{"1x", StackingRule::Sum},
                    RuleCase{kSum, StackingRule::Sum}, RuleCase{"2", StackingRule::Max},
                    RuleCase{"x", StackingRule::Max}, RuleCase{"", StackingRule::Max},
                    RuleCase{" 1", StackingRule::Max}, RuleCase{kMax, StackingRule::Max}));

// A damaged custom file: the step and the first `kindsTaken` kinds come from the file, the
// rest keep the built-in defaults, and the message names what is wrong and where.
struct DamageCase {
    const char* name;
    // Counted from 1, as in the messages.
    int line; // the line replaced by `text`, or 0
    const char* text;
    int keepLines; // the file is cut after this many lines, or -1
    bool stepTaken;
    // Also the index of the first kind left at its defaults, since kinds are read in file order
    // and reading stops at the first error.
    int kindsTaken;
    // Pieces that must each occur somewhere in the message; their order is not checked.
    std::vector<std::string> messageParts;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class ConfigDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(ConfigDamage, KeepsWhatCameBeforeAndNamesTheLine) {
    const DamageCase& c = GetParam();
    Lines lines = customLines();
    if (c.line > 0) {
        setLine(lines, c.line, c.text);
    }
    // A limit of 0 gives the empty file, which is why "no cut" is written as -1.
    if (c.keepLines >= 0) {
        lines.resize(static_cast<std::size_t>(c.keepLines));
    }
    const ConfigReadResult result = parseConfig(crlf(lines));

    for (const std::string& part : c.messageParts) {
        EXPECT_NE(result.problem.find(part), std::string::npos)
            << "\"" << part << "\" missing from: " << result.problem;
    }
    // Starts from a file read in full and puts the defaults back from the damaged place on. Since
    // custom and default values differ everywhere, taking one kind too many or too few fails.
    ConfigValues expected = customValues();
    const ConfigValues builtIn;
    if (!c.stepTaken) {
        expected.optimiserStartStep = builtIn.optimiserStartStep;
    }
    for (std::size_t k = static_cast<std::size_t>(c.kindsTaken); k < kEffectKindCount; ++k) {
        // The rule goes back together with the limits, even where its own line was readable, as in
        // a block damaged at its maximum.
        expected.defaults.rules[k] = builtIn.defaults.rules[k];
        expected.defaults.limits[k] = builtIn.defaults.limits[k];
    }
    expectSameValues(result.values, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigDamage,
    testing::Values(
        // The attack minimum on line 14 was read, but a kind is taken whole or not at all.
        DamageCase{"AttackMaximumNotANumber",
                   16,
                   "abc",
                   -1,
                   true,
                   1,
                   {"Config.ini, строка 16: ожидалось целое число, найдено \"abc\".",
                    "Раздел [Атака,%] и следующие оставлены по умолчанию."}},
        DamageCase{
            "AttackMinimumEmpty", 14, "", -1, true, 1, {"строка 14", "пустая строка", "[Атака,%]"}},
        DamageCase{"HealthMinimumWithLeadingBlank",
                   28,
                   " -80",
                   -1,
                   true,
                   3,
                   {"строка 28", "\" -80\"", "[Здоровье,%]"}},
        DamageCase{"MaxDefenceMaximumAboveInt32",
                   72,
                   "2147483648",
                   -1,
                   true,
                   9,
                   {"строка 72", "\"2147483648\"", "вне пределов",
                    "Раздел [Максимальная защита,ед.] оставлен по умолчанию."}},
        DamageCase{"TerrorMinimumWhoseNegationOverflows",
                   7,
                   "-2147483648",
                   -1,
                   true,
                   0,
                   {"строка 7", "от -2147483647 до 2147483647", "[Ужас,%]"}},
        DamageCase{"StepNotANumber",
                   2,
                   "сто",
                   -1,
                   false,
                   0,
                   {"строка 2", "\"сто\"", "Шаг оптимизации и все разделы"}},
        DamageCase{"StepAboveInt32", 2, "10000000000", -1, false, 0, {"строка 2"}},
        DamageCase{"CutInsideHealing",
                   0,
                   "",
                   40,
                   true,
                   5,
                   {"обрывается после строки 40", "73 строки", "[Целители лучше лечат,%]"}},
        DamageCase{"CutBeforeTheLastMaximum",
                   0,
                   "",
                   71,
                   true,
                   9,
                   {"после строки 71", "[Максимальная защита,ед.]"}},
        DamageCase{"CutAfterTheHeading",
                   0,
                   "",
                   1,
                   false,
                   0,
                   {"после строки 1", "Шаг оптимизации и все разделы"}},
        DamageCase{"EmptyFile", 0, "", 0, false, 0, {"Config.ini пуст"}}),
    CaseName());

class ConfigFileOnDisk : public ScratchFolderTest {
  protected:
    // Only the path is given; each test decides whether something already stands there.
    std::filesystem::path configPath() const { return folder_ / "Config.ini"; }
};

TEST_F(ConfigFileOnDisk, AMissingFileIsCreatedWithTheDefaultsAndReadBackUnchanged) {
    const ConfigReadResult first = loadOrCreateConfig(configPath());
    EXPECT_TRUE(first.created);
    EXPECT_EQ(first.problem, "");
    expectSameValues(first.values, ConfigValues{});
    const std::string written = readBytes(configPath());
    EXPECT_EQ(cp1251ToUtf8(written), kDefaultFileText);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(folderContents(), std::set<std::string>{"Config.ini"});

    // The second call finds the file and must take the reading path, so `created` is false and the
    // bytes stay the same.
    const ConfigReadResult second = loadOrCreateConfig(configPath());
    EXPECT_FALSE(second.created);
    EXPECT_EQ(second.problem, "");
    expectSameValues(second.values, ConfigValues{});
    EXPECT_EQ(readBytes(configPath()), written);
}

TEST_F(ConfigFileOnDisk, AnExistingFileIsReadAndNeverRewritten) {
    Lines lines = customLines();
    setLine(lines, 2, "20"); // no power of ten: read as 100, but the file keeps its 20
    const std::string bytes = crlf(lines);
    // The file is written as bytes, so it can be compared later without any conversion of encoding
    // or line ends.
    writeBytes(configPath(), bytes);

    const ConfigReadResult result = loadOrCreateConfig(configPath());
    EXPECT_FALSE(result.created);
    EXPECT_EQ(result.problem, "");
    ConfigValues expected = customValues();
    // The replacement of 20 by 100 exists only in the values returned; the comparison of bytes
    // below confirms that it is not written back.
    expected.optimiserStartStep = 100;
    expectSameValues(result.values, expected);
    EXPECT_EQ(readBytes(configPath()), bytes);
}

TEST_F(ConfigFileOnDisk, ADamagedFileIsReportedAndLeftAsItIs) {
    Lines lines = customLines();
    setLine(lines, 16, "abc");
    const std::string bytes = crlf(lines);
    writeBytes(configPath(), bytes);

    const ConfigReadResult result = loadOrCreateConfig(configPath());
    EXPECT_FALSE(result.created);
    EXPECT_NE(result.problem.find("строка 16"), std::string::npos) << result.problem;
    EXPECT_EQ(readBytes(configPath()), bytes);
}

// The path exists, so this must count as a failed read and not as a missing file to be created.
TEST_F(ConfigFileOnDisk, AFolderInThePlaceOfTheFileIsReportedAndTheDefaultsUsed) {
    ASSERT_TRUE(std::filesystem::create_directory(configPath()));
    const ConfigReadResult result = loadOrCreateConfig(configPath());
    EXPECT_FALSE(result.created);
    EXPECT_NE(result.problem.find("Не удалось прочитать"), std::string::npos) << result.problem;
    expectSameValues(result.values, ConfigValues{});
}

// The parent folder does not exist and is not made on the way. The caller still gets usable
// defaults along with the message, and `created` stays false because nothing was written.
TEST_F(ConfigFileOnDisk, AFileThatCannotBeCreatedIsReportedAndTheDefaultsUsed) {
    const std::filesystem::path path = folder_ / "missing folder" / "Config.ini";
    const ConfigReadResult result = loadOrCreateConfig(path);
    EXPECT_FALSE(result.created);
    EXPECT_NE(result.problem.find("Не удалось создать"), std::string::npos) << result.problem;
    expectSameValues(result.values, ConfigValues{});
    // Neither the missing folder nor a partly written file may appear after the failure.
    EXPECT_TRUE(folderContents().empty());
}

} // namespace
} // namespace torvik
