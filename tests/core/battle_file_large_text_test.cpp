// Battle files as large as a file may be, of every shape that once took the reader minutes:
// each is refused, naming the right key, in time proportional to its size.

#include "battle_file/battle_file.h"
#include "large_battle_texts.h"
#include "text/file_access.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace torvik {
namespace {

using test::LargeTextShape;

struct LargeTextCase {
    LargeTextShape shape;
    const char* path; // the key the refusal names
};

class BattleFileLargeText : public testing::TestWithParam<LargeTextCase> {};

TEST_P(BattleFileLargeText, IsRefusedWithinSecondsNamingTheKey) {
    const std::string text = test::largeBattleText(GetParam().shape, kMaxInputFileBytes);
    ASSERT_LE(text.size(), kMaxInputFileBytes);
    ASSERT_GT(text.size(), kMaxInputFileBytes - 64);

    const auto start = std::chrono::steady_clock::now();
    const BattleFileResult read = parseBattleFile(text, builtInEffectSettings());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    EXPECT_FALSE(read.scenario);
    EXPECT_EQ(read.error.path, GetParam().path) << read.error.message;
    // A fraction of a second on a build machine; the bound leaves room for the sanitizers and
    // a busy machine, and is far below the minutes the reader once took.
    EXPECT_LT(took.count(), 10.0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BattleFileLargeText,
                         testing::Values(LargeTextCase{LargeTextShape::Objects, "history"},
                                         LargeTextCase{LargeTextShape::Keys, "attacker.k0"},
                                         LargeTextCase{LargeTextShape::Arrays, "attacker.counts"},
                                         LargeTextCase{LargeTextShape::DeepArrays, "history"}),
                         [](const testing::TestParamInfo<LargeTextCase>& shown) {
                             std::string name(test::kLargeTextShapeNames[static_cast<std::size_t>(shown.param.shape)]);
                             for (char& c : name) {
                                 c = c == ' ' ? '_' : c;
                             }
                             return name;
                         });

} // namespace
} // namespace torvik
