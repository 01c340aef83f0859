// The page's shared results (embind), each the core's own function on a battle file's JSON
// text: the report in every format the CLI prints and the battle's one-line summary, what it
// takes to win, the comparison of two battles, the course a chart draws, and the figures the
// history lists. Texts are the CLI's bytes; a refused file gives {error} with the reader's
// message.

#include "web/battle_text.h"
#include "web/binding_values.h"

#include "calculator/battle_comparison.h"
#include "calculator/battle_history.h"
#include "calculator/battle_summary.h"
#include "calculator/threshold_text.h"
#include "calculator/victory_threshold.h"
#include "data/unit_catalogue.h"
#include "engine/battle_command.h"
#include "results/result_json.h"
#include "results/result_text.h"
#include "text/number_format.h"
#include "text/report_export.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

namespace torvik::web {
namespace {

using emscripten::val;

val textObject(const std::string& text) {
    val object = val::object();
    object.set("text", text);
    return object;
}

// `format` "text", "markdown", "bbcode", "html" or "line": {text} as `torvik-battle battle
// --format` prints it (the line ends in LF there too).
val exportBattle(const std::string& battleFile, const std::string& format) {
    const BattleFileResult parsed = readBattleText(battleFile);
    if (!parsed.scenario) {
        return errorObject(battleFileProblem(parsed.error));
    }
    if (format == "line") {
        return textObject(battleSummaryLine(playBattle(*parsed.scenario)) + "\n");
    }
    ReportFormat chosen = ReportFormat::Text;
    if (!parseReportFormat(format, chosen)) {
        return errorObject("ожидалось text, markdown, bbcode, html или line");
    }
    return textObject(exportReport(playBattle(*parsed.scenario).report.lines(), chosen));
}

// One row of the window's threshold table in its own words; `needed` null where no value wins.
val thresholdRow(int slot, const std::string& units, const std::string& count, const ThresholdAnswer& answer,
                 bool percent) {
    val row = val::object();
    row.set("slot", slot);
    row.set("units", units);
    row.set("count", count);
    row.set("needed", answer.status == ThresholdStatus::Found ? val(answer.value) : val::null());
    row.set("neededText", answerValueText(answer, percent));
    row.set("costText", answerCostText(answer));
    row.set("enemyLossText", answerEnemyLossText(answer));
    return row;
}

// The window's "Что нужно для победы" table: {title, winsNowText, note, rows}, a row per slot
// (1..8; "нет в армии" for one a monster army does not have) and the whole army (slot 0).
val thresholdTable(const VictoryThreshold& threshold) {
    val rows = val::array();
    for (int k = 1; k <= kSlotCount; ++k) {
        const SlotThreshold& slot = threshold.slots[static_cast<std::size_t>(k - 1)];
        const std::string units(className(static_cast<UnitClass>(k)));
        if (slot.holdsTroops) {
            rows.call<void>("push", thresholdRow(k, units, formatInteger(slot.count), slot.answer, false));
        } else {
            // As the window's table says of a slot a monster army does not have.
            val row = thresholdRow(k, units, "—", ThresholdAnswer{}, false);
            row.set("neededText", std::string("нет в армии"));
            rows.call<void>("push", row);
        }
    }
    rows.call<void>("push", thresholdRow(0, "вся армия", "100 %", threshold.percent, true));
    val table = val::object();
    table.set("title", thresholdTitle(threshold.side));
    table.set("winsNowText", std::string(winsNowText(threshold.winsNow)));
    table.set("note", std::string(thresholdNote()));
    table.set("rows", rows);
    return table;
}

// {text, json, table} as `torvik-battle threshold --side ... [--json]` prints them, and the
// window's table.
val victoryThreshold(const std::string& battleFile, const std::string& side) {
    const BattleFileResult parsed = readBattleText(battleFile);
    if (!parsed.scenario) {
        return errorObject(battleFileProblem(parsed.error));
    }
    const VictoryThreshold threshold = findVictoryThreshold(*parsed.scenario, sideNamed(side));
    val object = textObject(thresholdText(threshold));
    object.set("json", thresholdJson(threshold));
    object.set("table", thresholdTable(threshold));
    return object;
}

// {text, json} as `torvik-battle diff FIRST SECOND [--json]` prints them; a refused file gives
// {error, file: "first" | "second"}.
val compareBattleFiles(const std::string& firstFile, const std::string& secondFile) {
    const BattleFileResult first = readBattleText(firstFile);
    const BattleFileResult second = readBattleText(secondFile);
    for (const auto& [parsed, name] : {std::pair{&first, "first"}, std::pair{&second, "second"}}) {
        if (!parsed->scenario) {
            val object = errorObject(battleFileProblem(parsed->error));
            object.set("file", std::string(name));
            return object;
        }
    }
    const BattleComparison comparison =
        compareBattles(*first.scenario, playBattle(*first.scenario).figures, *second.scenario,
                       playBattle(*second.scenario).figures);
    val object = textObject(comparisonText(comparison));
    object.set("json", comparisonJson(comparison));
    return object;
}

// The counts "Что нужно для победы" means by `percent` of the whole army: each of `counts`
// scaled and rounded up as the search scaled it, so the answer applied is the army it fought.
val armyAtPercent(const val& counts, int percent) {
    const std::vector<std::int32_t> given = emscripten::convertJSArrayToNumberVector<std::int32_t>(counts);
    SlotArray<std::int32_t> slots{};
    for (std::size_t k = 0; k < kSlotCount && k < given.size(); ++k) {
        slots[k] = given[k];
    }
    const SlotArray<std::int32_t> scaled = scaledCounts(slots, percent);
    val list = val::array();
    for (const std::int32_t count : scaled) {
        list.call<void>("push", count);
    }
    return list;
}

val numberList(const auto& numbers, std::size_t count) {
    val list = val::array();
    for (std::size_t i = 0; i < count; ++i) {
        list.call<void>("push", static_cast<double>(numbers[i]));
    }
    return list;
}

val sideCourse(const SideCourse& course, int lastRound) {
    const auto rounds = static_cast<std::size_t>(lastRound) + 1;
    val slotValue = val::array();
    for (std::size_t round = 0; round < rounds; ++round) {
        slotValue.call<void>("push", numberList(course.slotValue[round], kSlotCount));
    }
    val object = val::object();
    object.set("value", numberList(course.value, rounds));
    object.set("slotValue", slotValue);
    object.set("lossPercent", numberList(course.lossPercent, rounds));
    object.set("valueAfterResurrection", course.valueAfterResurrection);
    object.set("retreatThreshold", course.retreatThreshold);
    object.set("outcome", static_cast<int>(course.outcome));
    return object;
}

// The battle round by round as the window's chart draws it: {lastRound, attacker, defender},
// each side {value, slotValue, lossPercent} for rounds 0..lastRound, valueAfterResurrection,
// retreatThreshold and outcome (1 won, 2 lost).
val battleCourse(const std::string& battleFile) {
    const BattleFileResult parsed = readBattleText(battleFile);
    if (!parsed.scenario) {
        return errorObject(battleFileProblem(parsed.error));
    }
    Report report;
    BattleCourse course;
    fightBattle(*parsed.scenario, report, &course);
    val object = val::object();
    object.set("lastRound", course.lastRound);
    object.set("attacker", sideCourse(course.side(Side::Attacker), course.lastRound));
    object.set("defender", sideCourse(course.side(Side::Defender), course.lastRound));
    return object;
}

val sideFigures(const SideFigures& figures) {
    val object = val::object();
    object.set("armyValue", figures.armyValue);
    object.set("lossValue", figures.lossValue);
    object.set("lossPercent", figures.lossPercent);
    object.set("survivorValue", figures.survivorValue);
    object.set("outcome", static_cast<int>(figures.outcome));
    object.set("armyValueText", formatGrouped(figures.armyValue));
    object.set("lossText", lossText(figures));
    return object;
}

// One row of the history as the window lists it, with its report and one-line summary.
val historyRow(const HistoryEntry& entry) {
    val object = val::object();
    object.set("time", entry.battle.time);
    object.set("wave", entry.battle.wave);
    object.set("outcomeText", outcomeText(entry.figures));
    object.set("attacker", sideFigures(entry.figures.side(Side::Attacker)));
    object.set("defender", sideFigures(entry.figures.side(Side::Defender)));
    object.set("rounds", entry.figures.rounds);
    object.set("summary", battleSummaryLine(entry.figures, entry.report.lines()));
    object.set("report", entry.report.text());
    object.set("battle", writeBattleFile(entry.battle.scenario));
    return object;
}

// The history row of the battle in `battleFile` fought at `time` ("2026-12-15 20:10:35") in
// wave `wave`, or {error} when the file, the time or the wave is refused.
val historyEntry(const std::string& battleFile, const std::string& time, int wave) {
    const BattleFileResult parsed = readBattleText(battleFile);
    if (!parsed.scenario) {
        return errorObject(battleFileProblem(parsed.error));
    }
    if (!isHistoryTime(time)) {
        return errorObject("время боя: ожидалось ГГГГ-ММ-ДД чч:мм:сс");
    }
    if (wave < 1 || wave > kMaxHistoryWave) {
        return errorObject("волна: ожидалось целое число от 1 до " +
                           std::to_string(kMaxHistoryWave));
    }
    return historyRow(makeHistoryEntry({*parsed.scenario, time, wave}));
}

// The rows of the history a battle file keeps under "history", oldest first.
val fileHistory(const std::string& battleFile) {
    const BattleFileResult parsed = readBattleText(battleFile);
    if (!parsed.scenario) {
        return errorObject(battleFileProblem(parsed.error));
    }
    BattleHistory history;
    history.replaceWith(parsed.history);
    val rows = val::array();
    for (const HistoryEntry& entry : history.entries()) {
        rows.call<void>("push", historyRow(entry));
    }
    val object = val::object();
    object.set("entries", rows);
    return object;
}

} // namespace

EMSCRIPTEN_BINDINGS(torvik_results) {
    emscripten::function("exportBattle", &exportBattle);
    emscripten::function("victoryThreshold", &victoryThreshold);
    emscripten::function("armyAtPercent", &armyAtPercent);
    emscripten::function("compareBattleFiles", &compareBattleFiles);
    emscripten::function("battleCourse", &battleCourse);
    emscripten::function("historyEntry", &historyEntry);
    emscripten::function("fileHistory", &fileHistory);
}

} // namespace torvik::web
