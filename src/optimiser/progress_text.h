#pragma once
// The lines that show how far a running optimisation has come and what it found besides its
// answer, in the window, on the page and from torvik-battle.

#include "optimiser/count_search.h"
#include "optimiser/deep_search.h"
#include "optimiser/optimiser.h"

#include <string>
#include <vector>

namespace torvik {

// "проход 2 (шаг 1'000): боёв 1'234, потери врага 56'700".
std::string progressText(const SearchProgress& progress);

// "лучшая из проверенных армий: …": a judged army that beats the classic search's answer.
std::string bestSeenLine(const SlotArray<std::int32_t>& counts, const CandidateScore& score);

// A deep search's lines: which start won and each start's best army.
std::vector<std::string> deepSearchLines(const std::vector<DeepStartResult>& starts, int winner);

// What a run found beside its answer, for under the answer: the better army a classic search
// judged, a deep search's starts; nothing for a classic search whose answer is its best.
std::vector<std::string> resultNotes(const OptimiserResult& result);

} // namespace torvik
