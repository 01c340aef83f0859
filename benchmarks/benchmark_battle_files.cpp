/*
 * Loads a named battle from the benchmark data directory with the built-in effect settings, and
 * turns a refused file into an exception so callers always receive a scenario.
 */
#include "benchmark_battle_files.h"

#include "battle_file/battle_file.h"

#include <stdexcept>
#include <string>

namespace torvik::bench {

BattleScenario battleFile(const char* name) {
    const BattleFileResult read =
        loadBattleFile(std::string(TORVIK_BENCHMARK_DATA) + "/" + name, builtInEffectSettings());
    if (!read.scenario) {
        throw std::runtime_error(std::string("cannot read the benchmark battle ") + name + ": " +
                                 read.error.message);
    }
    return *read.scenario;
}

} // namespace torvik::bench
