// The page's undo and redo (embind): the window's undo history over the page's battle files, the
// report on show and the page's waves, answering with the JSON its C++ side writes, parsed
// (src/web/undo_session.h). The steps' names are the catalogue's `steps`
// (src/calculator/step_names.h).

#include "web/undo_session.h"
#include "web/wave_binding.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <malloc.h>

#include <algorithm>
#include <string>

namespace torvik::web {
namespace {

using emscripten::val;

val parsed(const std::string& text) {
    return val::global("JSON").call<val>("parse", text);
}

// Kept with the page's `Waves`: each step keeps the book as it stood, and undo gives it back.
class UndoSteps {
  public:
    explicit UndoSteps(Waves& waves) : waves_(&waves) {}

    val start(const std::string& battle, const std::string& report, bool outdated) {
        return parsed(session_.start(battle, {report, outdated}, waves_->session().book()));
    }
    val record(const std::string& battle, const std::string& report, bool outdated,
               const std::string& name, const std::string& mergeKey) {
        return parsed(
            session_.record(battle, {report, outdated}, waves_->session().book(), name, mergeKey));
    }
    val undo() { return parsed(session_.undo(waves_->session())); }
    val redo() { return parsed(session_.redo(waves_->session())); }
    val names() const { return parsed(session_.names()); }
    // Text, ready for the browser's storage.
    std::string saved() const { return session_.saved(); }
    // The newest `states` states at most, the one on show among them.
    std::string savedNewest(int states) const {
        return session_.saved(static_cast<std::size_t>(std::max(states, 1)));
    }
    val restore(const std::string& saved, const std::string& battle) {
        return parsed(session_.restore(saved, battle));
    }

  private:
    Waves* waves_;
    UndoSession session_;
};

// The bytes the core's allocator hands out now, by its own count: what the page's undo steps
// (and everything else it keeps in the core) weigh, for the figures' script.
double allocatedBytes() {
    return static_cast<double>(mallinfo().uordblks);
}

} // namespace

EMSCRIPTEN_BINDINGS(torvik_undo) {
    emscripten::function("allocatedBytes", &allocatedBytes);
    emscripten::class_<UndoSteps>("UndoSteps")
        .constructor<Waves&>()
        .function("start", &UndoSteps::start)
        .function("record", &UndoSteps::record)
        .function("undo", &UndoSteps::undo)
        .function("redo", &UndoSteps::redo)
        .function("names", &UndoSteps::names)
        .function("saved", &UndoSteps::saved)
        .function("savedNewest", &UndoSteps::savedNewest)
        .function("restore", &UndoSteps::restore);
}

} // namespace torvik::web
