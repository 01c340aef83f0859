// "Что если" for the page: the inputs a map may vary for the battle on show (`sweepInputs`), the
// core's check of the page's specs (`sweepCheck`) and a block of a map's cells (`sweepBlock`).
// The page hands blocks of rows (of values, for a line) to its workers, each with a core of its
// own, and puts the map together: a cell depends on its inputs alone, so a block is the same
// cells the whole map holds there.

#include "web/battle_text.h"
#include "web/binding_values.h"

#include "calculator/sweep/outcome_map.h"
#include "calculator/sweep/sweep_input_label.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

namespace torvik::web {
namespace {

using emscripten::val;

struct ReadAxes {
    std::string error;
    std::optional<BattleScenario> scenario;
    std::vector<SweepAxis> axes;
};

// The battle and the axes of `specs` ("key.path=from:to:step", one or two), checked by the core.
ReadAxes readAxes(const std::string& battleFile, const val& specs) {
    ReadAxes read;
    const BattleFileResult parsed = readBattleText(battleFile);
    if (!parsed.scenario) {
        read.error = battleFileProblem(parsed.error);
        return read;
    }
    for (const std::string& axisText : emscripten::vecFromJSArray<std::string>(specs)) {
        std::variant<SweepAxis, std::string> axis = parseSweepAxis(axisText, *parsed.scenario);
        if (const auto* problem = std::get_if<std::string>(&axis)) {
            read.error = *problem;
            return read;
        }
        read.axes.push_back(std::get<SweepAxis>(axis));
    }
    read.error = checkSweepAxes(*parsed.scenario, read.axes);
    read.scenario = parsed.scenario;
    return read;
}

val sweepInputs(const std::string& battleFile) {
    const BattleFileResult parsed = readBattleText(battleFile);
    if (!parsed.scenario) return errorObject(battleFileProblem(parsed.error));
    val list = val::array();
    for (const SweepInput& input : sweepInputsOf(*parsed.scenario)) {
        val entry = val::object();
        entry.set("key", sweepInputKeyPath(input));
        entry.set("label", sweepInputLabel(input));
        entry.set("value", static_cast<double>(sweepInputValue(*parsed.scenario, input)));
        entry.set("lowest", static_cast<double>(lowestSweepValue(input)));
        entry.set("highest", static_cast<double>(highestSweepValue(input)));
        list.call<void>("push", entry);
    }
    val object = val::object();
    object.set("inputs", list);
    return object;
}

// {width, height} of the map, or {error}.
val sweepCheck(const std::string& battleFile, val specs) {
    const ReadAxes read = readAxes(battleFile, specs);
    if (!read.error.empty()) return errorObject(read.error);
    val object = val::object();
    object.set("width", static_cast<double>(read.axes[0].valueCount()));
    object.set("height", static_cast<double>(read.axes.size() > 1 ? read.axes[1].valueCount() : 1));
    return object;
}

// The cells of rows first .. first + rows - 1 (of values, for a line), x fastest, each as
// seven numbers: both outcomes (1 won, 2 lost), both loss values, both army values, rounds.
val sweepBlock(const std::string& battleFile, val specs, double first, double rows) {
    ReadAxes read = readAxes(battleFile, specs);
    if (!read.error.empty()) return errorObject(read.error);
    SweepAxis& split = read.axes.back();
    const auto firstRow = static_cast<std::int64_t>(first);
    split.to = split.value(firstRow + static_cast<std::int64_t>(rows) - 1);
    split.from = split.value(firstRow);
    const SweepResult result = sweepOutcomes(*read.scenario, read.axes);
    if (!result.error.empty()) return errorObject(result.error);
    std::vector<double> figures;
    const OutcomeMap& map = result.map;
    figures.reserve(static_cast<std::size_t>(map.cellCount()) * 7);
    for (std::int64_t y = 0; y < map.height(); ++y) {
        for (std::int64_t x = 0; x < map.width(); ++x) {
            const SweepCell& cell = map.cell(x, y);
            figures.insert(figures.end(), {static_cast<double>(cell.outcome[0]), static_cast<double>(cell.outcome[1]),
                                           cell.lossValue[0], cell.lossValue[1], cell.armyValue[0], cell.armyValue[1],
                                           static_cast<double>(cell.rounds)});
        }
    }
    val object = val::object();
    object.set("cells", val::global("Float64Array").new_(emscripten::typed_memory_view(figures.size(), figures.data())));
    return object;
}

} // namespace

EMSCRIPTEN_BINDINGS(torvik_sweep) {
    emscripten::function("sweepInputs", &sweepInputs);
    emscripten::function("sweepCheck", &sweepCheck);
    emscripten::function("sweepBlock", &sweepBlock);
}

} // namespace torvik::web
