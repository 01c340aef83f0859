/*
 * Turns the argument list into an Options through a table of rules, each tying an option's name to
 * the commands that accept it, the way it takes a value and the function that stores it.
 * parseOptions settles the command first, because the options and file names after it are judged
 * against it, then walks the remaining arguments. Requirements and conflicts are checked only
 * after the walk, so options and files may come in any order. A Problem of nullopt means success;
 * the first one holding text ends parsing, and whatever was stored before it stays in the Options.
 */
#include "cli/cli_options.h"

#include "optimiser/deep_search.h"
#include "text/text_lines.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <string_view>

namespace torvik::cli {
namespace {

using Problem = std::optional<std::string>;

// The commands an option belongs to.
enum CommandSet : unsigned {
    // One bit per command, at the position of its Command value: Battle is 1, Diff is 8, Sweep is
    // 16. parseOptions builds the same bit from the chosen command to test a rule, so both must
    // use the same shift.
    kBattle = 1U << static_cast<unsigned>(Command::Battle),
    kOptimise = 1U << static_cast<unsigned>(Command::Optimise),
    kThreshold = 1U << static_cast<unsigned>(Command::Threshold),
    kDiff = 1U << static_cast<unsigned>(Command::Diff),
    kSweep = 1U << static_cast<unsigned>(Command::Sweep),
    kEveryCommand = kBattle | kOptimise | kThreshold | kDiff | kSweep,
};

// In the order of Command.
constexpr std::array<std::string_view, 5> kCommandNames{"battle", "optimise", "threshold", "diff", "sweep"};

// One option: its name, the commands that take it, and how its value (nullopt for a flag, or
// when the value is missing) goes into the options. A new option is one more row.
enum class Takes { Nothing, Value, NumberIfGiven };

// `apply` is a plain function pointer, so the lambdas in the table can capture nothing and must
// reach everything through `options`.
struct OptionRule {
    std::string_view name;
    Takes takes;
    unsigned commands;
    Problem (*apply)(Options& options, const std::optional<std::string>& value);
};

// Digits beyond the 64-bit range count as its end, so that a huge limit is no limit and a
// huge count meets the option's own range check rather than a wrong "no number".
std::optional<std::int64_t> saturatedInteger(std::string_view text) {
    if (const auto number = parseInteger(text, LeadingBlanks::Rejected)) {
        return number;
    }
    // Only text that parseInteger refused gets here. If it is nothing but digits after an optional
    // sign, it is taken as out of range: "99999999999999999999" becomes the largest value and the
    // same with a minus the smallest, while "12x" or a lone "-" is no number.
    const bool negative = text.starts_with('-');
    const std::string_view digits = text.substr(negative || text.starts_with('+') ? 1 : 0);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

// A missing value and an unreadable one give the same message, and `out` is written only on
// success. No range is applied here: zero and negative numbers pass through as given.
Problem wholeNumber(const std::optional<std::string>& text, std::string_view option,
                    std::int64_t& out) {
    const auto number = text ? saturatedInteger(*text) : std::nullopt;
    if (!number) {
        return std::string(option) + ": ожидалось целое число";
    }
    out = *number;
    return std::nullopt;
}

// A sweep's axis as given; the battle file is needed to read it.
Problem axisOption(const std::optional<std::string>& text, std::string_view option, std::string& out) {
    // Only the presence of a value is checked; the text is stored unread.
    if (!text) {
        return std::string(option) + ": ожидалось ключ=от:до:шаг, например attacker.counts[3]=0:20000:500";
    }
    out = *text;
    return std::nullopt;
}

// The array size is spelled out, so a new row needs the 16 raised with it. Rows are found by name,
// so their order has no effect.
const std::array<OptionRule, 16> kOptionRules{{
    {"--json", Takes::Nothing, kEveryCommand,
     [](Options& options, const std::optional<std::string>&) -> Problem {
         options.json = true;
         return std::nullopt;
     }},
    {"--config", Takes::Value, kEveryCommand,
     [](Options& options, const std::optional<std::string>& path) -> Problem {
         if (!path) {
             return "--config: ожидался путь к файлу Config.ini";
         }
         options.configPath = *path;
         return std::nullopt;
     }},
    {"--side", Takes::Value, kOptimise | kThreshold,
     [](Options& options, const std::optional<std::string>& side) -> Problem {
         // An empty optional equals no string, so a missing value falls through to the message in
         // the last branch.
         if (side == "attacker") {
             options.side = Side::Attacker;
         } else if (side == "defender") {
             options.side = Side::Defender;
         } else {
             return "--side: ожидалось attacker или defender";
         }
         return std::nullopt;
     }},
    {"--step", Takes::Value, kOptimise,
     [](Options& options, const std::optional<std::string>& text) -> Problem {
         std::int64_t step = 0;
         Problem problem = wholeNumber(text, "--step", step);
         options.step = step;
         return problem;
     }},
    {"--minimum", Takes::Value, kOptimise,
     [](Options& options, const std::optional<std::string>& text) {
         return wholeNumber(text, "--minimum", options.minimum);
     }},
    {"--no-min-losses", Takes::Nothing, kOptimise,
     [](Options& options, const std::optional<std::string>&) -> Problem {
         options.minimiseLosses = false;
         return std::nullopt;
     }},
    {"--no-min-upkeep", Takes::Nothing, kOptimise,
     [](Options& options, const std::optional<std::string>&) -> Problem {
         options.minimiseUpkeep = false;
         return std::nullopt;
     }},
    {"--progress", Takes::Nothing, kOptimise,
     [](Options& options, const std::optional<std::string>&) -> Problem {
         options.progress = true;
         return std::nullopt;
     }},
    {"--threads", Takes::Value, kOptimise | kSweep,
     [](Options& options, const std::optional<std::string>& text) {
         // emplace() makes the optional hold 0 and hands out a reference for wholeNumber to fill.
         // After a bad number the optional therefore still holds 0, and only the returned problem
         // tells the two apart.
         return wholeNumber(text, "--threads", options.threads.emplace());
     }},
    {"--deep", Takes::NumberIfGiven, kOptimise,
     [](Options& options, const std::optional<std::string>& text) -> Problem {
         // A bare --deep keeps the default count. Either way deepStarts ends up holding a value,
         // which is what records that the option was given.
         std::int64_t starts = kDefaultDeepStarts;
         if (text) {
             if (Problem problem = wholeNumber(text, "--deep", starts)) {
                 return problem;
             }
         }
         options.deepStarts = starts;
         return std::nullopt;
     }},
    {"--max-battles", Takes::Value, kOptimise,
     [](Options& options, const std::optional<std::string>& text) {
         return wholeNumber(text, "--max-battles", options.maxBattles.emplace());
     }},
    {"--max-seconds", Takes::Value, kOptimise,
     [](Options& options, const std::optional<std::string>& text) {
         return wholeNumber(text, "--max-seconds", options.maxSeconds.emplace());
     }},
    {"--x", Takes::Value, kSweep,
     [](Options& options, const std::optional<std::string>& axisText) {
         return axisOption(axisText, "--x", options.sweepX.emplace());
     }},
    {"--y", Takes::Value, kSweep,
     [](Options& options, const std::optional<std::string>& axisText) {
         return axisOption(axisText, "--y", options.sweepY.emplace());
     }},
    {"--csv", Takes::Nothing, kSweep,
     [](Options& options, const std::optional<std::string>&) -> Problem {
         options.csv = true;
         return std::nullopt;
     }},
    {"--format", Takes::Value, kBattle,
     [](Options& options, const std::optional<std::string>& name) -> Problem {
         // "line" sets summaryLine and leaves options.format alone; the test below then skips
         // parseReportFormat. Any other name must be one that parseReportFormat accepts.
         options.summaryLine = name == "line";
         if (!name || (!options.summaryLine && !parseReportFormat(*name, options.format))) {
             return "--format: ожидалось text, markdown, bbcode, html или line";
         }
         return std::nullopt;
     }},
}};

// Names must match exactly, so "--json=1" finds nothing. The pointer leads into the constant table
// and stays valid after the call.
const OptionRule* findRule(std::string_view name) {
    for (const OptionRule& rule : kOptionRules) {
        if (rule.name == name) {
            return &rule;
        }
    }
    return nullptr;
}

} // namespace

// Expects a fresh Options: a file name already in it would count as the first one given.
std::optional<std::string> parseOptions(const std::vector<std::string>& args, Options& options) {
    if (args.empty()) {
        return "не задана команда: battle, optimise, threshold, diff или sweep";
    }
    const auto named = std::find(kCommandNames.begin(), kCommandNames.end(), args[0]);
    if (named == kCommandNames.end()) {
        return "неизвестная команда " + args[0] + "; есть battle, optimise, threshold, diff и sweep";
    }
    // The position in kCommandNames becomes the Command, so "threshold" at index 2 gives
    // Command::Threshold. The two lists must keep the same order.
    options.command = static_cast<Command>(named - kCommandNames.begin());
    // An option given twice is refused rather than letting one value silently win.
    std::set<std::string_view> given;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Whatever does not start with '-' is a battle file. An empty argument lands here too, but
        // storing it leaves the name empty, so `battle ""` ends in the message about a missing
        // file.
        if (arg.empty() || arg[0] != '-') {
            // For diff the first name fills `file` and the second `secondFile`; a third finds
            // `secondFile` taken and is refused below. The other commands refuse the second name
            // already.
            std::string& file = options.command == Command::Diff && !options.file.empty()
                                    ? options.secondFile
                                    : options.file;
            if (!file.empty()) {
                return options.command == Command::Diff ? "diff сравнивает ровно два файла боя"
                                                        : "задано больше одного файла боя";
            }
            file = arg;
            continue;
        }
        const OptionRule* rule = findRule(arg);
        if (rule == nullptr) {
            return "неизвестный параметр " + arg;
        }
        // With battle chosen the bit is 1, and --csv carries only 16, so the result is 0 and the
        // option is refused.
        if ((rule->commands & (1U << static_cast<unsigned>(options.command))) == 0) {
            return "параметр " + arg + " не относится к команде " + std::string(args[0]);
        }
        // insert() reports false for a name already present. The set holds views of the names in
        // the table, which outlive it.
        if (!given.insert(rule->name).second) {
            return "параметр " + arg + " задан больше одного раза";
        }
        std::optional<std::string> value;
        // The next argument is taken whatever it looks like, so `--minimum -5` works and `--config
        // --json` reads "--json" as the path. When nothing follows, `value` stays empty and the
        // rule words the complaint.
        if (rule->takes == Takes::Value && i + 1 < args.size()) {
            value = args[++i];
        } else if (rule->takes == Takes::NumberIfGiven && i + 1 < args.size() && !args[i + 1].empty() &&
                   std::all_of(args[i + 1].begin(), args[i + 1].end(), [](char c) { return c >= '0' && c <= '9'; })) {
            // Only a following argument made of digits alone belongs to the option: `--deep 8
            // a.ini` takes 8, while `--deep a.ini` leaves a.ini to be read as the battle file. The
            // emptiness test is needed because all_of is true for an empty string.
            value = args[++i];
        }
        if (Problem problem = rule->apply(options, value)) {
            return problem;
        }
    }
    if (options.file.empty()) {
        return "не задан файл боя";
    }
    if (options.command == Command::Diff && options.secondFile.empty()) {
        return "для diff нужны два файла боя";
    }
    // options.side starts as Attacker, so its value cannot show whether a side was chosen; `given`
    // can.
    if ((options.command == Command::Optimise || options.command == Command::Threshold) &&
        !given.contains("--side")) {
        return "для " + args[0] + " нужен параметр --side attacker или --side defender";
    }
    if (options.command == Command::Sweep && !given.contains("--x")) {
        return "для sweep нужен параметр --x ключ=от:до:шаг";
    }
    if (given.contains("--json") && given.contains("--csv")) {
        return "--json и --csv нельзя задавать вместе";
    }
    // The command check in the loop lets --format through for battle only, so this clash can arise
    // only there.
    if (given.contains("--json") && given.contains("--format")) {
        return "--json и --format нельзя задавать вместе";
    }
    return std::nullopt;
}

} // namespace torvik::cli
