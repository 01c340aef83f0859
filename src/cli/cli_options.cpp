#include "cli/cli_options.h"

#include "text/text_lines.h"

namespace torvik::cli {
namespace {

bool isOptimiseOnly(const std::string& arg) {
    return arg == "--side" || arg == "--step" || arg == "--minimum" || arg == "--no-min-losses" ||
           arg == "--no-min-upkeep" || arg == "--threads" ||
           arg == "--progress" || arg == "--max-battles" || arg == "--max-seconds";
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
    } else {
        return "unknown command " + args[0];
    }
    bool sideGiven = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                return std::nullopt;
            }
            return args[++i];
        };
        if (options.command == Command::Battle && isOptimiseOnly(arg)) {
            return arg + " belongs to the optimise command";
        }
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--no-min-losses") {
            options.minimiseLosses = false;
        } else if (arg == "--no-min-upkeep") {
            options.minimiseUpkeep = false;
        } else if (arg == "--progress") {
            options.progress = true;
        } else if (arg == "--config") {
            const auto path = value();
            if (!path) {
                return "--config needs a path";
            }
            options.configPath = *path;
        } else if (arg == "--side") {
            const auto side = value();
            if (side == "attacker") {
                options.side = Side::Attacker;
            } else if (side == "defender") {
                options.side = Side::Defender;
            } else {
                return "--side must be attacker or defender";
            }
            sideGiven = true;
        } else if (arg == "--step" || arg == "--minimum" || arg == "--threads" || arg == "--max-battles" ||
                   arg == "--max-seconds") {
            const auto text = value();
            const auto number = text ? parseInteger(*text, LeadingBlanks::Rejected) : std::nullopt;
            if (!number) {
                return arg + " needs a whole number";
            }
            if (arg == "--step") {
                options.step = *number;
            } else if (arg == "--threads") {
                options.threads = *number;
            } else if (arg == "--max-battles") {
                options.maxBattles = *number;
            } else if (arg == "--max-seconds") {
                options.maxSeconds = *number;
            } else {
                options.minimum = *number;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            return "unknown option " + arg;
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            return "more than one battle file given";
        }
    }
    if (options.file.empty()) {
        return "no battle file given";
    }
    if (options.command == Command::Optimise && !sideGiven) {
        return "optimise needs --side attacker or --side defender";
    }
    return std::nullopt;
}

} // namespace torvik::cli
