#pragma once
// What a change did, as the undo menu names it, read from the states before and after.

#include "calculator/calculator_snapshot.h"

#include <string>

namespace torvik {

struct ChangeName {
    std::string name; // "численность", "террайн", …; empty when the model did not change
    std::string mergeKey; // one field changed that a run of typing goes on changing; else empty
};

ChangeName nameChange(const CalculatorSnapshot& before, const CalculatorSnapshot& after);

} // namespace torvik
