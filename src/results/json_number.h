#pragma once
// Numbers in the JSON results: whole money figures as JSON integers, anything else as a number.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

namespace torvik {

inline nlohmann::json jsonNumber(double value) {
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

} // namespace torvik
