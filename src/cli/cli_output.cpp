#include "cli/cli_output.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

namespace torvik {
namespace {

// Whole money figures as JSON integers; anything else as a number.
nlohmann::json number(double value) {
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

template <typename Convert>
nlohmann::json perSide(Convert convert) {
    return {{"attacker", convert(0)}, {"defender", convert(1)}};
}

} // namespace

std::string battleJson(const Report& report, const BattleResult& result, const BattleContext& context) {
    nlohmann::json json;
    json["report"] = report.lines();
    json["survivors"] = perSide([&](std::size_t side) {
        nlohmann::json counts = nlohmann::json::array();
        for (double count : result.survivors[side]) {
            counts.push_back(number(count));
        }
        return counts;
    });
    json["outcome"] = perSide([&](std::size_t side) { return static_cast<int>(result.outcome[side]); });
    json["survivorValue"] = perSide([&](std::size_t side) { return number(result.survivorValue[side]); });
    json["lossValue"] = perSide([&](std::size_t side) { return number(result.lossValue[side]); });
    json["armyValue"] = perSide([&](std::size_t side) { return number(context.armyValue[side]); });
    return json.dump() + "\n";
}

} // namespace torvik
