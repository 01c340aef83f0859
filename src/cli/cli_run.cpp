/*
 * Runs one torvik-battle command from its arguments to an exit status. The options are parsed
 * first, then the settings, which must come before the battle file because they fill in what that
 * file omits, and then the chosen command computes and writes its result. Inputs carries the
 * loaded data from loadInputs to the command functions. Results reach `out` through writeResult
 * or, for a sweep, straight from the sweep writers; both ways end in finishOutput, which turns a
 * failed stream into an exit status. Refusals return before anything is written to `out`.
 */
#include "cli/cli_run.h"

#include "battle_file/battle_file.h"
#include "calculator/battle_comparison.h"
#include "calculator/battle_summary.h"
#include "calculator/sweep/outcome_map.h"
#include "calculator/threshold_text.h"
#include "calculator/victory_threshold.h"
#include "cli/cli_options.h"
#include "cli/search_watch.h"
#include "engine/battle_command.h"
#include "engine/prepare_battle.h"
#include "magic/config_file.h"
#include "optimiser/optimiser.h"
#include "results/result_json.h"
#include "results/result_text.h"
#include "results/sweep_output.h"
#include "text/file_access.h"
#include "text/message_text.h"
#include "text/unexpected_failure.h"

#include <cerrno>
#include <optional>
#include <utility>

#include <unistd.h>

namespace torvik::cli {
namespace {

// Filled by loadInputs. The settings are kept beside the scenario because the comparison reads its
// second file with the same ones.
struct Inputs {
    BattleScenario scenario;
    EffectSettings settings = builtInEffectSettings(); // what a file's omitted settings keep
    // Replaced by the settings file's start step when such a file is read, and used only when no
    // --step was given.
    std::int32_t configStep = kDefaultOptimiserStep;
};

// One line on `err`: whatever a file or an argument put into it is escaped, and the line is cut
// to a length a terminal shows whole.
void reportLine(std::ostream& err, std::string_view line) {
    err << messageText(line, kMessageLineLimit) << "\n";
}

// A path gets its own limit before it joins a message; reportLine then applies the limit for the
// whole line on top.
std::string shownArgument(std::string_view argument) {
    return messageText(argument, kQuotedNameLimit);
}

// Reads a battle file; on failure says why on `err`. A history the file keeps is not needed here.
std::optional<BattleScenario> loadBattle(const std::string& file, const EffectSettings& settings,
                                         std::ostream& err) {
    BattleFileResult parsed = loadBattleFile(file, settings);
    if (!parsed.scenario) {
        reportLine(err, shownArgument(file) + ": " + battleFileProblem(parsed.error));
        return std::nullopt;
    }
    // The check above guarantees a value here. It is moved out because the parse result ends with
    // this call.
    return std::move(*parsed.scenario);
}

// Reads the settings and the battle file; on failure says why on `err`.
std::optional<Inputs> loadInputs(const Options& options, std::ostream& err) {
    Inputs inputs;
    EffectSettings& settings = inputs.settings;
    // Without a settings path the built-in settings and the default step stay in force.
    if (!options.configPath.empty()) {
        const FileBytes read = readFile(options.configPath);
        if (!read.bytes) {
            reportLine(err, shownArgument(options.configPath) +
                                ": не удалось прочитать файл настроек: " + read.problem);
            return std::nullopt;
        }
        const ConfigReadResult config = parseConfig(*read.bytes);
        // A problem inside a readable settings file is only a warning: it is reported and the
        // values parseConfig returned are used all the same. A file that cannot be read, as above,
        // ends the run.
        if (!config.problem.empty()) {
            reportLine(err, shownArgument(options.configPath) + ": " + config.problem);
        }
        // Writes through the reference into `inputs`. This has to happen before loadBattle below,
        // which takes these settings for whatever the battle file leaves out.
        settings = config.values.defaults;
        inputs.configStep = config.values.optimiserStartStep;
    }
    std::optional<BattleScenario> scenario = loadBattle(options.file, settings, err);
    if (!scenario) {
        return std::nullopt;
    }
    inputs.scenario = std::move(*scenario);
    return inputs;
}

// Makes sure what was written to `out` arrived: a full disk or a closed pipe is a
// failure the caller must hear of, not a silent success.
int finishOutput(std::ostream& out, std::ostream& err) {
    // Buffered text may fail only when it is pushed out, so the stream is tested after the flush
    // and not before.
    out.flush();
    if (!out) {
        // Copied at once, because building the message could change errno.
        const int error = errno;
        // A stream can fail without any system call setting errno; the value is then still 0 and
        // the general wording is shown.
        reportLine(err, std::string("torvik-battle: не удалось вывести результат: ") +
                            (error != 0 ? systemErrorReason(error) : std::string("ошибка записи")));
        return kExitOutputFailed;
    }
    return 0;
}

// Clears errno first, so that finishOutput does not blame a value left over from an earlier call,
// such as one made while reading the input files.
int writeResult(std::ostream& out, std::ostream& err, const std::string& result) {
    errno = 0;
    out << result;
    return finishOutput(out, err);
}

// The summary line is tested first and wins over the other forms; it needs no report. Otherwise
// fightBattle has to run before the output is built, since it is what fills `report`.
int playBattleFile(const Options& options, const Inputs& inputs, std::ostream& out, std::ostream& err) {
    if (options.summaryLine) {
        return writeResult(out, err, battleSummaryLine(playBattle(inputs.scenario)) + "\n");
    }
    Report report;
    const BattleResult result = fightBattle(inputs.scenario, report);
    return writeResult(out, err,
                       options.json ? battleJson(report, result, makeBattleContext(inputs.scenario))
                                    : exportReport(report.lines(), options.format));
}

// Returns 0 whenever the output was written, also when no answer was confirmed; only the text or
// the JSON tells the two apart.
int findThreshold(const Options& options, const Inputs& inputs, std::ostream& out,
                  std::ostream& err) {
    const VictoryThreshold threshold = findVictoryThreshold(inputs.scenario, options.side);
    return writeResult(out, err,
                       options.json ? thresholdJson(threshold) : thresholdText(threshold));
}

// Plays both battles and compares their inputs and figures. The second file is read with the same
// settings as the first, so a setting that both omit has one value on both sides. Finding
// differences does not change the exit status.
int compareBattleFiles(const Options& options, const Inputs& inputs, std::ostream& out,
                       std::ostream& err) {
    const std::optional<BattleScenario> second = loadBattle(options.secondFile, inputs.settings, err);
    if (!second) {
        return kExitRefused;
    }
    const BattleComparison comparison =
        compareBattles(inputs.scenario, playBattle(inputs.scenario).figures, *second,
                       playBattle(*second).figures);
    return writeResult(out, err, options.json ? comparisonJson(comparison) : comparisonText(comparison));
}

// The --threads value, when it is one; otherwise says why not on `err`.
bool threadsAllowed(const Options& options, std::ostream& err) {
    // A missing value passes, and the callers then use coreCount(). Checking the range here lets
    // them narrow the number to int afterwards.
    if (options.threads && (*options.threads < 1 || *options.threads > kMostSearchThreads)) {
        reportLine(err, "torvik-battle: --threads: ожидалось целое число от 1 до " +
                            std::to_string(kMostSearchThreads));
        return false;
    }
    return true;
}

// Everything that can be refused is checked before the sweep starts, because the map is written
// piece by piece and could not be taken back.
int sweepBattleFile(const Options& options, const Inputs& inputs, std::ostream& out, std::ostream& err) {
    if (!threadsAllowed(options, err)) {
        return kExitRefused;
    }
    std::vector<SweepAxis> axes;
    // Handles x before y, so with both given the x axis is at index 0. A missing option is
    // skipped: with --y alone, that axis takes index 0.
    for (const auto& [option, axisText] : {std::pair{"--x", &options.sweepX}, std::pair{"--y", &options.sweepY}}) {
        if (!axisText->has_value()) {
            continue;
        }
        std::variant<SweepAxis, std::string> axis = parseSweepAxis(**axisText, inputs.scenario);
        if (const auto* problem = std::get_if<std::string>(&axis)) {
            reportLine(err, std::string("torvik-battle: ") + option + ": " + *problem);
            return kExitRefused;
        }
        axes.push_back(std::get<SweepAxis>(axis));
    }
    // Each axis was parsed on its own above; this check sees them together with the scenario.
    if (const std::string problem = checkSweepAxes(inputs.scenario, axes); !problem.empty()) {
        reportLine(err, "torvik-battle: sweep: " + problem);
        return kExitRefused;
    }
    SweepOptions sweep;
    sweep.threads = static_cast<int>(options.threads.value_or(coreCount()));
    const SweepResult result = sweepOutcomes(inputs.scenario, axes, sweep);
    // Fewer threads than wanted is a notice and not a failure: with 8 wanted and 6 started the
    // line says 6 of 8, and the map is still written.
    if (result.threads < sweep.threads) {
        reportLine(err, "torvik-battle: система дала потоков: " + std::to_string(result.threads) + " из " +
                            std::to_string(sweep.threads) + ", карта считалась на них");
    }
    // A million cells make a long text: written as it is made.
    errno = 0;
    // These writers bypass writeResult, hence the errno reset above and the finishOutput call
    // below. JSON is tested first and wins if both flags are set.
    if (options.json) {
        writeSweepJson(out, result.map);
    } else if (options.csv) {
        writeSweepCsv(out, result.map);
    } else {
        writeSweepText(out, result.map);
    }
    return finishOutput(out, err);
}

// Takes its inputs by value because the searched side's counts are overwritten with the found ones
// before the final battle.
int runOptimiser(const Options& options, Inputs inputs, std::ostream& out, std::ostream& err) {
    std::int64_t step = options.step.value_or(inputs.configStep);
    // Only a step from the settings file is brought down to a usable one, with a notice. A --step
    // value is left as given and refused below if the search has no such step, as with 50.
    if (!options.step && usableStartStep(step) != step) {
        reportLine(err, shownArgument(options.configPath) + ": шаг " + std::to_string(step) +
                            " больше наибольшего шага поиска, взят " +
                            std::to_string(kLargestSearchStep));
        step = usableStartStep(step);
    }
    if (!isSearchStep(step)) {
        reportLine(err, "torvik-battle: --step: ожидалось 1, 10, 100, 1000 или 10000");
        return kExitRefused;
    }
    // The accepted range is also what makes the narrowing to 32 bits below lossless.
    if (options.minimum < 0 || options.minimum > kMaxCount) {
        reportLine(err, "torvik-battle: --minimum: ожидалось целое число от 0 до 9999999");
        return kExitRefused;
    }
    if (!threadsAllowed(options, err)) {
        return kExitRefused;
    }
    // An explicit 0 is refused; 0 is what a missing --deep becomes below.
    if (options.deepStarts && (*options.deepStarts < 1 || *options.deepStarts > kMostDeepStarts)) {
        reportLine(err, "torvik-battle: --deep must be a whole number from 1 to " + std::to_string(kMostDeepStarts));
        return kExitRefused;
    }
    // A missing limit means no limit. A limit of 0 battles would stop the watch at its first
    // candidate, so the least allowed value is 1.
    for (const auto& [name, limit] : {std::pair{"--max-battles", options.maxBattles},
                                      std::pair{"--max-seconds", options.maxSeconds}}) {
        if (limit && *limit < 1) {
            reportLine(err, std::string("torvik-battle: ") + name +
                                ": ожидалось целое число не меньше 1");
            return kExitRefused;
        }
    }
    OptimiserOptions optimiser;
    optimiser.side = options.side;
    optimiser.search.step = static_cast<std::int32_t>(step);
    optimiser.search.slotOneMinimum = static_cast<std::int32_t>(options.minimum);
    // Filled by position, losses before upkeep; swapped flags would still compile.
    optimiser.search.ties = {options.minimiseLosses, options.minimiseUpkeep};
    optimiser.threads = static_cast<int>(options.threads.value_or(coreCount()));
    optimiser.deepStarts = static_cast<int>(options.deepStarts.value_or(0));
    OptimiserResult result;
    // Outlives the watch, which exists only inside the block below. Its destructor restores the
    // default signal handling and ends the progress line, so later messages start on a line of
    // their own and Ctrl+C works normally during the final battle.
    SearchStop stop = SearchStop::None;
    {
        SearchWatch watch({options.maxBattles, options.maxSeconds},
                          options.progress || isatty(STDERR_FILENO) != 0);
        // Holds a reference to `watch` and stays in `optimiser` after the block, so these options
        // must not start another search later.
        optimiser.search.onCandidate = [&watch](const SearchProgress& progress) {
            return watch.onCandidate(progress);
        };
        result = optimise(inputs.scenario, optimiser);
        stop = watch.stop();
    }
    if (!result.error.empty()) {
        reportLine(err, "torvik-battle: " + result.error);
        return kExitRefused;
    }
    const int threadsWanted = threadsForRun(optimiser);
    if (result.threads < threadsWanted) {
        reportLine(err, "torvik-battle: система дала потоков: " + std::to_string(result.threads) + " из " +
                            std::to_string(threadsWanted) + ", поиск шёл на них");
    }
    const bool interrupted = stop != SearchStop::None;
    if (interrupted) {
        // What the search had found when it was stopped.
        result.counts = result.bestSeenCounts;
        // Replaced together with the counts, so that the printed score belongs to the army that
        // fights below.
        result.finalScore = result.bestSeenScore;
    }
    // The optimised army then fights the ordinary battle, with its full report.
    inputs.scenario.army(options.side).counts = result.counts;
    Report report;
    fightBattle(inputs.scenario, report);
    const int written = writeResult(out, err,
                                    options.json ? optimiserJson(report, result, interrupted)
                                                 : optimiserText(report, result, interrupted));
    // A failed write outranks an early stop: its status is returned whatever ended the search.
    if (written != 0) {
        return written;
    }
    // The result is already printed; the status only tells a script how the search ended: 130
    // after a signal, 3 at a limit, 0 when it ran to its end.
    if (stop == SearchStop::Signal) {
        return kExitStoppedBySignal;
    }
    return stop == SearchStop::Limit ? kExitStoppedAtLimit : 0;
}

} // namespace

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Asked alone, these answer and end before anything else is read.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        return writeResult(out, err,
                           std::string(kUsage) + kOutputHelp +
                               "See torvik-battle(1) for the details.\n");
    }
    if (args.size() == 1 && args[0] == "--version") {
        return writeResult(out, err, "torvik-battle " TORVIK_VERSION "\n");
    }
    Options options;
    if (const auto problem = parseOptions(args, options)) {
        reportLine(err, "torvik-battle: " + *problem);
        // Written directly, since reportLine would escape and cut the text.
        err << kUsage;
        return kExitRefused;
    }
    std::optional<Inputs> inputs = loadInputs(options, err);
    if (!inputs) {
        return kExitRefused;
    }
    // Optimise leaves the switch for the call below it. A new command needs its own case here, or
    // it would run the optimiser too.
    switch (options.command) {
    case Command::Battle:
        return playBattleFile(options, *inputs, out, err);
    case Command::Threshold:
        return findThreshold(options, *inputs, out, err);
    case Command::Diff:
        return compareBattleFiles(options, *inputs, out, err);
    case Command::Sweep:
        return sweepBattleFile(options, *inputs, out, err);
    case Command::Optimise:
        break;
    }
    return runOptimiser(options, std::move(*inputs), out, err);
}

} // namespace torvik::cli
