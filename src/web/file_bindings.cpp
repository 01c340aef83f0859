// The page's files (embind): battle files in the JSON the desktop program and the CLI read and
// write, and army files in the desktop program's format. Bytes come in and go out as
// Uint8Arrays; a refused file gives {error} with the reader's message, as the CLI shows it.

#include "army/army_file.h"
#include "battle_file/battle_file.h"
#include "web/binding_values.h"
#include "web/side_values.h"

#include <emscripten/bind.h>

namespace torvik::web {
namespace {

using emscripten::val;

// A battle file opened from `fileName`: {battle: its text} when the reader takes it, else
// {error: "name: problem"} as `torvik-battle` words it. The page has no folder to look in,
// so a side naming an army or magic list file is refused.
val openBattleFile(val bytes, const std::string& fileName) {
    const std::string text = bytesFrom(bytes);
    const BattleFileResult parsed = parseBattleFile(text, builtInEffectSettings());
    if (!parsed.scenario) {
        return errorObject(fileName + ": " + battleFileProblem(parsed.error));
    }
    val object = val::object();
    object.set("battle", text);
    return object;
}

// {bytes} of the battle as the desktop program saves it (every key, its history kept), or the reader's {error}.
val saveBattleFile(const std::string& battle) {
    const BattleFileResult parsed = parseBattleFile(battle, builtInEffectSettings());
    if (!parsed.scenario) {
        return errorObject(battleFileProblem(parsed.error));
    }
    val object = val::object();
    object.set("bytes", bytesArray(writeBattleFile(*parsed.scenario, parsed.history)));
    return object;
}

// An army file's bytes loaded into `side`, as the army panel's "загрузить" does.
val loadArmyFile(const std::string& battle, const std::string& side, val bytes,
                 const std::string& fileName) {
    return loadedSide(battle, side, parseArmyFile(bytesFrom(bytes), fileName), applyArmyFile);
}

// `side`'s army file, as the army panel's "сохранить" writes it.
val saveArmyFile(const std::string& battle, const std::string& side) {
    return sideFile(battle, side, formatArmyFile);
}

} // namespace

EMSCRIPTEN_BINDINGS(torvik_files) {
    emscripten::function("openBattleFile", &openBattleFile);
    emscripten::function("saveBattleFile", &saveBattleFile);
    emscripten::function("loadArmyFile", &loadArmyFile);
    emscripten::function("saveArmyFile", &saveArmyFile);
}

} // namespace torvik::web
