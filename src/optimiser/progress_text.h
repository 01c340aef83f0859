#pragma once
// The line that shows how far a running optimisation has come, in the window and on the page.

#include "optimiser/count_search.h"

#include <string>

namespace torvik {

// "проход 2 (шаг 1'000): боёв 1'234, потери врага 56'700".
std::string progressText(const SearchProgress& progress);

} // namespace torvik
