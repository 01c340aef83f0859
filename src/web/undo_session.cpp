/*
 * Turns the page's battle texts into snapshots, keeps them in an undo history and answers in JSON
 * text. start and record build a snapshot through snapshotOf and hand it to history_; undo and
 * redo move through history_ and let shown describe the state reached and put its wave book back.
 * saved writes a window of that history as text, and restore checks such a text and replays it
 * into a new history. start comes before record, which compares with the current state. A refused
 * input leaves the history as it was.
 */
#include "web/undo_session.h"

#include "web/battle_text.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace torvik::web {
namespace {

// A battle as undo keeps it: the scenario for the history's comparison, and beside it the
// battle file as the page gave it and how the report is shown; what is unchanged is shared
// with `previous`.
std::optional<CalculatorSnapshot> snapshotOf(const JsonValue& battle, const ShownReport& report,
                                             const WaveBook& waves,
                                             const CalculatorSnapshot* previous,
                                             std::string& problem) {
    // The battle is dumped back to text because the reader takes text; this lets restore pass in a
    // battle it already holds as JSON.
    BattleFileResult parsed = readBattleText(battle.dump());
    if (!parsed.scenario) {
        problem = battleFileProblem(parsed.error);
        return std::nullopt;
    }
    CalculatorSnapshot snapshot =
        takeSnapshot(*parsed.scenario, AttackLevel::Avg, waves, report.text, {}, previous);
    // This text is both what undo gives back to the page and what savedState splices, so
    // savedState's fast path depends on outdated being the last key.
    const std::string page = JsonValue{{"battle", battle}, {"outdated", report.outdated}}.dump();
    // The previous string is reused only when the whole text matches, so a change to outdated
    // alone makes a new one. Each snapshot made here has this pointer set, which is why
    // pageStateOf and saved follow it without a check.
    snapshot.frontEndState =
        previous != nullptr && previous->frontEndState && *previous->frontEndState == page
            ? previous->frontEndState
            : std::make_shared<const std::string>(page);
    return snapshot;
}

std::optional<CalculatorSnapshot> snapshotOf(const std::string& battleFile,
                                             const ShownReport& report, const WaveBook& waves,
                                             const CalculatorSnapshot* previous,
                                             std::string& problem) {
    // With these arguments parse does not throw; bad text gives a discarded value, tested next.
    const JsonValue battle = JsonValue::parse(battleFile, nullptr, false);
    if (battle.is_discarded()) {
        // The reader words what is wrong with the text.
        problem = battleFileProblem(readBattleText(battleFile).error);
        return std::nullopt;
    }
    return snapshotOf(battle, report, waves, previous, problem);
}

// {"battle", "outdated"}: what the page keeps beside the state.
JsonValue pageStateOf(const CalculatorSnapshot& state) {
    return JsonValue::parse(*state.frontEndState);
}

std::string reportOf(const CalculatorSnapshot& state) {
    return state.reportText ? *state.reportText : std::string();
}

// A state as saved() writes it, {"battle", "report": `report`, "outdated"}, made from the page's
// state text (snapshotOf writes it {"battle", "outdated"}) by putting the report in before its
// last key: the battle's text is copied, not read and written again, since 200 battles with full
// magic lists are megabytes and the page saves the steps after each run of changes.
std::string savedState(const std::string& pageState, std::size_t report) {
    // For report 2, {"battle":B,"outdated":true} becomes {"battle":B,"report":2,"outdated":true}:
    // battleEnd is the position of the comma before outdated, and the number goes in there.
    for (const std::string_view last : {R"(,"outdated":false})", R"(,"outdated":true})"}) {
        if (pageState.size() > last.size() && pageState.ends_with(last)) {
            const std::size_t battleEnd = pageState.size() - last.size();
            return pageState.substr(0, battleEnd) + R"(,"report":)" + std::to_string(report) +
                   pageState.substr(battleEnd);
        }
    }
    // Reached only when the text has neither ending; it gives the same three keys at the cost of a
    // full parse.
    const JsonValue page = JsonValue::parse(pageState);
    return JsonValue{{"battle", page["battle"]}, {"report", report}, {"outdated", page["outdated"]}}
        .dump();
}

} // namespace

std::string UndoSession::names() const {
    return JsonValue{{"undo", history_.undoName()}, {"redo", history_.redoName()}}.dump();
}

std::string UndoSession::start(const std::string& battleFile, const ShownReport& report,
                               const WaveBook& waves) {
    std::string problem;
    std::optional<CalculatorSnapshot> state = snapshotOf(battleFile, report, waves, nullptr, problem);
    if (!state) {
        return errorText(problem);
    }
    // The history is replaced only once the battle has been read, so an unreadable one leaves the
    // old steps in place.
    history_.start(std::move(*state));
    return names();
}

std::string UndoSession::record(const std::string& battleFile, const ShownReport& report,
                                const WaveBook& waves, const std::string& name,
                                const std::string& mergeKey) {
    std::string problem;
    // The current state is passed as previous so that unchanged parts are shared with it rather
    // than stored again for each step.
    std::optional<CalculatorSnapshot> state =
        snapshotOf(battleFile, report, waves, &history_.current(), problem);
    if (!state) {
        return errorText(problem);
    }
    const bool recorded = history_.record(name, mergeKey, std::move(*state));
    // names() is asked after recording, so the answer already counts the new step.
    JsonValue answer = JsonValue::parse(names());
    answer["recorded"] = recorded;
    return answer.dump();
}

std::string UndoSession::shown(const CalculatorSnapshot* state, WaveSession& waves) const {
    JsonValue answer = JsonValue::parse(names());
    // With no state to show, the battle is null, the page has nothing to replace and the waves are
    // left alone.
    if (state == nullptr) {
        answer["battle"] = JsonValue();
        answer["report"] = std::string();
        answer["outdated"] = false;
        return answer.dump();
    }
    waves.restoreBook(state->waveBook());
    const JsonValue page = pageStateOf(*state);
    answer["battle"] = page["battle"];
    answer["report"] = reportOf(*state);
    answer["outdated"] = page["outdated"];
    return answer.dump();
}

std::string UndoSession::undo(WaveSession& waves) {
    // The argument is evaluated before shown runs, so the names in the answer belong to the
    // position after the move.
    return shown(history_.undo(), waves);
}

std::string UndoSession::redo(WaveSession& waves) {
    return shown(history_.redo(), waves);
}

std::string UndoSession::saved(std::size_t mostStates) const {
    const UndoHistory::Line line = history_.line();
    // A request for 0 states still gives one and a request for too many gives them all; clamp
    // needs the line to hold at least one state.
    const std::size_t count = std::clamp<std::size_t>(mostStates, 1, line.states.size());
    // The window is the newest count states, moved back if needed to take in the current one. With
    // 10 states and count 3, current 8 gives states 7 to 9, while current 4 gives 4 to 6. As first
    // is at most size minus count, the window stays within the line.
    const std::size_t first = std::min(line.states.size() - count, line.current);
    std::string states = "[";
    JsonValue reports = JsonValue::array();
    for (std::size_t i = first; i < first + count; ++i) {
        const CalculatorSnapshot* state = line.states[i];
        const std::string report = reportOf(*state);
        // Only neighbours are compared, so a run of steps with the same report stores it once.
        // Reports A, A, B, A are written as [A, B, A] with indexes 0, 0, 1, 2.
        if (reports.empty() || reports.back().get<std::string>() != report) {
            reports.push_back(report);
        }
        if (states.size() > 1) {
            states += ',';
        }
        states += savedState(*state->frontEndState, reports.size() - 1);
    }
    states += ']';
    // A name belongs to the step between two states, so count states take count - 1 names, and a
    // single state takes none.
    const JsonValue names(std::vector<std::string>(
        line.names.begin() + static_cast<std::ptrdiff_t>(first),
        line.names.begin() + static_cast<std::ptrdiff_t>(first + count - 1)));
    return R"({"states":)" + states + R"(,"reports":)" + reports.dump() + R"(,"names":)" +
           names.dump() + R"(,"current":)" + std::to_string(line.current - first) + "}";
}

std::string UndoSession::restore(const std::string& savedHistory, const std::string& battleFile) {
    const JsonValue saved = JsonValue::parse(savedHistory, nullptr, false);
    const auto refused = [](const std::string& what) {
        return errorText("сохраненные шаги: " + what);
    };
    // Each key is tested before it is read, since operator[] on a const object must not be given a
    // missing key. The unsigned test also turns away negative and fractional positions.
    if (!saved.is_object() || !saved.contains("states") || !saved["states"].is_array() ||
        !saved.contains("reports") || !saved["reports"].is_array() || !saved.contains("names") ||
        !saved["names"].is_array() || !saved.contains("current") ||
        !saved["current"].is_number_unsigned()) {
        return refused("ожидался объект с states, reports, names и current");
    }
    const JsonValue& states = saved["states"];
    const JsonValue& reports = saved["reports"];
    const JsonValue& stepNames = saved["names"];
    // One state more than the steps is allowed, because n steps join n + 1 states.
    if (states.empty() || states.size() > kUndoStepCount + 1 ||
        stepNames.size() + 1 != states.size() ||
        saved["current"].get<std::size_t>() >= states.size()) {
        return refused("число шагов не сходится");
    }
    const std::size_t current = saved["current"].get<std::size_t>();
    // Everything is read before anything replaces the history on show.
    std::vector<CalculatorSnapshot> read;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const JsonValue& state = states[i];
        // A missing or malformed index becomes reports.size(), which is out of range and so fails
        // the check that follows. The last state has no step after it, hence no name to test
        // there.
        const auto report =
            state.is_object() && state.contains("report") && state["report"].is_number_unsigned()
                ? state["report"].get<std::size_t>()
                : reports.size();
        if (!state.is_object() || !state.contains("battle") || report >= reports.size() ||
            !reports[report].is_string() || (i + 1 < states.size() && !stepNames[i].is_string())) {
            return refused("шаг " + std::to_string(i) + " поврежден");
        }
        // A missing or wrongly typed flag counts as false and does not refuse the step.
        const bool outdated = state.contains("outdated") && state["outdated"].is_boolean() &&
                              state["outdated"].get<bool>();
        std::string problem;
        // Wave books are not part of the saved text, so each restored state gets an empty one.
        std::optional<CalculatorSnapshot> snapshot =
            snapshotOf(state["battle"], {reports[report].get<std::string>(), outdated}, WaveBook(),
                       read.empty() ? nullptr : &read.back(), problem);
        if (!snapshot) {
            return refused("шаг " + std::to_string(i) + ": " + problem);
        }
        read.push_back(std::move(*snapshot));
    }
    // Compared as JSON values, so spacing in the battle text does not matter.
    if (states[current]["battle"] != JsonValue::parse(battleFile, nullptr, false)) {
        return refused("они ведут не к бою на экране");
    }
    // A step that changed the waves alone (a battle fought again) changes nothing once the
    // books are gone: its two sides become one state, showing the later report.
    UndoHistory rebuilt;
    rebuilt.start(std::move(read.front()));
    std::size_t currentStep = 0;
    for (std::size_t i = 1; i < read.size(); ++i) {
        rebuilt.record(stepNames[i - 1].get<std::string>(), {}, std::move(read[i]));
        // A record may add no step, so the position is taken from undoCount and not from i. With
        // four states, current 2 and a first step that changed only waves, the count is 0 after
        // state 1 and 1 after state 2, so currentStep is 1.
        if (i == current) {
            currentStep = rebuilt.undoCount();
        }
    }
    // Replaying ends at the newest state; stepping back to currentStep leaves the later steps
    // available to redo.
    while (rebuilt.undoCount() > currentStep) {
        rebuilt.undo();
    }
    history_ = std::move(rebuilt);
    return names();
}

} // namespace torvik::web
