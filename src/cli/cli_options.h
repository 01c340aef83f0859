#pragma once
// The command line of torvik-battle.

#include "data/game_types.h"
#include "text/report_export.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace torvik::cli {

enum class Command { Battle, Optimise, Threshold, Diff, Sweep };

struct Options {
    Command command = Command::Battle;
    std::string file;
    std::string secondFile; // diff only
    std::string configPath;
    bool json = false;
    // battle only
    ReportFormat format = ReportFormat::Text;
    bool summaryLine = false; // --format line: the one-line summary instead of the report
    // optimise and threshold
    Side side = Side::Attacker;
    // optimise only
    std::optional<std::int64_t> step;
    std::int64_t minimum = 0;
    bool minimiseLosses = true;
    bool minimiseUpkeep = true;
    std::optional<std::int64_t> threads; // default: one per core the program may run on
    bool progress = false;               // the progress line even when stderr is no terminal
    std::optional<std::int64_t> deepStarts; // --deep: the starts of a deep search
    std::optional<std::int64_t> maxBattles;
    std::optional<std::int64_t> maxSeconds;
    // sweep only: the axes as "key.path=from:to:step", and CSV instead of a table
    std::optional<std::string> sweepX;
    std::optional<std::string> sweepY;
    bool csv = false;
};

inline constexpr const char* kUsage =
    "usage: torvik-battle battle FILE [--config PATH]\n"
    "                     [--json | --format text|markdown|bbcode|html|line]\n"
    "       torvik-battle optimise FILE --side attacker|defender [--step N] [--minimum N]\n"
    "                     [--no-min-losses] [--no-min-upkeep] [--threads N] [--deep [K]] [--progress]\n"
    "                     [--max-battles N] [--max-seconds S] [--config PATH] [--json]\n"
    "       torvik-battle threshold FILE --side attacker|defender [--config PATH] [--json]\n"
    "       torvik-battle diff FILE FILE [--config PATH] [--json]\n"
    "       torvik-battle sweep FILE --x KEY=FROM:TO[:STEP] [--y KEY=FROM:TO[:STEP]] [--threads N]\n"
    "                     [--config PATH] [--json | --csv]\n";

// What --help adds to the usage about the outputs.
inline constexpr const char* kOutputHelp =
    "battle --format: the report as text (the default, unchanged), markdown, bbcode or html;\n"
    "  line: the battle in one line for a chat (winner, rounds, losses, the outcome lines).\n"
    "threshold: per slot the count the side needs to win (winning already: the count that still\n"
    "  wins), then the whole army's percentage; each a boundary found by search and confirmed by\n"
    "  battles at it and one below it. --json prints {\"side\", \"winsNow\",\n"
    "  \"slots\": [{\"slot\", \"count\", \"needed\", \"cost\", \"enemyLossValue\"}],\n"
    "  \"percent\": {\"needed\", \"cost\", \"enemyLossValue\"}}; \"needed\" is null (with\n"
    "  cost and loss) when no count wins.\n"
    "optimise --deep [K]: K searches (16 if not given) from the entered counts, zero, halves and\n"
    "  seeded random counts; the best army any of them judged. --json adds \"deep\": {\"winner\",\n"
    "  \"starts\": [{\"start\", \"counts\", \"scores\", \"battles\"}]}.\n"
    "optimise: \"bestSeen\" in --json (a line in the text) when a judged army beats the answer.\n"
    "diff: the inputs and then the results that differ between two battles; --json prints\n"
    "  {\"inputs\": [...], \"results\": [...]}, each {\"key\", \"label\", \"first\", \"second\"}.\n"
    "sweep: one battle per value of KEY (a battle-file key path: attacker.counts[3], defender.retreat,\n"
    "  buildings.tower[6], specialisation, attacker.magic[0].amount), or per pair of values with --y;\n"
    "  at most 1000 values an axis. --json prints {\"cells\": [{\"inputs\": {KEY: value},\n"
    "  \"outcome\", \"lossValue\", \"armyValue\", \"lossPercent\", \"rounds\"}]}; --csv one line a cell.\n";

// Fills `options` from the arguments after the program name; on failure returns what is wrong.
std::optional<std::string> parseOptions(const std::vector<std::string>& args, Options& options);

} // namespace torvik::cli
