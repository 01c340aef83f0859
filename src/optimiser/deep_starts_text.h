#pragma once
// The number of starts of a deep search as a player types it, one rule for the window and the
// web page: a whole number from 1 to kMostDeepStarts, digits only. A refused text changes
// nothing: the number in force stays, and the message says why and which number that is.

#include <string>
#include <string_view>

namespace torvik {

struct DeepStartsReading {
    int starts = 0;      // the number read, or the number in force when refused
    std::string refusal; // empty when the text was taken; else a Russian message for the player
};

// Reads `text` (UTF-8) as typed into the starts field; `inForce` is kept when it is refused.
DeepStartsReading readDeepStartsText(std::string_view text, int inForce);

} // namespace torvik
