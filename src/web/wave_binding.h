#pragma once
// The page's waves (embind class `Waves`); "lastAttackLevel" outside 1..3 counts as 2
// ("средн"). Its book is what the page's undo keeps with each step (undo_bindings.cpp).

#include "web/wave_session.h"

#include <emscripten/val.h>

#include <string>

namespace torvik::web {

class Waves {
public:
    emscripten::val fight(const std::string& battleFile) { return parsed(session_.fight(battleFile)); }
    emscripten::val next(const std::string& battleFile, int lastAttackLevel) {
        return parsed(session_.next(battleFile, attackLevel(lastAttackLevel)));
    }
    emscripten::val previous(const std::string& battleFile, int lastAttackLevel) {
        return parsed(session_.previous(battleFile, attackLevel(lastAttackLevel)));
    }
    emscripten::val reset() { return parsed(session_.reset()); }
    emscripten::val buttons() const { return parsed(session_.buttons()); }
    WaveSession& session() { return session_; }

private:
    static emscripten::val parsed(const std::string& text) {
        return emscripten::val::global("JSON").call<emscripten::val>("parse", text);
    }
    static int attackLevel(int level) { return level >= 1 && level <= 3 ? level : 2; }
    WaveSession session_;
};

} // namespace torvik::web
