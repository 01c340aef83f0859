// A headless search a script or a player stops early: Ctrl+C, the battle and time limits, and
// the progress line. A stopped search prints the best counts of the battles it judged.

#include "text_file_test_support.h"
#include "text/file_io.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. It stays outside the namespace so that it names
// the C library's variable, which is handed on to the started program.
extern char** environ;

namespace torvik {
namespace {

namespace fs = std::filesystem;

// Must stay above kLongSearch, which copies it: objects in one source file are initialised in the
// order in which they are written.
const std::string kLongRun = std::string(TORVIK_BENCHMARK_DATA_DIR) + "/long-attacker-optimisation.json";
// About thirteen million battles at step 1 with "мин $ потерь" off: far longer than any test.
const std::vector<std::string> kLongSearch = {"optimise", kLongRun, "--side", "attacker", "--step", "1",
                                              "--no-min-losses"};

struct Finished {
    int status = -1; // the exit status; -1 if the program did not exit by itself
    std::string out;
    std::string err;
};

// torvik-battle running with standard output to a file and standard error to a pipe.
class RunningCli {
public:
    // Starts the program at once. The arguments are taken by value because argv needs pointers to
    // characters that may be changed and that stay put until the spawn is done.
    RunningCli(std::vector<std::string> args, fs::path out) : out_(std::move(out)) {
        int pipeEnds[2];
        // EXPECT and not ASSERT, since ASSERT returns from the function, which a constructor does
        // not allow.
        EXPECT_EQ(pipe(pipeEnds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The actions run in the child in the order they are added. The pipe's write end has to
        // become standard error before the original descriptor is closed two steps later.
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
        // By convention the first argument is the program itself. It is inserted before the
        // pointers are collected, because inserting later would move the strings and leave the
        // pointers dangling.
        args.insert(args.begin(), TORVIK_BATTLE_CLI);
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        // The argument list has to end with a null pointer.
        argv.push_back(nullptr);
        // No shell stands in between, so arguments need no quotes, and pid_ is the program itself:
        // a signal sent to it reaches the search and not a shell around it.
        EXPECT_EQ(posix_spawn(&pid_, TORVIK_BATTLE_CLI, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to give up its copy of the write end. While any copy is open, reading the
        // pipe never comes to an end, and finish would hang.
        close(pipeEnds[1]);
        err_ = pipeEnds[0];
    }

    // Reads standard error until it holds `text` or the program closes it.
    bool waitForError(const std::string& text) {
        // Searches all the text gathered so far after each read, so a phrase split between two
        // reads is still found. The read blocks, so a program that stays silent but keeps running
        // holds the test here.
        while (errText_.find(text) == std::string::npos) {
            if (!readError()) {
                return false;
            }
        }
        return true;
    }

    void signal(int number) const { kill(pid_, number); }

    Finished finish() {
        // Standard error is drained before waiting for the exit. Waiting first could block for
        // good: the child would stall on a full pipe while the parent waited for it to end.
        while (readError()) {
        }
        close(err_);
        int raw = 0;
        waitpid(pid_, &raw, 0);
        Finished finished;
        // A program killed by a signal has no exit status and is given as -1, so an expected 130
        // proves that it handled the signal and exited by itself.
        finished.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        // Read only after the program has ended, when the output file is complete.
        finished.out = readFileBytes(out_).value_or("");
        finished.err = errText_;
        return finished;
    }

private:
    bool readError() {
        char buffer[4096];
        const ssize_t got = read(err_, buffer, sizeof buffer);
        // 0 means the write end is closed and a negative result means an error. Both count as the
        // end of the text.
        if (got <= 0) {
            return false;
        }
        errText_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    fs::path out_;
    pid_t pid_ = -1;
    int err_ = -1;
    // Everything read so far. waitForError and finish both add to it, so Finished::err also holds
    // what was read while waiting.
    std::string errText_;
};

class SearchStop : public test::ScratchFolderTest {
protected:
    Finished run(std::vector<std::string> args) {
        // A new output file for each run, out0, out1 and so on, so that runs within one test do
        // not overwrite each other.
        RunningCli cli(std::move(args), folder_ / ("out" + std::to_string(runs_++)));
        return cli.finish();
    }

    // Returns a copy of the long search with more options at the end, leaving the shared list
    // unchanged.
    static std::vector<std::string> longSearchWith(std::initializer_list<std::string> more) {
        std::vector<std::string> args = kLongSearch;
        args.insert(args.end(), more);
        return args;
    }

    int runs_ = 0;
};

TEST_F(SearchStop, CtrlCPrintsTheBestCountsSoFarWithTheirReport) {
    RunningCli cli(longSearchWith({"--threads", "2", "--progress", "--json"}), folder_ / "interrupted");
    // The first progress line shows the search under way.
    ASSERT_TRUE(cli.waitForError("battles/s"));
    cli.signal(SIGINT);
    const Finished stopped = cli.finish();
    // 130 is 128 plus 2, the number of SIGINT, as shells report a program stopped by Ctrl+C.
    ASSERT_EQ(stopped.status, 130) << stopped.err;
    const nlohmann::json printed = nlohmann::json::parse(stopped.out);
    EXPECT_EQ(printed.at("interrupted"), true);
    const auto battles = printed.at("battles").get<std::int64_t>();
    // The count becomes the next run's --max-battles, and 0 would be refused there.
    ASSERT_GT(battles, 0);

    // The same search bounded to as many battles, on one thread, ends on the same best counts.
    const Finished bounded =
        run(longSearchWith({"--threads", "1", "--max-battles", std::to_string(battles), "--json"}));
    // This run ends by its limit, so it gives 3 and not 130. That the two agree means the best
    // counts depend only on how many battles were judged, not on the number of threads or the
    // moment of the signal.
    ASSERT_EQ(bounded.status, 3) << bounded.err;
    const nlohmann::json expected = nlohmann::json::parse(bounded.out);
    EXPECT_EQ(printed.at("counts"), expected.at("counts"));
    EXPECT_EQ(printed.at("scores"), expected.at("scores"));
    EXPECT_EQ(printed.at("battles"), expected.at("battles"));

    // Those counts, fought as an ordinary battle, give the printed report.
    nlohmann::json battle = nlohmann::json::parse(readFileBytes(kLongRun).value_or("{}"));
    // Only the attacker's counts are replaced. The rest of the file stays as the search had it,
    // otherwise the reports could not match.
    battle["attacker"]["counts"] = printed.at("counts");
    const fs::path file = folder_ / "best-so-far.json";
    ASSERT_TRUE(writeFileAtomically(file, battle.dump()));
    const Finished fought = run({"battle", file.string(), "--json"});
    ASSERT_EQ(fought.status, 0) << fought.err;
    EXPECT_EQ(nlohmann::json::parse(fought.out).at("report"), printed.at("report"));
}

TEST_F(SearchStop, SigtermStopsTheSameWay) {
    RunningCli cli(longSearchWith({"--progress"}), folder_ / "terminated");
    ASSERT_TRUE(cli.waitForError("battles/s"));
    cli.signal(SIGTERM);
    const Finished stopped = cli.finish();
    // SIGTERM gives 130 too, and not 128 plus its own number 15, so a script has one status to
    // check for a search stopped by a signal.
    EXPECT_EQ(stopped.status, 130) << stopped.err;
    // Even a stopped search begins its text with the counts; the note about the interruption
    // follows on a later line.
    EXPECT_EQ(stopped.out.rfind("counts: ", 0), 0u);
    EXPECT_NE(stopped.out.find("\ninterrupted after "), std::string::npos);
}

TEST_F(SearchStop, BattleLimitEndsWithThreeAfterExactlyThatMany) {
    const Finished text = run(longSearchWith({"--max-battles", "2500"}));
    EXPECT_EQ(text.status, 3) << text.err;
    const std::size_t firstLineEnd = text.out.find('\n');
    ASSERT_NE(firstLineEnd, std::string::npos);
    // Cuts out the second line with its newline. With newlines at 10 and 60 the part starts at 11
    // and is 60 - 10 = 50 characters long, so it runs through position 60.
    EXPECT_EQ(text.out.substr(firstLineEnd + 1, text.out.find('\n', firstLineEnd + 1) - firstLineEnd),
              "interrupted after 2500 battles: the best counts so far\n");

    const Finished json = run(longSearchWith({"--max-battles", "2500", "--json"}));
    EXPECT_EQ(json.status, 3) << json.err;
    const nlohmann::json printed = nlohmann::json::parse(json.out);
    EXPECT_EQ(printed.at("interrupted"), true);
    // Exactly 2500, with no battles over the limit, unlike the deep search, which may go past it.
    EXPECT_EQ(printed.at("battles"), 2500);
}

TEST_F(SearchStop, TimeLimitEndsWithThree) {
    const Finished stopped = run(longSearchWith({"--max-seconds", "1", "--json"}));
    EXPECT_EQ(stopped.status, 3) << stopped.err;
    const nlohmann::json printed = nlohmann::json::parse(stopped.out);
    EXPECT_EQ(printed.at("interrupted"), true);
    // How many battles fit into a second depends on the machine, so the test asks only that there
    // were some.
    EXPECT_GT(printed.at("battles").get<std::int64_t>(), 0);
}

TEST_F(SearchStop, AHugeLimitIsNoLimit) {
    // Each search runs until the battle limit, never stopped by the other limit at once.
    const std::vector<std::vector<std::string>> limits = {
        {"--max-seconds", "9223372037", "--max-battles", "3000"},
        {"--max-seconds", "9223372036854775807", "--max-battles", "3000"},
        {"--max-seconds", "99999999999999999999999", "--max-battles", "3000"},
        {"--max-battles", "3000", "--max-seconds", "100000000000000000000", "--progress"},
    };
    // The time limits are picked by size: 9223372037 seconds just overflows a signed 64-bit count
    // of nanoseconds, 9223372036854775807 is the largest signed 64-bit number, and the last two do
    // not fit into 64 bits at all. A limit that wrapped round to something small or negative would
    // stop the search before 3000 battles.
    for (const std::vector<std::string>& limit : limits) {
        std::vector<std::string> args = kLongSearch;
        args.insert(args.end(), limit.begin(), limit.end());
        args.push_back("--json");
        const Finished stopped = run(args);
        ASSERT_EQ(stopped.status, 3) << limit[1] << ": " << stopped.err;
        EXPECT_EQ(nlohmann::json::parse(stopped.out).at("battles"), 3000) << limit[1];
    }
    // A huge battle limit does not hold the time limit back.
    const Finished timed = run(longSearchWith({"--max-battles", "99999999999999999999", "--max-seconds", "1", "--json"}));
    ASSERT_EQ(timed.status, 3) << timed.err;
    // More than 3000 battles within the second shows that the huge limit was not cut down to a
    // small one.
    EXPECT_GT(nlohmann::json::parse(timed.out).at("battles").get<std::int64_t>(), 3000);
}

TEST_F(SearchStop, ASearchThatEndsIsNotMarked) {
    const Finished finished = run({"optimise", std::string(TORVIK_TEST_DATA_DIR) + "/golden/attacker-dies.json",
                                   "--side", "attacker", "--step", "100", "--json"});
    ASSERT_EQ(finished.status, 0) << finished.err;
    // The key is present and false when the search runs to its end, so a script can read it
    // without checking first whether it exists.
    EXPECT_EQ(nlohmann::json::parse(finished.out).at("interrupted"), false);
}

TEST_F(SearchStop, ProgressLineOnlyOnATerminalOrWhenAsked) {
    // Standard error is a pipe here, not a terminal.
    const Finished quiet = run(longSearchWith({"--max-seconds", "1"}));
    EXPECT_EQ(quiet.status, 3);
    // Nothing at all may be written to a pipe unasked, so that scripts can take any text on
    // standard error as a problem.
    EXPECT_EQ(quiet.err, "");
    const Finished shown = run(longSearchWith({"--max-seconds", "1", "--progress"}));
    EXPECT_EQ(shown.status, 3);
    // The line starts with a carriage return, so each update overwrites the one before it on a
    // terminal. The newline checked at the end leaves the cursor on a fresh line once the search
    // is over.
    EXPECT_EQ(shown.err.rfind("\rpass ", 0), 0u) << shown.err;
    EXPECT_NE(shown.err.find(" battles, best enemy loss "), std::string::npos);
    EXPECT_EQ(shown.err.back(), '\n');
}

// The name of the test, the options added to the long search, and the text that the refusal must
// contain.
struct RefusedOption {
    std::string name;
    std::vector<std::string> extra;
    std::string named;
};

class SearchStopRefusal : public SearchStop, public testing::WithParamInterface<RefusedOption> {};

TEST_P(SearchStopRefusal, ExitsWithTwoNamingTheOption) {
    std::vector<std::string> args = kLongSearch;
    args.insert(args.end(), GetParam().extra.begin(), GetParam().extra.end());
    // The search itself would run far longer than any test, so the refusal has to come before it
    // starts.
    const Finished refused = run(args);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find(GetParam().named), std::string::npos) << refused.err;
}

// 0 and 257 lie just outside the range for threads. SecondsMissing puts the option last, with no
// value after it.
INSTANTIATE_TEST_SUITE_P(
    Cli, SearchStopRefusal,
    testing::Values(RefusedOption{"NoThreads", {"--threads", "0"}, "--threads"},
                    RefusedOption{"TooManyThreads", {"--threads", "257"}, "--threads"},
                    RefusedOption{"ThreadsNotANumber", {"--threads", "two"}, "--threads"},
                    RefusedOption{"NoBattles", {"--max-battles", "0"}, "--max-battles"},
                    RefusedOption{"NoSeconds", {"--max-seconds", "0"}, "--max-seconds"},
                    RefusedOption{"SecondsMissing", {"--max-seconds"}, "--max-seconds"}),
    [](const testing::TestParamInfo<RefusedOption>& tested) { return tested.param.name; });

TEST_F(SearchStop, BattleCommandRefusesSearchOptions) {
    // The value 2 would suit any of these options in a search, so they are refused because of the
    // command and not because of the value.
    for (const char* option : {"--threads", "--max-battles", "--max-seconds"}) {
        const Finished refused =
            run({"battle", std::string(TORVIK_TEST_DATA_DIR) + "/golden/attacker-dies.json", option, "2"});
        EXPECT_EQ(refused.status, 2) << option;
        EXPECT_NE(refused.err.find(option), std::string::npos) << refused.err;
    }
    // Tested apart from the others because --progress takes no value; a "2" after it would be a
    // fault of its own.
    const Finished progress =
        run({"battle", std::string(TORVIK_TEST_DATA_DIR) + "/golden/attacker-dies.json", "--progress"});
    EXPECT_EQ(progress.status, 2);
}

} // namespace
} // namespace torvik
