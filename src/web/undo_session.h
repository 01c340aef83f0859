#pragma once
// The page's undo and redo: the window's undo history (the same steps, the run of typing in one
// field as one step, the last 200 kept) over the page's battle files, the report each showed
// and the page's wave book. The page names each step as the window names it and saves the
// history with the battle, so the steps survive a reload. One session per page.

#include "calculator/undo_history.h"
#include "web/wave_session.h"

#include <string>

namespace torvik::web {

// What the page shows with a battle: the report and whether it is marked outdated.
struct ShownReport {
    std::string text;
    bool outdated = false;
};

class UndoSession {
  public:
    // Every answer is JSON text; a refused battle file or saved history gives {"error"} and
    // changes nothing. {"undo", "redo"}: the names of the steps the two buttons would take,
    // empty when there is none. The battle file is kept as the page gave it, "history" and all.

    // The battle, the report on show and the waves are where undo starts; no step before them.
    std::string start(const std::string& battleFile, const ShownReport& report, const WaveBook& waves);
    // The page has reached `battleFile`, showing `report`, with `waves`: a changed battle or
    // wave book is a step named `name`, joining the last one when both carry the same non-empty
    // `mergeKey`; a change of the report alone is taken in without a step. {"recorded", "undo",
    // "redo"}.
    std::string record(const std::string& battleFile, const ShownReport& report,
                       const WaveBook& waves, const std::string& name, const std::string& mergeKey);
    // {"battle": the battle file object to show, or null when there is no step, "report",
    // "outdated", "undo", "redo"}; the wave book of the state reached goes back into `waves`.
    std::string undo(WaveSession& waves);
    std::string redo(WaveSession& waves);
    std::string names() const;
    // The whole history as JSON text: {"states": [{"battle", "report", "outdated"}], "reports":
    // [texts], "names": [...], "current"}, "report" an index into "reports" (one text kept once
    // for the neighbours that showed it). The wave books are not saved: a reload starts the
    // waves anew, and the saved states come back with an empty book. At most `mostStates`
    // states are written (at least one): the newest, with the one on show among them, for a
    // storage that has no room for all.
    std::string saved(std::size_t mostStates = kUndoStepCount + 1) const;
    // The history `saved` gave back, checked whole before it replaces this one; refused too
    // when it does not end at `battleFile` (the battle on show). A reload ends a run of typing,
    // so the next change is a step of its own.
    std::string restore(const std::string& savedHistory, const std::string& battleFile);

  private:
    std::string shown(const CalculatorSnapshot* state, WaveSession& waves) const;
    UndoHistory history_;
};

} // namespace torvik::web
