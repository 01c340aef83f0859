#pragma once
// The page's waves: every battle fought from the form is kept as the current wave and the next
// one is prepared from its survivors, as the window's wave buttons do. One session per page.

#include <string>
#include <utility>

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

    // The book as it stands, for undo to keep, and the one an undone step gives back.
    const WaveBook& book() const { return book_; }
    void restoreBook(WaveBook book) { book_ = std::move(book); }

private:
    std::string move(const std::string& battleFile, int lastAttackLevel, bool forward);
    WaveBook book_;
};

} // namespace torvik::web
