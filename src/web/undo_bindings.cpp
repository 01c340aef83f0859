// The page's undo and redo (embind): the window's undo history over the page's battle files,
// answering with the JSON its C++ side writes, parsed (src/web/undo_session.h). The steps'
// names are the catalogue's `steps` (src/calculator/step_names.h).

#include "web/undo_session.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace torvik::web {
namespace {

using emscripten::val;

val parsed(const std::string& text) {
    return val::global("JSON").call<val>("parse", text);
}

class UndoSteps {
  public:
    val start(const std::string& battle, const std::string& report) {
        return parsed(session_.start(battle, report));
    }
    val record(const std::string& battle, const std::string& report, const std::string& name,
               const std::string& mergeKey) {
        return parsed(session_.record(battle, report, name, mergeKey));
    }
    val undo() { return parsed(session_.undo()); }
    val redo() { return parsed(session_.redo()); }
    val names() const { return parsed(session_.names()); }
    // Text, ready for the browser's storage.
    std::string saved() const { return session_.saved(); }
    val restore(const std::string& saved) { return parsed(session_.restore(saved)); }

  private:
    UndoSession session_;
};

} // namespace

EMSCRIPTEN_BINDINGS(torvik_undo) {
    emscripten::class_<UndoSteps>("UndoSteps")
        .constructor<>()
        .function("start", &UndoSteps::start)
        .function("record", &UndoSteps::record)
        .function("undo", &UndoSteps::undo)
        .function("redo", &UndoSteps::redo)
        .function("names", &UndoSteps::names)
        .function("saved", &UndoSteps::saved)
        .function("restore", &UndoSteps::restore);
}

} // namespace torvik::web
