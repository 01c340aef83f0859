/*
 * Runs the page's battle files against one wave book. A fought battle is stored in the book as the
 * current wave, and a move to another wave lets the book rewrite the scenario just read from the
 * page. Battle text is read first, so a refused file returns an error with the book untouched. The
 * answers depend on the calls before them, because the book is the only state kept between calls.
 */
#include "web/wave_session.h"

#include "battle_file/battle_file.h"
#include "calculator/battle_summary.h"
#include "calculator/exact_attack_fill.h"
#include "engine/battle_command.h"
#include "engine/prepare_battle.h"
#include "results/result_json.h"
#include "web/battle_text.h"

#include <utility>

namespace torvik::web {

std::string WaveSession::buttons() const {
    return JsonValue{{"number", book_.waveNumber()},
                     {"next", book_.nextEnabled()},
                     {"previous", book_.previousEnabled()}}
        .dump();
}

// The report text is taken once, so the book keeps the same text the page receives. The buttons
// are read after the battle is stored, so "waves" already describes the new state.
std::string WaveSession::fight(const std::string& battleFile) {
    const BattleFileResult parsed = readBattleText(battleFile);
    if (!parsed.scenario) {
        return errorText(battleFileProblem(parsed.error));
    }
    Report report;
    const BattleResult result = fightBattle(*parsed.scenario, report);
    const std::string reportText = report.text();
    book_.storeBattle(*parsed.scenario, reportText, result);
    return JsonValue{{"report", reportText},
                     {"summary", battleSummaryLine(battleFigures(*parsed.scenario, result), report.lines())},
                     {"json", battleJson(report, result, makeBattleContext(*parsed.scenario))},
                     {"waves", JsonValue::parse(buttons())}}
        .dump();
}

std::string WaveSession::move(const std::string& battleFile, int lastAttackLevel, bool forward) {
    BattleFileResult parsed = readBattleText(battleFile);
    if (!parsed.scenario) {
        return errorText(battleFileProblem(parsed.error));
    }
    // Checked before the book is asked to move, so a refused move leaves both the book and the
    // wave number as they were.
    if (forward ? !book_.nextEnabled() : !book_.previousEnabled()) {
        return errorText(forward ? "следующей волны нет" : "предыдущей волны нет");
    }
    BattleScenario& window = *parsed.scenario;
    std::string reportText;
    if (forward) {
        book_.next(window, reportText);
    } else {
        book_.previous(window, reportText);
    }
    // The wave's buildings stand now: a defender in exact mode gets the tower values of its
    // towers, as after any change of buildings.
    refreshExactTowerValues(window, static_cast<AttackLevel>(lastAttackLevel));
    // The history read with the page's file is written back beside the changed battle, so moving
    // between waves does not drop it.
    return JsonValue{{"battle", battleValue(window, parsed.history)},
                     {"report", reportText},
                     {"waves", JsonValue::parse(buttons())}}
        .dump();
}

std::string WaveSession::next(const std::string& battleFile, int lastAttackLevel) {
    return move(battleFile, lastAttackLevel, true);
}

std::string WaveSession::previous(const std::string& battleFile, int lastAttackLevel) {
    return move(battleFile, lastAttackLevel, false);
}

std::string WaveSession::reset() {
    book_.reset();
    return buttons();
}

} // namespace torvik::web
