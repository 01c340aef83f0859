/*
 * Converts the optimiser's options, counts, scores and output between JavaScript values and the
 * core's types. Reading is lenient towards absent keys, which fall back to defaults or zero. The
 * progress callback built in optimiserRequestOf uses the same count and score writers as the final
 * output, so both reach the page in one shape.
 */
#include "web/optimiser_request.h"

#include "web/binding_values.h"

#include "optimiser/progress_text.h"

namespace torvik::web {

using emscripten::val;

val countList(const SlotArray<std::int32_t>& counts) {
    val list = val::array();
    for (std::int32_t count : counts) {
        list.call<void>("push", count);
    }
    return list;
}

// Always yields a full set of slots: an undefined list gives all zeros, missing or non-numeric
// items give 0, and items past the last slot are ignored. [5, "7"] becomes 5, 0, 0 and so on.
SlotArray<std::int32_t> countsOf(const val& list) {
    SlotArray<std::int32_t> counts{};
    // The undefined test has to come before the indexing, because reading an element of undefined
    // throws in JavaScript.
    for (std::size_t slot = 0; slot < kSlotCount && !list.isUndefined(); ++slot) {
        const val count = list[slot];
        counts[slot] = count.isNumber() ? count.as<std::int32_t>() : 0;
    }
    return counts;
}

// Figures travel as doubles, JavaScript's ordinary number type, which holds whole numbers exactly
// up to 2^53.
val scoreObject(const CandidateScore& score) {
    val object = val::object();
    object.set("enemyLoss", static_cast<double>(score.enemyLoss));
    object.set("ownLoss", static_cast<double>(score.ownLoss));
    object.set("ownUpkeep", static_cast<double>(score.ownUpkeep));
    object.set("ownCost", static_cast<double>(score.ownCost));
    return object;
}

// Reads back what scoreObject writes. An undefined object or a non-numeric figure counts as 0, and
// a fraction is cut off, so 12.9 becomes 12.
CandidateScore scoreOf(const val& object) {
    const auto figure = [&object](const char* key) {
        return object.isUndefined() || !object[key].isNumber() ? std::int64_t{0}
                                                                : static_cast<std::int64_t>(object[key].as<double>());
    };
    // The values are matched by position, so their order has to follow the members of
    // CandidateScore.
    return {figure("enemyLoss"), figure("ownLoss"), figure("ownUpkeep"), figure("ownCost")};
}

// An option left undefined keeps the default OptimiserRequest starts with. Null is not undefined
// and so counts as given.
OptimiserRequest optimiserRequestOf(const val& options) {
    OptimiserRequest request;
    const auto given = [&options](const char* key) { return !options[key].isUndefined(); };
    // Any text other than "defender" leaves the default side in place without an error.
    if (given("side") && options["side"].as<std::string>() == "defender") {
        request.side = Side::Defender;
    }
    if (given("step")) {
        request.step = options["step"].as<std::int32_t>();
    }
    if (given("minimum")) {
        request.minimum = options["minimum"].as<std::int32_t>();
    }
    if (given("minimiseLosses")) {
        request.minimiseLosses = options["minimiseLosses"].as<bool>();
    }
    if (given("minimiseUpkeep")) {
        request.minimiseUpkeep = options["minimiseUpkeep"].as<bool>();
    }
    if (given("deepStarts")) {
        request.deepStarts = options["deepStarts"].as<int>();
    }
    if (given("progressEvery")) {
        request.progressEvery = static_cast<std::int64_t>(options["progressEvery"].as<double>());
    }
    if (given("onProgress")) {
        val callback = options["onProgress"];
        // The callback is captured by value, since the request outlives this function's local
        // handle.
        request.onProgress = [callback](const SearchProgress& progress) {
            val report = val::object();
            report.set("battles", static_cast<double>(progress.battles));
            report.set("pass", progress.pass);
            report.set("passStep", progress.passStep);
            report.set("enemyLoss", static_cast<double>(progress.best.enemyLoss));
            report.set("scores", scoreObject(progress.best));
            report.set("counts", countList(progress.bestCounts));
            report.set("text", progressText(progress));
            // Only a strict false cancels; a callback that returns nothing, 0 or null lets the
            // search go on.
            return !callback(report).strictlyEquals(val(false));
        };
    }
    return request;
}

// A failed run yields the error alone, so the page should test for it before reading other keys.
val optimiserOutputObject(const OptimiserOutput& output) {
    if (!output.error.empty()) {
        return errorObject(output.error);
    }
    val object = val::object();
    object.set("cancelled", output.cancelled);
    object.set("battles", static_cast<double>(output.battles));
    object.set("counts", countList(output.counts));
    object.set("startCounts", countList(output.startCounts));
    object.set("offerStartCounts", output.offerStartCounts);
    object.set("deepWinner", output.deepWinner);
    object.set("text", output.text);
    object.set("json", output.json);
    return object;
}

} // namespace torvik::web
