// The deep search spread over the page's workers (web_calculator.h): each worker's core runs
// one start at a time with `deepStart`; the page's core combines all their results with
// `deepSearch` and words where the run stands with `deepProgress`. A start's result travels
// between them as {start, counts, scores, battles, finished}. `deepStartsValue` reads the number
// of starts a player types.

#include "web/binding_values.h"
#include "web/optimiser_request.h"

#include "optimiser/deep_starts_text.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

namespace torvik::web {
namespace {

using emscripten::val;

val startObject(const DeepStartResult& start) {
    val object = val::object();
    object.set("start", countList(start.start));
    object.set("counts", countList(start.bestCounts));
    object.set("scores", scoreObject(start.best));
    object.set("battles", static_cast<double>(start.battles));
    object.set("finished", start.finished);
    return object;
}

// An array with a start's result (or null for one not begun) at each start's index.
std::vector<DeepStartResult> startsOf(const val& list) {
    std::vector<DeepStartResult> starts(list["length"].as<std::size_t>());
    for (std::size_t index = 0; index < starts.size(); ++index) {
        const val object = list[index];
        if (object.isNull() || object.isUndefined()) {
            continue;
        }
        DeepStartResult& start = starts[index];
        start.start = countsOf(object["start"]);
        start.bestCounts = countsOf(object["counts"]);
        start.best = scoreOf(object["scores"]);
        start.battles = object["battles"].isNumber() ? static_cast<std::int64_t>(object["battles"].as<double>()) : 0;
        start.ran = start.battles > 0;
        start.finished = object["finished"].isTrue();
    }
    return starts;
}

val deepStart(const std::string& battleFile, val options, int index) {
    const DeepStartOutput output = deepStartOfBattleFile(battleFile, optimiserRequestOf(options), index);
    return output.error.empty() ? startObject(output.start) : errorObject(output.error);
}

val deepSearch(const std::string& battleFile, val options, val starts, int workers) {
    return optimiserOutputObject(
        deepSearchOfBattleFile(battleFile, optimiserRequestOf(options), startsOf(starts), workers));
}

std::string deepProgress(val options, val starts, int pass, std::int32_t passStep) {
    return deepProgressText(optimiserRequestOf(options), startsOf(starts), pass, passStep);
}

// The starts field's text: {starts, refusal}, the number in force kept and the refusal said when
// the text is no number of starts (optimiser/deep_starts_text.h).
val deepStartsValue(const std::string& text, int inForce) {
    const DeepStartsReading reading = readDeepStartsText(text, inForce);
    return fieldReading("starts", reading.starts, reading.refusal);
}

} // namespace

EMSCRIPTEN_BINDINGS(torvik_deep_search) {
    emscripten::function("deepStartsValue", &deepStartsValue);
    emscripten::function("deepStart", &deepStart);
    emscripten::function("deepSearch", &deepSearch);
    emscripten::function("deepProgress", &deepProgress);
}

} // namespace torvik::web
