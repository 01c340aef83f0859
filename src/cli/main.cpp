// torvik-battle: the calculator without a window. Reads battle files and prints what the
// report view would show, or a JSON summary for scripts.

#include "battle_file/battle_file.h"
#include "cli/cli_output.h"
#include "engine/battle_command.h"
#include "engine/prepare_battle.h"
#include "magic/config_file.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kUsageError = 2;

const char* const kUsage =
    "usage: torvik-battle battle FILE [--config PATH] [--json]\n";

struct Options {
    std::string command;
    std::string file;
    std::string configPath;
    bool json = false;
};

bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    if (args.empty()) {
        error = "no command given";
        return false;
    }
    options.command = args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--config") {
            if (i + 1 >= args.size()) {
                error = "--config needs a path";
                return false;
            }
            options.configPath = args[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            error = "more than one battle file given";
            return false;
        }
    }
    if (options.command != "battle") {
        error = "unknown command " + options.command;
        return false;
    }
    if (options.file.empty()) {
        error = "no battle file given";
        return false;
    }
    return true;
}

bool readFile(const std::string& path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    contents = buffer.str();
    return !in.bad();
}

bool loadSettings(const Options& options, torvik::EffectSettings& settings) {
    if (options.configPath.empty()) {
        settings = torvik::builtInEffectSettings();
        return true;
    }
    std::string bytes;
    if (!readFile(options.configPath, bytes)) {
        std::cerr << options.configPath << ": cannot read the settings file\n";
        return false;
    }
    const torvik::ConfigReadResult config = torvik::parseConfig(bytes);
    if (!config.problem.empty()) {
        std::cerr << options.configPath << ": " << config.problem << "\n";
    }
    settings = config.values.defaults;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    std::string error;
    if (!parseOptions(args, options, error)) {
        std::cerr << "torvik-battle: " << error << "\n" << kUsage;
        return kUsageError;
    }
    torvik::EffectSettings settings;
    if (!loadSettings(options, settings)) {
        return kUsageError;
    }
    std::string json;
    if (!readFile(options.file, json)) {
        std::cerr << options.file << ": cannot read the battle file\n";
        return kUsageError;
    }
    const torvik::BattleFileResult parsed = torvik::parseBattleFile(json, settings);
    if (!parsed.scenario) {
        std::cerr << options.file << ": ";
        if (!parsed.error.path.empty()) {
            std::cerr << parsed.error.path << ": ";
        }
        std::cerr << parsed.error.message << "\n";
        return kUsageError;
    }
    torvik::Report report;
    const torvik::BattleResult result = torvik::fightBattle(*parsed.scenario, report);
    const torvik::BattleContext context = torvik::makeBattleContext(*parsed.scenario);
    std::cout << (options.json ? torvik::battleJson(report, result, context) : report.text());
    return 0;
}
