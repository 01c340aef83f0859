#pragma once
// torvik-battle run as a player's script runs it, in a scratch folder: exit status, standard
// output and standard error.

#include "text/file_io.h"
#include "text_file_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace torvik::test {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

class CommandLine : public test::ScratchFolderTest {
  protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        dir_ = folder_;
    }

    // `outputTarget` takes standard output instead of a file of the folder (e.g. "/dev/full";
    // kClosedOutput closes it); `shellPrefix` runs before the program in the same shell (e.g.
    // "ulimit -v 400000;").
    CliRun run(const std::string& arguments, const std::string& outputTarget = {},
               const std::string& shellPrefix = {}) const {
        const std::filesystem::path out = dir_ / "stdout";
        const std::string target = outputTarget.empty() ? out.string() : outputTarget;
        const std::string redirection = target == kClosedOutput ? ">&-" : ">'" + target + "'";
        const std::string command = "(" + shellPrefix + " '" + TORVIK_BATTLE_CLI + "' " + arguments + " " +
                                    redirection + " 2>'" + errorFile().string() + "')";
        CliRun result;
        const int raw = std::system(command.c_str());
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = outputTarget.empty() ? readFileBytes(out).value_or("") : "";
        result.err = readFileBytes(errorFile()).value_or("");
        return result;
    }

    static constexpr const char* kClosedOutput = "&-";

    // Standard output into a pipe whose reader has gone already, as in `… | true` once `true`
    // has ended, and SIGPIPE left to its default action as a shell leaves it. A program killed
    // by a signal gives 128 + its number, as a shell says.
    CliRun runIntoClosedPipe(const std::string& arguments) const {
        int ends[2];
        EXPECT_EQ(::pipe(ends), 0);
        ::close(ends[0]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[1]);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        std::string command = "exec '" + std::string(TORVIK_BATTLE_CLI) + "' " + arguments + " 2>'" +
                              errorFile().string() + "'";
        std::string shell = "/bin/sh";
        std::string option = "-c";
        char* argv[] = {shell.data(), option.data(), command.data(), nullptr};
        pid_t child = -1;
        EXPECT_EQ(posix_spawn(&child, shell.c_str(), &actions, &attributes, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        ::close(ends[1]);
        int raw = 0;
        ::waitpid(child, &raw, 0);
        CliRun result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
        result.err = readFileBytes(errorFile()).value_or("");
        return result;
    }

    std::string write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = dir_ / name;
        EXPECT_TRUE(writeFileAtomically(path, text));
        return "'" + path.string() + "'";
    }

    std::filesystem::path errorFile() const { return dir_ / "stderr"; }

    std::filesystem::path dir_;
};

// What every refused input gives: exit status 2, nothing on standard output and one line on
// standard error, short enough to read and free of control characters.
inline void expectOneRefusalLine(const CliRun& result) {
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_EQ(result.out, "");
    ASSERT_FALSE(result.err.empty());
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    std::size_t characters = 0;
    for (std::size_t i = 0; i + 1 < result.err.size(); ++i) {
        const auto byte = static_cast<unsigned char>(result.err[i]);
        EXPECT_FALSE(byte < 0x20 || byte == 0x7f) << "control byte " << int(byte) << " at " << i;
        characters += (byte & 0xC0) != 0x80 ? 1 : 0;
    }
    EXPECT_LE(characters, 320u) << result.err;
}

} // namespace torvik::test
