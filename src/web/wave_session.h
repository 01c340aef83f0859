#pragma once
// The page's waves: every battle fought from the form is kept as the current wave and the next
// one is prepared from its survivors, as the window's wave buttons do. One session per page.

#include <map>
#include <string>

#include "calculator/calculator_snapshot.h"
#include "calculator/undo_history.h"
#include "calculator/waves.h"

namespace torvik::web {

class WaveSession {
public:
    // Fights the battle and keeps it as the current wave. JSON text: {"report", "summary",
    // "json", "waves"} or {"error"}.
    std::string fight(const std::string& battleFile);
    // ">" and "<": the battle file of that wave. JSON text: {"battle", "report", "waves"} or
    // {"error"}. `lastAttackLevel` as for the form's commands.
    std::string next(const std::string& battleFile, int lastAttackLevel);
    std::string previous(const std::string& battleFile, int lastAttackLevel);
    // "1": numbering starts again. JSON text: the "waves" object alone.
    std::string reset();
    // JSON text: {"number", "next", "previous"}: the wave shown and which buttons are enabled.
    std::string buttons() const;

    // The book as it stands, kept for undo: its number for restore(). Records the book shares
    // with the copy kept before are kept once; the oldest copies go beyond what the page's undo
    // and redo steps can name.
    int keep();
    // The book kept as `number` again; false when it is no longer kept.
    bool restore(int number);

private:
    std::string move(const std::string& battleFile, int lastAttackLevel, bool forward);
    // Each undo or redo step names at most one copy, and the state on show one more.
    static constexpr std::size_t kKeptBooks = 2 * kUndoStepCount + 1;
    WaveBook book_;
    std::map<int, CalculatorSnapshot> kept_;
    int lastKept_ = 0;
};

} // namespace torvik::web
