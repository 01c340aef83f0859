#pragma once
// The bindings' answers about one side of the page's battle: the side after a change, a file
// loaded into it, a file written from it.

#include "army/army_input.h"
#include "web/binding_values.h"
#include "web/side_editing.h"

#include <emscripten/val.h>

#include <string>

namespace torvik::web {

// {side: the side's object as JSON} or the refusal's {error}.
inline emscripten::val sideObject(const SideResult& result) {
    if (!result.error.empty()) {
        return errorObject(result.error);
    }
    emscripten::val object = emscripten::val::object();
    object.set("side", result.side);
    return object;
}

// A file as its reader gave it ({contents} or the {problem} naming its line) put into `side`
// by `apply`, as the window's "загрузить" does: {side} or {error}.
template <typename FileRead, typename Apply>
emscripten::val loadedSide(const std::string& battle, const std::string& side, const FileRead& read,
                           Apply apply) {
    if (!read.contents) {
        return errorObject(read.problem);
    }
    return sideObject(changeSide(battle, sideNamed(side), [&read, &apply](ArmyInput& army) {
        apply(army, *read.contents);
        return std::string();
    }));
}

// {bytes} of the file `write` makes of `side`, as the window's "сохранить" writes it, or the
// reader's {error}.
template <typename Write>
emscripten::val sideFile(const std::string& battle, const std::string& side, Write write) {
    ArmyInput army;
    const std::string error = readSide(battle, sideNamed(side), army);
    if (!error.empty()) {
        return errorObject(error);
    }
    emscripten::val object = emscripten::val::object();
    object.set("bytes", bytesArray(write(army)));
    return object;
}

} // namespace torvik::web
