#pragma once
// One axis of a map of outcomes: an input and the values it takes, from `from` up to `to` in
// steps of `step` (the last value is the largest one not above `to`).

#include "calculator/sweep/sweep_input.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace torvik {

inline constexpr std::int64_t kMostSweepAxisValues = 1000;
inline constexpr std::int64_t kMostSweepCells = 1000000;

struct SweepAxis {
    SweepInput input;
    std::int64_t from = 0;
    std::int64_t to = 0;
    std::int64_t step = 1;

    // The number of values; the caller has checked the axis (checkSweepAxes).
    std::int64_t valueCount() const { return (to - from) / step + 1; }
    std::int64_t value(std::int64_t i) const { return from + i * step; }

    friend bool operator==(const SweepAxis&, const SweepAxis&) = default;
};

// Reads "key.path=from:to:step" (the step may be left out: 1) for `scenario`; on failure a
// Russian message naming what is wrong.
std::variant<SweepAxis, std::string> parseSweepAxis(std::string_view axisText, const BattleScenario& scenario);

// Empty when a map over `axes` (one or two) of `scenario` can be drawn; otherwise a Russian
// message naming what is wrong: a step below 1, a range the battle file does not take (with the
// battle file's own words for it), too many values, two axes over one input.
std::string checkSweepAxes(const BattleScenario& scenario, const std::vector<SweepAxis>& axes);

} // namespace torvik
