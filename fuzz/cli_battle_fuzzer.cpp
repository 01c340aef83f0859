// Any bytes as the battle file of `torvik-battle battle FILE`, through the program's own path
// from the file on disk to the report on standard output: it either prints a report and nothing
// else, or prints nothing and refuses with one clean line; nothing is thrown.

#include "cli/cli_run.h"
#include "fuzz_check.h"
#include "text/unexpected_failure.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

// A private folder for the battle file, made once and removed when the fuzzer ends; the
// file's references resolve inside it.
class BattleFolder {
  public:
    BattleFolder() {
        std::string folder =
            (std::filesystem::temp_directory_path() / "torvik-cli-fuzz-XXXXXX").string();
        FUZZ_EXPECT(::mkdtemp(folder.data()) != nullptr);
        folder_ = folder;
    }
    BattleFolder(const BattleFolder&) = delete;
    BattleFolder& operator=(const BattleFolder&) = delete;
    ~BattleFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::filesystem::path battlePath() const { return folder_ / "battle.json"; }

  private:
    std::filesystem::path folder_;
};

const std::filesystem::path& battlePath() {
    static const BattleFolder folder;
    static const std::filesystem::path path = folder.battlePath();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::FILE* file = std::fopen(battlePath().c_str(), "wb");
    FUZZ_EXPECT(file != nullptr);
    FUZZ_EXPECT(size == 0 || std::fwrite(data, 1, size, file) == size);
    FUZZ_EXPECT(std::fclose(file) == 0);

    // The last byte picks the text report or the JSON summary.
    std::vector<std::string> args{"battle", battlePath().string()};
    if (size > 0 && (data[size - 1] & 1) != 0) {
        args.emplace_back("--json");
    }
    std::ostringstream out;
    std::ostringstream err;
    const int status = torvik::cli::runCommandLine(args, out, err);
    if (status == 0) {
        FUZZ_EXPECT(!out.str().empty() && err.str().empty());
        return 0;
    }
    FUZZ_EXPECT(status == torvik::kExitRefused);
    FUZZ_EXPECT(out.str().empty());
    const std::string message = err.str();
    FUZZ_EXPECT(!message.empty() && message.back() == '\n');
    FUZZ_EXPECT(
        torvik::fuzz::isOneCleanLine(std::string_view(message).substr(0, message.size() - 1)));
    return 0;
}
