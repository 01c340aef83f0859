#pragma once
// The command line of torvik-battle.

#include "data/game_types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace torvik::cli {

enum class Command { Battle, Optimise, Diff };

struct Options {
    Command command = Command::Battle;
    std::string file;
    std::string secondFile; // diff only
    std::string configPath;
    bool json = false;
    // optimise only
    Side side = Side::Attacker;
    std::optional<std::int64_t> step;
    std::int64_t minimum = 0;
    bool minimiseLosses = true;
    bool minimiseUpkeep = true;
    std::optional<std::int64_t> threads; // default: one per core
    bool progress = false;               // the progress line even when stderr is no terminal
    std::optional<std::int64_t> maxBattles;
    std::optional<std::int64_t> maxSeconds;
};

inline constexpr const char* kUsage =
    "usage: torvik-battle battle FILE [--config PATH] [--json]\n"
    "       torvik-battle optimise FILE --side attacker|defender [--step N] [--minimum N]\n"
    "                     [--no-min-losses] [--no-min-upkeep] [--threads N] [--progress]\n"
    "                     [--max-battles N] [--max-seconds S] [--config PATH] [--json]\n"
    "       torvik-battle diff FILE FILE [--config PATH] [--json]\n";

// Fills `options` from the arguments after the program name; on failure returns what is wrong.
std::optional<std::string> parseOptions(const std::vector<std::string>& args, Options& options);

} // namespace torvik::cli
