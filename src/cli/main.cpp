// torvik-battle: the calculator without a window. Plays a battle file and prints what the
// report view would show, or searches one side's troop counts, or prints a JSON summary.

#include "battle_file/battle_file.h"
#include "cli/cli_options.h"
#include "cli/cli_output.h"
#include "cli/search_watch.h"
#include "engine/battle_command.h"
#include "engine/prepare_battle.h"
#include "magic/config_file.h"
#include "optimiser/optimiser.h"
#include "text/file_io.h"

#include <iostream>
#include <optional>
#include <utility>

#include <unistd.h>

namespace {

using namespace torvik;

constexpr int kRefused = 2;
constexpr int kStoppedAtLimit = 3;
// As a shell reports a program ended by Ctrl+C.
constexpr int kStoppedBySignal = 130;

struct Inputs {
    BattleScenario scenario;
    std::int32_t configStep = kDefaultOptimiserStep;
};

// Reads the settings and the battle file; on failure says why on stderr.
std::optional<Inputs> loadInputs(const cli::Options& options) {
    Inputs inputs;
    EffectSettings settings = builtInEffectSettings();
    if (!options.configPath.empty()) {
        const std::optional<std::string> bytes = readFileBytes(options.configPath);
        if (!bytes) {
            std::cerr << options.configPath << ": cannot read the settings file\n";
            return std::nullopt;
        }
        const ConfigReadResult config = parseConfig(*bytes);
        if (!config.problem.empty()) {
            std::cerr << options.configPath << ": " << config.problem << "\n";
        }
        settings = config.values.defaults;
        inputs.configStep = config.values.optimiserStartStep;
    }
    BattleFileResult parsed = loadBattleFile(options.file, settings);
    if (!parsed.scenario) {
        std::cerr << options.file << ": ";
        if (!parsed.error.path.empty()) {
            std::cerr << parsed.error.path << ": ";
        }
        std::cerr << parsed.error.message << "\n";
        return std::nullopt;
    }
    inputs.scenario = std::move(*parsed.scenario);
    return inputs;
}

int playBattle(const cli::Options& options, const Inputs& inputs) {
    Report report;
    const BattleResult result = fightBattle(inputs.scenario, report);
    if (options.json) {
        std::cout << battleJson(report, result, makeBattleContext(inputs.scenario));
    } else {
        std::cout << report.text();
    }
    return 0;
}

int runOptimiser(const cli::Options& options, Inputs inputs) {
    std::int64_t step = options.step.value_or(inputs.configStep);
    if (!options.step && usableStartStep(step) != step) {
        std::cerr << options.configPath << ": шаг " << step << " больше наибольшего шага поиска, взят "
                  << kLargestSearchStep << "\n";
        step = usableStartStep(step);
    }
    if (!isSearchStep(step)) {
        std::cerr << "torvik-battle: --step must be 1, 10, 100, 1000 or 10000\n";
        return kRefused;
    }
    if (options.minimum < 0 || options.minimum > kMaxCount) {
        std::cerr << "torvik-battle: --minimum must be a whole number from 0 to 9999999\n";
        return kRefused;
    }
    if (options.threads && (*options.threads < 1 || *options.threads > kMostSearchThreads)) {
        std::cerr << "torvik-battle: --threads must be a whole number from 1 to " << kMostSearchThreads << "\n";
        return kRefused;
    }
    for (const auto& [name, limit] : {std::pair{"--max-battles", options.maxBattles},
                                      std::pair{"--max-seconds", options.maxSeconds}}) {
        if (limit && *limit < 1) {
            std::cerr << "torvik-battle: " << name << " must be a whole number of at least 1\n";
            return kRefused;
        }
    }
    OptimiserOptions optimiser;
    optimiser.side = options.side;
    optimiser.search.step = static_cast<std::int32_t>(step);
    optimiser.search.slotOneMinimum = static_cast<std::int32_t>(options.minimum);
    optimiser.search.ties = {options.minimiseLosses, options.minimiseUpkeep};
    optimiser.threads = static_cast<int>(options.threads.value_or(coreCount()));
    OptimiserResult result;
    cli::SearchStop stop = cli::SearchStop::None;
    {
        cli::SearchWatch watch({options.maxBattles, options.maxSeconds}, options.progress || isatty(STDERR_FILENO) != 0);
        optimiser.search.onCandidate = [&watch](const SearchProgress& progress) { return watch.onCandidate(progress); };
        result = optimise(inputs.scenario, optimiser);
        stop = watch.stop();
    }
    if (!result.error.empty()) {
        std::cerr << "torvik-battle: " << result.error << "\n";
        return kRefused;
    }
    const bool interrupted = stop != cli::SearchStop::None;
    if (interrupted) {
        // What the search had found when it was stopped.
        result.counts = result.bestSeenCounts;
        result.finalScore = result.bestSeenScore;
    }
    // The optimised army then fights the ordinary battle, with its full report.
    inputs.scenario.army(options.side).counts = result.counts;
    Report report;
    fightBattle(inputs.scenario, report);
    std::cout << (options.json ? optimiserJson(report, result, interrupted) : optimiserText(report, result, interrupted));
    if (stop == cli::SearchStop::Signal) {
        return kStoppedBySignal;
    }
    return stop == cli::SearchStop::Limit ? kStoppedAtLimit : 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    cli::Options options;
    if (const auto error = cli::parseOptions(args, options)) {
        std::cerr << "torvik-battle: " << *error << "\n" << cli::kUsage;
        return kRefused;
    }
    std::optional<Inputs> inputs = loadInputs(options);
    if (!inputs) {
        return kRefused;
    }
    return options.command == cli::Command::Battle ? playBattle(options, *inputs)
                                                   : runOptimiser(options, std::move(*inputs));
}
