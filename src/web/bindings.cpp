// The web edition's JavaScript interface (embind): plain objects in, plain objects out.
// The functions that take a battle file's JSON text give, for a refused file, an object whose
// `error` holds the reader's message and nothing else. The form's functions (formCommand,
// view, catalogue, Waves) answer with the JSON their C++ side writes, parsed.

#include "web/binding_values.h"
#include "web/optimiser_request.h"
#include "web/web_calculator.h"
#include "web/form_commands.h"
#include "web/form_view.h"
#include "web/wave_binding.h"

#include "army/exact_value_text.h"
#include "magic/settings_editing.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace torvik::web {
namespace {

using emscripten::val;

// An accepted battle gives an empty object, so the page tells the two outcomes apart by whether
// `error` is there.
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
    // Handed over as the calculator gives it, without going through parsedJson() as the form's
    // answers do.
    object.set("json", output.json);
    return object;
}

// One side's share of the answer of costs(): each amount as a value and again as a text.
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
    // Only the first character of the separator counts: "," gives ',' and an empty text falls back
    // to '.'.
    const HintOutput output = unitHints(battleFile, decimalSeparator.empty() ? '.' : decimalSeparator[0]);
    if (!output.error.empty()) {
        return errorObject(output.error);
    }
    val object = val::object();
    // Index 0 of the units is the attacker, index 1 the defender.
    object.set("attacker", textArray(output.units[0]));
    object.set("defender", textArray(output.units[1]));
    object.set("places", textArray(output.places));
    return object;
}

// `options`: as optimiser_request.h reads them.
val optimiseBattle(const std::string& battleFile, val options) {
    const OptimiserRequest request = optimiserRequestOf(options);
    return optimiserOutputObject(optimiseBattleFile(battleFile, request));
}

// Lets JavaScript's own JSON.parse build the whole object tree, instead of setting each field
// through embind. JSON.parse throws on malformed text, so callers pass only text that the C++ side
// wrote.
val parsedJson(const std::string& text) {
    return val::global("JSON").call<val>("parse", text);
}

val formCommand(const std::string& battleFile, const std::string& command) {
    const FormCommandOutput output = applyFormCommand(battleFile, command);
    // The result is parsed only when there is no error.
    return output.error.empty() ? parsedJson(output.result) : errorObject(output.error);
}

val view(const std::string& battleFile, const std::string& decimalSeparator) {
    // There is no error branch here: the text is parsed whatever the battle file held, so
    // formView() has to answer with JSON for a refused file too.
    return parsedJson(formView(battleFile, decimalSeparator.empty() ? '.' : decimalSeparator[0]));
}

// The parameters' key filter: whether `key` (one character) may go into `text` at `caret`.
bool settingFieldAcceptsKey(const std::string& text, int caret, const std::string& key) {
    // The size counts UTF-8 bytes, so key names such as "Enter" and letters outside ASCII, which
    // take two bytes or more, are refused. An empty key stops at the same test, before key[0] is
    // read.
    return key.size() == 1 && fieldAcceptsKey(text, caret, key[0]);
}

// An exact attack value typed into its field: {value, refusal}, the value in force kept and
// the refusal said when the text is no exact value (army/exact_value_text.h).
val exactValue(const std::string& text, double inForce) {
    const ExactValueReading reading = readExactValueText(text, inForce);
    return fieldReading("value", reading.value, reading.refusal);
}

// The text an exact value field shows for `value`.
std::string exactValueShown(double value) { return exactValueText(value); }

val catalogue() {
    return parsedJson(formCatalogue());
}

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
        .function("buttons", &Waves::buttons);
}

} // namespace torvik::web
