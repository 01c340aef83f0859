// torvik-battle's optimiser beyond the classic answer: the better army a classic search judged,
// the deep search, and a machine that gives fewer threads than asked for.

#include "cli_test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace torvik {
namespace {

using test::CliRun;
using test::CommandLine;

// At step 100 the classic search prunes the attacker's riders and ends worse than an army it
// judged before.
const std::string kPruned = "'" + std::string(TORVIK_TEST_DATA_DIR) + "/golden/tired-armies.json' --side attacker --step 100";

// Joins the counts with single spaces in the array's order, so [0, 500, 3] becomes "0 500 3" and
// an empty array becomes an empty string. The text output is checked against counts taken from a
// JSON run through this helper, and get<int> throws on an element that is not a number.
std::string countsText(const nlohmann::json& counts) {
    std::string text;
    for (const auto& count : counts) {
        text += (text.empty() ? "" : " ") + std::to_string(count.get<int>());
    }
    return text;
}

TEST_F(CommandLine, ClassicSearchNamesTheBetterArmyItJudgedAndKeepsItsAnswer) {
    const CliRun json = run("optimise " + kPruned + " --threads 2 --json");
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json printed = nlohmann::json::parse(json.out);
    ASSERT_TRUE(printed.contains("bestSeen")) << json.out;
    const nlohmann::json& seen = printed.at("bestSeen");
    // Strictly greater: the army reported as better has to beat the printed answer, not merely
    // equal it, while the answer itself stays what the classic search ended on.
    EXPECT_GT(seen.at("scores").at("enemyLoss").get<std::int64_t>(), printed.at("scores").at("enemyLoss").get<std::int64_t>());
    EXPECT_NE(seen.at("counts"), printed.at("counts"));

    // The same search runs again without --json, because one run prints one form. The counts
    // expected in the text come from the JSON run, so both forms have to name the same two armies.
    const CliRun text = run("optimise " + kPruned + " --threads 2");
    ASSERT_EQ(text.status, 0) << text.err;
    // rfind from position 0 can match only at the very start, so a result of 0 means the output
    // begins with this text. The expected text stops at the opening of the bracket, which leaves
    // the loss figure itself unchecked.
    EXPECT_EQ(text.out.rfind("counts: " + countsText(printed.at("counts")) + "\nлучшая из проверенных армий: " +
                                  countsText(seen.at("counts")) + " (потери врага ",
                              0),
              0u)
        << text.out;
}

TEST_F(CommandLine, ASearchWithNothingBetterJudgedSaysNothingMore) {
    const CliRun json = run("optimise '" + std::string(TORVIK_TEST_DATA_DIR) +
                            "/golden/attacker-dies.json' --side attacker --step 100 --json");
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json printed = nlohmann::json::parse(json.out);
    // The key has to be absent altogether, not null or empty, since contains would be true for a
    // null value as well.
    EXPECT_FALSE(printed.contains("bestSeen"));
    EXPECT_FALSE(printed.contains("deep"));
}

TEST_F(CommandLine, DeepSearchPrintsTheSameOnAnyNumberOfThreadsAndBeatsThePrunedAnswer) {
    const CliRun classic = run("optimise " + kPruned + " --json");
    const CliRun one = run("optimise " + kPruned + " --deep --threads 1 --json");
    ASSERT_EQ(one.status, 0) << one.err;
    // Sixteen starts do not divide evenly among 3 threads but do among 8. The outputs are compared
    // byte for byte, so nothing that varies with the thread count or the time taken may be printed
    // in the JSON.
    for (const char* threads : {"3", "8"}) {
        const CliRun more = run("optimise " + kPruned + " --deep --threads " + threads + " --json");
        EXPECT_EQ(more.status, 0) << more.err;
        EXPECT_EQ(more.out, one.out) << threads << " threads";
    }
    const nlohmann::json printed = nlohmann::json::parse(one.out);
    const nlohmann::json& deep = printed.at("deep");
    // --deep without a number makes 16 starts.
    ASSERT_EQ(deep.at("starts").size(), 16u);
    const std::size_t winner = deep.at("winner").get<std::size_t>();
    // The index is checked before it is used, because operator[] on a constant JSON array does not
    // check its range.
    ASSERT_LT(winner, 16u);
    // The answer at the top level repeats the winning start's counts and scores, so a reader who
    // ignores "deep" still gets the best army.
    EXPECT_EQ(deep.at("starts")[winner].at("counts"), printed.at("counts"));
    EXPECT_EQ(deep.at("starts")[winner].at("scores"), printed.at("scores"));
    // The classic search's better judged army is among what the first start judged.
    const nlohmann::json classicPrinted = nlohmann::json::parse(classic.out);
    // At least, not greater: the deep search may end on exactly the army that the classic search
    // had judged and passed over.
    EXPECT_GE(printed.at("scores").at("enemyLoss").get<std::int64_t>(),
              classicPrinted.at("bestSeen").at("scores").at("enemyLoss").get<std::int64_t>());
    // Start 0 begins where the classic search begins, which is what makes the comparison above
    // hold.
    EXPECT_EQ(deep.at("starts")[0].at("start"), classicPrinted.at("start"));

    // A number after --deep sets how many starts there are. The text numbers them from 1, so the
    // last of four is "старт 4", while "starts" and "winner" in the JSON count from 0.
    const CliRun text = run("optimise " + kPruned + " --deep 4");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("\nглубокий поиск: стартов 4, лучшая армия найдена из старта "), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("\n  старт 4 ("), std::string::npos) << text.out;
}

TEST_F(CommandLine, DeepSearchStartsOutsideTheirRangeAreRefused) {
    // One value from each side of the range. Other tests here run with 4 and 256 starts, which are
    // accepted.
    for (const char* starts : {"0", "1025"}) {
        const CliRun refused = run("optimise " + kPruned + " --deep " + starts);
        test::expectOneRefusalLine(refused);
        EXPECT_NE(refused.err.find("--deep"), std::string::npos) << refused.err;
    }
}

TEST_F(CommandLine, BattleLimitStopsADeepSearchWithTheBestSoFar) {
    const CliRun stopped = run("optimise '" + std::string(TORVIK_BENCHMARK_DATA_DIR) +
                               "/defender-optimisation.json' --side defender --step 1 --deep --max-battles 20000 --json");
    // Status 3 marks a search ended by a limit. It still prints a complete JSON document, so the
    // output is parsed as usual.
    ASSERT_EQ(stopped.status, 3) << stopped.err;
    const nlohmann::json printed = nlohmann::json::parse(stopped.out);
    EXPECT_EQ(printed.at("interrupted"), true);
    // The limit is only a lower bound on the count here, so the deep search may report somewhat
    // more than 20000 battles.
    EXPECT_GE(printed.at("battles").get<std::int64_t>(), 20000);
    const std::size_t winner = printed.at("deep").at("winner").get<std::size_t>();
    EXPECT_EQ(printed.at("deep").at("starts")[winner].at("counts"), printed.at("counts"));
}

TEST_F(CommandLine, ThreadsTheSystemRefusesLeaveTheAnswerOfOneThread) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#else
    // 256 threads' stacks do not fit in two gigabytes of address space; only the deep search,
    // one thread per start, asks for so many.
    const CliRun one = run("optimise " + kPruned + " --deep 256 --threads 1 --json");
    ASSERT_EQ(one.status, 0) << one.err;
    // The last argument is shell text run before the program. ulimit -v counts in units of 1024
    // bytes, so 2000000 allows 2,048,000,000 bytes, while 256 stacks of 8 MiB alone would take
    // 2,147,483,648.
    const CliRun crowded = run("optimise " + kPruned + " --deep 256 --threads 256 --json", {}, "ulimit -v 2000000;");
    ASSERT_EQ(crowded.status, 0) << crowded.err;
    // Fewer threads may change only the speed. Standard output must match the run on one thread to
    // the byte, and the shortage is told on standard error, where it cannot spoil the JSON.
    EXPECT_EQ(crowded.out, one.out);
    // How many threads were really started depends on the machine, so only the part of the message
    // after that number is checked.
    EXPECT_NE(crowded.err.find("из 256, поиск шёл на них"), std::string::npos) << crowded.err;
#endif
}

} // namespace
} // namespace torvik
