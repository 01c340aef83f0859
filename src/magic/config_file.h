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
    // Empty when every line read cleanly; otherwise names the first bad line. Values before it
    // were taken, values from it on keep their built-in defaults.
    std::string problem;
    bool created = false; // the file was missing and has been written with the defaults
};

// True for 1, 10, 100, ...: a 1 followed only by zeros.
bool isValidOptimiserStep(std::int64_t value);

// Parses the file's bytes (Windows-1251, CR LF or LF).
ConfigReadResult parseConfig(std::string_view bytes);

// The 73 lines for `values`, Windows-1251 with CR LF after every line.
std::string formatConfig(const ConfigValues& values);

// Reads `path`, or creates it with the built-in defaults when it does not exist. A file that
// exists but cannot be read is reported in `problem` and the defaults are used.
ConfigReadResult loadOrCreateConfig(const std::filesystem::path& path);

} // namespace torvik
