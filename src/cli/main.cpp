// torvik-battle: the calculator without a window. Plays a battle file and prints what the
// report view would show, or searches one side's troop counts, or prints a JSON summary.

#include "battle_file/battle_file.h"
#include "cli/cli_options.h"
#include "cli/cli_output.h"
#include "engine/battle_command.h"
#include "engine/prepare_battle.h"
#include "magic/config_file.h"
#include "optimiser/optimiser.h"
#include "text/file_io.h"

#include <iostream>
#include <optional>

namespace {

using namespace torvik;

constexpr int kRefused = 2;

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
    OptimiserOptions optimiser;
    optimiser.side = options.side;
    optimiser.search.step = static_cast<std::int32_t>(step);
    optimiser.search.slotOneMinimum = static_cast<std::int32_t>(options.minimum);
    optimiser.search.ties = {options.minimiseLosses, options.minimiseUpkeep};
    const OptimiserResult result = optimise(inputs.scenario, optimiser);
    if (!result.error.empty()) {
        std::cerr << "torvik-battle: " << result.error << "\n";
        return kRefused;
    }
    // The optimised army then fights the ordinary battle, with its full report.
    inputs.scenario.army(options.side).counts = result.counts;
    Report report;
    fightBattle(inputs.scenario, report);
    std::cout << (options.json ? optimiserJson(report, result) : optimiserText(report, result));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Asked alone, these answer and end before anything else is read.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << cli::kUsage << "See torvik-battle(1) for the details.\n";
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "torvik-battle " << TORVIK_VERSION << "\n";
        return 0;
    }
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
