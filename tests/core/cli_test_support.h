#pragma once
// torvik-battle run as a player's script runs it, in a scratch folder: exit status, standard
// output and standard error.

#include "text/file_io.h"
#include "text_file_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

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

    // `outputTarget` takes standard output instead of a file of the folder (e.g. "/dev/full");
    // `shellPrefix` runs before the program in the same shell (e.g. "ulimit -v 400000;").
    CliRun run(const std::string& arguments, const std::string& outputTarget = {},
               const std::string& shellPrefix = {}) const {
        const std::filesystem::path out = dir_ / "stdout";
        const std::filesystem::path err = dir_ / "stderr";
        const std::string target = outputTarget.empty() ? out.string() : outputTarget;
        const std::string command = "(" + shellPrefix + " '" + TORVIK_BATTLE_CLI + "' " +
                                    arguments + " >'" + target + "' 2>'" + err.string() + "')";
        CliRun result;
        const int raw = std::system(command.c_str());
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = outputTarget.empty() ? readFileBytes(out).value_or("") : "";
        result.err = readFileBytes(err).value_or("");
        return result;
    }

    std::string write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = dir_ / name;
        EXPECT_TRUE(writeFileAtomically(path, text));
        return "'" + path.string() + "'";
    }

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
