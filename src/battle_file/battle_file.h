#pragma once
// Battle files: a whole battle as the window holds it, kept as JSON so that a player can keep,
// share and reopen it. The format is documented in docs/battle-file.md.

#include "engine/battle_scenario.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

struct BattleFileError {
    // Key path of the offending value, e.g. "attacker.counts[3]"; empty for a syntax error.
    std::string path;
    std::string message; // what is wrong and what is allowed
};

// A battle fought earlier, as the file's optional "history" keeps it: the whole battle, when it
// was fought ("2026-12-15 20:10:35", the player's local time) and in which wave.
struct FoughtBattle {
    BattleScenario scenario;
    std::string time;
    int wave = 1;

    friend bool operator==(const FoughtBattle&, const FoughtBattle&) = default;
};

inline constexpr std::size_t kMaxHistoryEntries = 100;
inline constexpr int kMaxHistoryWave = 10; // the window keeps ten waves

// The one line a refused file is reported with: "key.path: message", or the message alone for a
// syntax error; escaped and cut like every message that quotes a file.
std::string battleFileProblem(const BattleFileError& error);

struct BattleFileResult {
    std::optional<BattleScenario> scenario;
    std::vector<FoughtBattle> history; // oldest first; empty when the file keeps none
    BattleFileError error;             // set when `scenario` is empty
};

// True for a time written as "2026-12-15 20:10:35" with every part in its range.
bool isHistoryTime(std::string_view text);

// Validates the whole text before handing out anything: on any problem the result holds no
// scenario and `error` names the first problem. Keys a file omits take the window's start
// values; "settings" keys it omits keep `defaults` (the built-in or Config.ini values).
// Never throws on bad input. A side's "armyFile" and "magicFile" name files relative to
// `baseDirectory` whose contents replace that side's army, or its magic list and siege means,
// as the window's load commands do.
BattleFileResult parseBattleFile(std::string_view json, const EffectSettings& defaults,
                                 const std::filesystem::path& baseDirectory = {});

// Reads the battle file at `path`; the files it names are found beside it.
BattleFileResult loadBattleFile(const std::filesystem::path& path, const EffectSettings& defaults);

// Writes the battle file at `path` (see writeFileAtomically). Empty on success, else a Russian
// message for the player naming the file and the reason.
std::string saveBattleFile(const std::filesystem::path& path, const BattleScenario& scenario,
                           const std::vector<FoughtBattle>& history = {});

// The complete scenario as JSON (every key, two-space indentation, ending in a line feed) that
// parseBattleFile reads back to an equal scenario. Only what the window shows is written: a
// monster army's renegade flag and another army's monster level are left out, and read back
// as false and 6. A non-empty `history` follows as the last key, each battle written the same
// way; without one the text has no "history" key at all.
std::string writeBattleFile(const BattleScenario& scenario, const std::vector<FoughtBattle>& history = {});

} // namespace torvik
