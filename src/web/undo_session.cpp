#include "web/undo_session.h"

#include "web/battle_text.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace torvik::web {
namespace {

// A battle and its report as undo keeps them: the report shared while it stays the same.
std::optional<CalculatorSnapshot> snapshotOf(const std::string& battleFile,
                                             const std::string& report,
                                             const CalculatorSnapshot* previous,
                                             std::string& problem) {
    BattleFileResult parsed = readBattleText(battleFile);
    if (!parsed.scenario) {
        problem = battleFileProblem(parsed.error);
        return std::nullopt;
    }
    CalculatorSnapshot snapshot;
    snapshot.scenario = std::move(*parsed.scenario);
    snapshot.reportText =
        previous != nullptr && previous->reportText && *previous->reportText == report
            ? previous->reportText
            : std::make_shared<const std::string>(report);
    return snapshot;
}

std::string reportOf(const CalculatorSnapshot& state) {
    return state.reportText ? *state.reportText : std::string();
}

} // namespace

std::string UndoSession::names() const {
    return JsonValue{{"undo", history_.undoName()}, {"redo", history_.redoName()}}.dump();
}

std::string UndoSession::start(const std::string& battleFile, const std::string& report) {
    std::string problem;
    std::optional<CalculatorSnapshot> state = snapshotOf(battleFile, report, nullptr, problem);
    if (!state) {
        return errorText(problem);
    }
    history_.start(std::move(*state));
    return names();
}

std::string UndoSession::record(const std::string& battleFile, const std::string& report,
                                const std::string& name, const std::string& mergeKey) {
    std::string problem;
    std::optional<CalculatorSnapshot> state =
        snapshotOf(battleFile, report, &history_.current(), problem);
    if (!state) {
        return errorText(problem);
    }
    const bool recorded = history_.record(name, mergeKey, std::move(*state));
    JsonValue answer = JsonValue::parse(names());
    answer["recorded"] = recorded;
    return answer.dump();
}

std::string UndoSession::shown(const CalculatorSnapshot* state) const {
    JsonValue answer = JsonValue::parse(names());
    answer["battle"] = state != nullptr ? battleValue(state->scenario, {}) : JsonValue();
    answer["report"] = state != nullptr ? reportOf(*state) : std::string();
    return answer.dump();
}

std::string UndoSession::undo() {
    return shown(history_.undo());
}

std::string UndoSession::redo() {
    return shown(history_.redo());
}

std::string UndoSession::saved() const {
    const UndoHistory::Line line = history_.line();
    JsonValue states = JsonValue::array();
    JsonValue reports = JsonValue::array();
    for (const CalculatorSnapshot* state : line.states) {
        const std::string report = reportOf(*state);
        if (reports.empty() || reports.back().get<std::string>() != report) {
            reports.push_back(report);
        }
        states.push_back(
            {{"battle", battleValue(state->scenario, {})}, {"report", reports.size() - 1}});
    }
    return JsonValue{
        {"states", states}, {"reports", reports}, {"names", line.names}, {"current", line.current}}
        .dump();
}

std::string UndoSession::restore(const std::string& savedHistory) {
    const JsonValue saved = JsonValue::parse(savedHistory, nullptr, false);
    const auto refused = [](const std::string& what) {
        return errorText("сохраненные шаги: " + what);
    };
    if (!saved.is_object() || !saved.contains("states") || !saved["states"].is_array() ||
        !saved.contains("reports") || !saved["reports"].is_array() || !saved.contains("names") ||
        !saved["names"].is_array() || !saved.contains("current") ||
        !saved["current"].is_number_unsigned()) {
        return refused("ожидался объект с states, reports, names и current");
    }
    const JsonValue& states = saved["states"];
    const JsonValue& reports = saved["reports"];
    const JsonValue& stepNames = saved["names"];
    if (states.empty() || states.size() > kUndoStepCount + 1 ||
        stepNames.size() + 1 != states.size() ||
        saved["current"].get<std::size_t>() >= states.size()) {
        return refused("число шагов не сходится");
    }
    // Everything is read before anything replaces the history on show.
    std::vector<CalculatorSnapshot> read;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const JsonValue& state = states[i];
        const auto report =
            state.is_object() && state.contains("report") && state["report"].is_number_unsigned()
                ? state["report"].get<std::size_t>()
                : reports.size();
        if (!state.is_object() || !state.contains("battle") || report >= reports.size() ||
            !reports[report].is_string() || (i + 1 < states.size() && !stepNames[i].is_string())) {
            return refused("шаг " + std::to_string(i) + " поврежден");
        }
        std::string problem;
        std::optional<CalculatorSnapshot> snapshot =
            snapshotOf(state["battle"].dump(), reports[report].get<std::string>(),
                       read.empty() ? nullptr : &read.back(), problem);
        if (!snapshot) {
            return refused("шаг " + std::to_string(i) + ": " + problem);
        }
        read.push_back(std::move(*snapshot));
    }
    UndoHistory rebuilt;
    rebuilt.start(std::move(read.front()));
    for (std::size_t i = 1; i < read.size(); ++i) {
        if (!rebuilt.record(stepNames[i - 1].get<std::string>(), {}, std::move(read[i]))) {
            return refused("шаг " + std::to_string(i) + " ничего не меняет");
        }
    }
    for (std::size_t back = states.size() - 1; back > saved["current"].get<std::size_t>(); --back) {
        rebuilt.undo();
    }
    history_ = std::move(rebuilt);
    return names();
}

} // namespace torvik::web
