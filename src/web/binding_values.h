#pragma once
// Conversions the web bindings share between the core's values and plain JavaScript values.

#include "data/game_types.h"

#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <vector>

namespace torvik::web {

// {error: message}: what every binding gives for a refusal.
inline emscripten::val errorObject(const std::string& error) {
    emscripten::val object = emscripten::val::object();
    object.set("error", error);
    return object;
}

// {<name>: value, refusal}: a field's text read by a core rule, the value in force kept and the
// refusal said (empty when taken).
inline emscripten::val fieldReading(const char* name, double value, const std::string& refusal) {
    emscripten::val object = emscripten::val::object();
    object.set(name, value);
    object.set("refusal", refusal);
    return object;
}

// A Uint8Array or an array of byte values as the bytes of a file.
inline std::string bytesFrom(const emscripten::val& array) {
    const std::vector<std::uint8_t> bytes =
        emscripten::convertJSArrayToNumberVector<std::uint8_t>(array);
    return {bytes.begin(), bytes.end()};
}

// A new Uint8Array holding a copy of `bytes` (the view into the module's memory is not kept).
inline emscripten::val bytesArray(const std::string& bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return emscripten::val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(), data));
}

// A JavaScript array of `texts` (strings or string views).
inline emscripten::val textArray(const auto& texts) {
    emscripten::val list = emscripten::val::array();
    for (const auto& text : texts) {
        list.call<void>("push", std::string(text));
    }
    return list;
}

inline Side sideNamed(const std::string& name) {
    return name == "defender" ? Side::Defender : Side::Attacker;
}

} // namespace torvik::web
