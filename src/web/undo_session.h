#pragma once
// The page's undo and redo: the window's undo history (the same steps, the run of typing in one
// field as one step, the last 200 kept) over the page's battle files and the report each showed.
// The page names each step as the window names it and saves the history with the battle, so the
// steps survive a reload. One session per page.

#include "calculator/undo_history.h"

#include <string>

namespace torvik::web {

class UndoSession {
  public:
    // Every answer is JSON text; a refused battle file or saved history gives {"error"} and
    // changes nothing. {"undo", "redo"}: the names of the steps the two buttons would take,
    // empty when there is none.

    // The battle and the report on show are where undo starts; no step before them.
    std::string start(const std::string& battleFile, const std::string& report);
    // The battle has reached `battleFile`, showing `report`: a changed battle is a step named
    // `name`, joining the last one when both carry the same non-empty `mergeKey`. {"recorded",
    // "undo", "redo"}.
    std::string record(const std::string& battleFile, const std::string& report,
                       const std::string& name, const std::string& mergeKey);
    // {"battle": the battle file object to show, or null when there is no step, "report", "undo",
    // "redo"}.
    std::string undo();
    std::string redo();
    std::string names() const;
    // The whole history as JSON text: {"states": [{"battle", "report"}], "reports": [texts],
    // "names": [...], "current"}, "report" an index into "reports" (one text kept once for
    // the neighbours that showed it).
    std::string saved() const;
    // The history `saved` gave back, checked whole before it replaces this one; a reload ends a
    // run of typing, so the next change is a step of its own.
    std::string restore(const std::string& savedHistory);

  private:
    std::string shown(const CalculatorSnapshot* state) const;
    UndoHistory history_;
};

} // namespace torvik::web
