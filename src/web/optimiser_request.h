#pragma once
// The optimiser's options and output as the page passes and gets them, shared by the bindings
// of the classic search and of the deep search spread over workers.

#include "web/web_calculator.h"

#include <emscripten/val.h>

namespace torvik::web {

// `options`: {side: "attacker" | "defender", step, minimum, minimiseLosses, minimiseUpkeep,
// deepStarts, progressEvery, onProgress({battles, pass, passStep, enemyLoss, scores, counts,
// text})}; onProgress returning false cancels the search.
OptimiserRequest optimiserRequestOf(const emscripten::val& options);

emscripten::val countList(const SlotArray<std::int32_t>& counts);
SlotArray<std::int32_t> countsOf(const emscripten::val& list);
// {enemyLoss, ownLoss, ownUpkeep, ownCost}
emscripten::val scoreObject(const CandidateScore& score);
CandidateScore scoreOf(const emscripten::val& object);

// {cancelled, battles, counts, startCounts, offerStartCounts, deepWinner, text, json}, or {error}.
emscripten::val optimiserOutputObject(const OptimiserOutput& output);

} // namespace torvik::web
