// The web edition's JavaScript interface (embind): plain objects in, plain objects out.
// The functions that take a battle file's JSON text give, for a refused file, an object whose
// `error` holds the reader's message and nothing else. The form's functions (formCommand,
// view, catalogue, Waves) answer with the JSON their C++ side writes, parsed.

#include "web/binding_values.h"
#include "web/web_calculator.h"
#include "web/form_commands.h"
#include "web/form_view.h"
#include "web/wave_session.h"

#include "army/exact_value_text.h"
#include "magic/settings_editing.h"
#include "optimiser/progress_text.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace torvik::web {
namespace {

using emscripten::val;

val countList(const SlotArray<std::int32_t>& counts) {
    val list = val::array();
    for (std::int32_t count : counts) {
        list.call<void>("push", count);
    }
    return list;
}

val validate(const std::string& battleFile) {
    const std::string error = validateBattle(battleFile);
    return error.empty() ? val::object() : errorObject(error);
}

val fight(const std::string& battleFile) {
    const BattleOutput output = fightBattleFile(battleFile);
    if (!output.error.empty()) {
        return errorObject(output.error);
    }
    val object = val::object();
    object.set("report", output.report);
    object.set("json", output.json);
    return object;
}

val costObject(const SideCost& cost) {
    val object = val::object();
    object.set("cost", cost.cost);
    object.set("upkeep", cost.upkeep);
    object.set("costText", cost.costText);
    object.set("upkeepText", cost.upkeepText);
    return object;
}

val costs(const std::string& battleFile) {
    const CostOutput output = armyCosts(battleFile);
    if (!output.error.empty()) {
        return errorObject(output.error);
    }
    val object = val::object();
    object.set("attacker", costObject(output.attacker));
    object.set("defender", costObject(output.defender));
    return object;
}

val hints(const std::string& battleFile, const std::string& decimalSeparator) {
    const HintOutput output = unitHints(battleFile, decimalSeparator.empty() ? '.' : decimalSeparator[0]);
    if (!output.error.empty()) {
        return errorObject(output.error);
    }
    val object = val::object();
    object.set("attacker", textArray(output.units[0]));
    object.set("defender", textArray(output.units[1]));
    object.set("places", textArray(output.places));
    return object;
}

// `options`: {side: "attacker" | "defender", step, minimum, minimiseLosses, minimiseUpkeep,
// progressEvery, onProgress({battles, pass, passStep, enemyLoss, text})}; onProgress returning
// false cancels the search.
val optimiseBattle(const std::string& battleFile, val options) {
    OptimiserRequest request;
    const auto given = [&options](const char* key) { return !options[key].isUndefined(); };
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
    if (given("progressEvery")) {
        request.progressEvery = static_cast<std::int64_t>(options["progressEvery"].as<double>());
    }
    if (given("onProgress")) {
        val callback = options["onProgress"];
        request.onProgress = [callback](const SearchProgress& progress) {
            val report = val::object();
            report.set("battles", static_cast<double>(progress.battles));
            report.set("pass", progress.pass);
            report.set("passStep", progress.passStep);
            report.set("enemyLoss", static_cast<double>(progress.best.enemyLoss));
            report.set("text", progressText(progress));
            return !callback(report).strictlyEquals(val(false));
        };
    }
    const OptimiserOutput output = optimiseBattleFile(battleFile, request);
    if (!output.error.empty()) {
        return errorObject(output.error);
    }
    val object = val::object();
    object.set("cancelled", output.cancelled);
    object.set("battles", static_cast<double>(output.battles));
    object.set("counts", countList(output.counts));
    object.set("startCounts", countList(output.startCounts));
    object.set("offerStartCounts", output.offerStartCounts);
    object.set("text", output.text);
    object.set("json", output.json);
    return object;
}

val parsedJson(const std::string& text) {
    return val::global("JSON").call<val>("parse", text);
}

val formCommand(const std::string& battleFile, const std::string& command) {
    const FormCommandOutput output = applyFormCommand(battleFile, command);
    return output.error.empty() ? parsedJson(output.result) : errorObject(output.error);
}

val view(const std::string& battleFile, const std::string& decimalSeparator) {
    return parsedJson(formView(battleFile, decimalSeparator.empty() ? '.' : decimalSeparator[0]));
}

// The parameters' key filter: whether `key` (one character) may go into `text` at `caret`.
bool settingFieldAcceptsKey(const std::string& text, int caret, const std::string& key) {
    return key.size() == 1 && fieldAcceptsKey(text, caret, key[0]);
}

// An exact attack value typed into its field: {value, refusal}, the value in force kept and
// the refusal said when the text is no exact value (army/exact_value_text.h).
val exactValue(const std::string& text, double inForce) {
    const ExactValueReading reading = readExactValueText(text, inForce);
    val object = val::object();
    object.set("value", reading.value);
    object.set("refusal", reading.refusal);
    return object;
}

// The text an exact value field shows for `value`.
std::string exactValueShown(double value) { return exactValueText(value); }

val catalogue() {
    return parsedJson(formCatalogue());
}

// The page's waves; "lastAttackLevel" outside 1..3 counts as 2 ("средн").
class Waves {
public:
    val fight(const std::string& battleFile) { return parsedJson(session_.fight(battleFile)); }
    val next(const std::string& battleFile, int lastAttackLevel) {
        return parsedJson(session_.next(battleFile, attackLevel(lastAttackLevel)));
    }
    val previous(const std::string& battleFile, int lastAttackLevel) {
        return parsedJson(session_.previous(battleFile, attackLevel(lastAttackLevel)));
    }
    val reset() { return parsedJson(session_.reset()); }
    val buttons() const { return parsedJson(session_.buttons()); }
    int keep() { return session_.keep(); }
    bool restore(int number) { return session_.restore(number); }

private:
    static int attackLevel(int level) { return level >= 1 && level <= 3 ? level : 2; }
    WaveSession session_;
};

} // namespace

EMSCRIPTEN_BINDINGS(torvik) {
    emscripten::function("validate", &validate);
    emscripten::function("fight", &fight);
    emscripten::function("costs", &costs);
    emscripten::function("hints", &hints);
    emscripten::function("optimise", &optimiseBattle);
    emscripten::function("formCommand", &formCommand);
    emscripten::function("view", &view);
    emscripten::function("catalogue", &catalogue);
    emscripten::function("exactValue", &exactValue);
    emscripten::function("exactValueText", &exactValueShown);
    emscripten::function("settingFieldAcceptsKey", &settingFieldAcceptsKey);
    emscripten::class_<Waves>("Waves")
        .constructor<>()
        .function("fight", &Waves::fight)
        .function("next", &Waves::next)
        .function("previous", &Waves::previous)
        .function("reset", &Waves::reset)
        .function("buttons", &Waves::buttons)
        .function("keep", &Waves::keep)
        .function("restore", &Waves::restore);
}

} // namespace torvik::web
