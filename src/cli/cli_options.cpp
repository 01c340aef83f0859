#include "cli/cli_options.h"

#include "text/text_lines.h"

#include <array>
#include <set>
#include <string_view>

namespace torvik::cli {
namespace {

using Problem = std::optional<std::string>;

// One option: its name, whether only the optimise command takes it, and how its value (nullopt for a
// flag, or when the value is missing) goes into the options. A new option is one more row.
struct OptionRule {
    std::string_view name;
    bool takesValue;
    bool optimiseOnly;
    Problem (*apply)(Options& options, const std::optional<std::string>& value);
};

Problem wholeNumber(const std::optional<std::string>& text, std::string_view option,
                    std::int64_t& out) {
    const auto number = text ? parseInteger(*text, LeadingBlanks::Rejected) : std::nullopt;
    if (!number) {
        return std::string(option) + " needs a whole number";
    }
    out = *number;
    return std::nullopt;
}

const std::array<OptionRule, 11> kOptionRules{{
    {"--json", false, false,
     [](Options& options, const std::optional<std::string>&) -> Problem {
         options.json = true;
         return std::nullopt;
     }},
    {"--config", true, false,
     [](Options& options, const std::optional<std::string>& path) -> Problem {
         if (!path) {
             return "--config needs a path";
         }
         options.configPath = *path;
         return std::nullopt;
     }},
    {"--side", true, true,
     [](Options& options, const std::optional<std::string>& side) -> Problem {
         if (side == "attacker") {
             options.side = Side::Attacker;
         } else if (side == "defender") {
             options.side = Side::Defender;
         } else {
             return "--side must be attacker or defender";
         }
         return std::nullopt;
     }},
    {"--step", true, true,
     [](Options& options, const std::optional<std::string>& text) -> Problem {
         std::int64_t step = 0;
         Problem problem = wholeNumber(text, "--step", step);
         options.step = step;
         return problem;
     }},
    {"--minimum", true, true,
     [](Options& options, const std::optional<std::string>& text) {
         return wholeNumber(text, "--minimum", options.minimum);
     }},
    {"--no-min-losses", false, true,
     [](Options& options, const std::optional<std::string>&) -> Problem {
         options.minimiseLosses = false;
         return std::nullopt;
     }},
    {"--no-min-upkeep", false, true,
     [](Options& options, const std::optional<std::string>&) -> Problem {
         options.minimiseUpkeep = false;
         return std::nullopt;
     }},
    {"--progress", false, true,
     [](Options& options, const std::optional<std::string>&) -> Problem {
         options.progress = true;
         return std::nullopt;
     }},
    {"--threads", true, true,
     [](Options& options, const std::optional<std::string>& text) {
         return wholeNumber(text, "--threads", options.threads.emplace());
     }},
    {"--max-battles", true, true,
     [](Options& options, const std::optional<std::string>& text) {
         return wholeNumber(text, "--max-battles", options.maxBattles.emplace());
     }},
    {"--max-seconds", true, true,
     [](Options& options, const std::optional<std::string>& text) {
         return wholeNumber(text, "--max-seconds", options.maxSeconds.emplace());
     }},
}};

const OptionRule* findRule(std::string_view name) {
    for (const OptionRule& rule : kOptionRules) {
        if (rule.name == name) {
            return &rule;
        }
    }
    return nullptr;
}

} // namespace

std::optional<std::string> parseOptions(const std::vector<std::string>& args, Options& options) {
    if (args.empty()) {
        return "no command given";
    }
    if (args[0] == "battle") {
        options.command = Command::Battle;
    } else if (args[0] == "optimise") {
        options.command = Command::Optimise;
    } else if (args[0] == "diff") {
        options.command = Command::Diff;
    } else {
        return "unknown command " + args[0];
    }
    // An option given twice is refused rather than letting one value silently win.
    std::set<std::string_view> given;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.empty() || arg[0] != '-') {
            std::string& file = options.command == Command::Diff && !options.file.empty()
                                    ? options.secondFile
                                    : options.file;
            if (!file.empty()) {
                return options.command == Command::Diff ? "diff takes two battle files"
                                                        : "more than one battle file given";
            }
            file = arg;
            continue;
        }
        const OptionRule* rule = findRule(arg);
        if (rule == nullptr) {
            return "unknown option " + arg;
        }
        if (options.command != Command::Optimise && rule->optimiseOnly) {
            return arg + " belongs to the optimise command";
        }
        if (!given.insert(rule->name).second) {
            return arg + " given more than once";
        }
        std::optional<std::string> value;
        if (rule->takesValue && i + 1 < args.size()) {
            value = args[++i];
        }
        if (Problem problem = rule->apply(options, value)) {
            return problem;
        }
    }
    if (options.file.empty()) {
        return "no battle file given";
    }
    if (options.command == Command::Diff && options.secondFile.empty()) {
        return "diff needs two battle files";
    }
    if (options.command == Command::Optimise && !given.contains("--side")) {
        return "optimise needs --side attacker or --side defender";
    }
    return std::nullopt;
}

} // namespace torvik::cli
