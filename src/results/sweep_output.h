#pragma once
// A map of outcomes for scripts and for reading: one row per cell, row after row (x fastest),
// each with the cell's inputs and its figures. Written as it goes: a million cells never
// stand in memory as text.

#include "calculator/sweep/outcome_map.h"

#include <ostream>

namespace torvik {

// {"cells": [{"inputs": {"attacker.counts[3]": 500, ...}, "outcome", "lossValue", "armyValue",
// "lossPercent", "rounds"}, ...]} ending in LF; the per-side figures as {"attacker", "defender"}
// under the keys `battle --json` uses.
void writeSweepJson(std::ostream& out, const OutcomeMap& map);

// A header line, then one line per cell: the inputs, then attacker.outcome, defender.outcome,
// attacker.lossValue, ..., rounds, separated by commas.
void writeSweepCsv(std::ostream& out, const OutcomeMap& map);

// A table for reading: a header line and one aligned line per cell.
void writeSweepText(std::ostream& out, const OutcomeMap& map);

} // namespace torvik
