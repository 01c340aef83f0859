#pragma once
// Config.ini: the optimiser's start-up step and, per effect kind, the stacking rule and the
// shown minimum and maximum. Windows-1251 text, CR LF line ends, read strictly by line position.

#include "magic/effect_settings.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace torvik {

inline constexpr int kConfigLineCount = 73;

struct ConfigValues {
    EffectSettings defaults = builtInEffectSettings();
    std::int32_t optimiserStartStep = kDefaultOptimiserStep;
};

struct ConfigReadResult {
    ConfigValues values;
    // Empty when every line read cleanly; otherwise a Russian message for the player naming the
    // first bad or missing line. Reading stops there: the step and the kinds before it were
    // taken, the kind it belongs to and all later ones keep their built-in defaults (a kind's
    // rule, minimum and maximum are taken together). A step that is an integer but no power of
    // ten silently stays 100 and is no problem.
    std::string problem;
    bool created = false; // the file was missing and has been written with the defaults
};

// True for 1, 10, 100, ...: a 1 followed only by zeros.
bool isValidOptimiserStep(std::int64_t value);

// Parses the file's bytes (Windows-1251, CR LF or LF) by line position. Value lines must be
// plain decimal integers within the 32-bit range; heading, label and empty lines are ignored
// whatever they hold, and so are lines after the 72nd.
ConfigReadResult parseConfig(std::string_view bytes);

// The 73 lines for `values`, Windows-1251 with CR LF after every line.
std::string formatConfig(const ConfigValues& values);

// Reads `path`, or creates it with the built-in defaults when it does not exist (through a
// temporary file beside it, so a failed write leaves no partial file). A file that exists but
// cannot be read, or cannot be created, is reported in `problem` and the defaults are used.
ConfigReadResult loadOrCreateConfig(const std::filesystem::path& path);

} // namespace torvik
