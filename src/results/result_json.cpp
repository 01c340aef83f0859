/*
 * Turns battle, search, threshold and comparison results into compact one-line JSON texts. Each
 * public function fills one object with the help of the small converters above it and ends it with
 * a line feed. The library keeps object keys sorted, so the order of the assignments does not
 * affect the output. Text values must be UTF-8, as dump() throws on anything else.
 */
#include "results/result_json.h"

#include "results/json_number.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

namespace torvik {
namespace {

// Whole values lose their fraction: 1500.0 is written as 1500, while 0.5 stays 0.5.
nlohmann::json number(double value) { return jsonNumber(value); }

// Calls `convert` with 0 for the attacker and 1 for the defender, the order in which the per-side
// arrays are indexed. It may return a number or a whole list.
template <typename Convert> nlohmann::json perSide(Convert convert) {
    return {{"attacker", convert(0)}, {"defender", convert(1)}};
}

nlohmann::json countList(const SlotArray<std::int32_t>& counts) {
    // Made an array explicitly, since a default json value is null and would be written that way
    // if nothing were added.
    nlohmann::json list = nlohmann::json::array();
    for (std::int32_t count : counts) {
        list.push_back(count);
    }
    return list;
}

nlohmann::json scoreJson(const CandidateScore& score) {
    return {{"enemyLoss", score.enemyLoss},
            {"ownLoss", score.ownLoss},
            {"ownUpkeep", score.ownUpkeep},
            {"ownCost", score.ownCost}};
}

// The three keys are present whatever the status, with null in place of each figure unless an
// answer was found, so readers can look them up without testing for them.
nlohmann::json answerJson(const ThresholdAnswer& answer) {
    const bool found = answer.status == ThresholdStatus::Found;
    return {{"needed", found ? nlohmann::json(answer.value) : nlohmann::json()},
            {"cost", found ? number(answer.cost) : nlohmann::json()},
            {"enemyLossValue", found ? number(answer.enemyLossValue) : nlohmann::json()}};
}

nlohmann::json differenceList(const std::vector<Difference>& differences) {
    // Two equal battles give [] here, not null.
    nlohmann::json list = nlohmann::json::array();
    for (const Difference& difference : differences) {
        list.push_back({{"key", difference.key},
                        {"label", difference.label},
                        {"first", difference.first},
                        {"second", difference.second}});
    }
    return list;
}

} // namespace

std::string battleJson(const Report& report, const BattleResult& result,
                       const BattleContext& context) {
    nlohmann::json json;
    json["report"] = report.lines();
    json["survivors"] = perSide([&](std::size_t side) {
        nlohmann::json counts = nlohmann::json::array();
        for (double count : result.survivors[side]) {
            counts.push_back(number(count));
        }
        return counts;
    });
    // Outcomes are written as the enum's integer values, so renumbering the enum would change the
    // output for its readers.
    json["outcome"] =
        perSide([&](std::size_t side) { return static_cast<int>(result.outcome[side]); });
    json["survivorValue"] =
        perSide([&](std::size_t side) { return number(result.survivorValue[side]); });
    json["lossValue"] = perSide([&](std::size_t side) { return number(result.lossValue[side]); });
    json["armyValue"] = perSide([&](std::size_t side) { return number(context.armyValue[side]); });
    return json.dump() + "\n";
}

// "bestSeen" and "deep" are left out entirely when they do not apply, so readers must test for
// these keys.
std::string optimiserJson(const Report& report, const OptimiserResult& result, bool interrupted) {
    nlohmann::json json;
    json["counts"] = countList(result.counts);
    json["start"] = countList(result.startCounts);
    json["battles"] = result.battles;
    json["interrupted"] = interrupted;
    json["scores"] = scoreJson(result.finalScore);
    if (result.bestSeenBeatsAnswer) {
        json["bestSeen"] = {{"counts", countList(result.bestSeenCounts)}, {"scores", scoreJson(result.bestSeenScore)}};
    }
    if (!result.deepStarts.empty()) {
        nlohmann::json starts = nlohmann::json::array();
        for (const DeepStartResult& start : result.deepStarts) {
            nlohmann::json entry = {{"start", countList(start.start)}, {"battles", start.battles},
                                    {"finished", start.finished}};
            // A start that judged no battle has no best army to report, so it goes without
            // "counts" and "scores".
            if (start.battles > 0) {
                entry["counts"] = countList(start.bestCounts);
                entry["scores"] = scoreJson(start.best);
            }
            starts.push_back(entry);
        }
        // A negative deepWinner stands for no winner and becomes null.
        json["deep"] = {{"winner", result.deepWinner >= 0 ? nlohmann::json(result.deepWinner) : nlohmann::json()},
                        {"starts", starts}};
    }
    json["report"] = report.lines();
    return json.dump() + "\n";
}

std::string thresholdJson(const VictoryThreshold& threshold) {
    nlohmann::json json;
    json["side"] = threshold.side == Side::Attacker ? "attacker" : "defender";
    json["winsNow"] = threshold.winsNow;
    json["slots"] = nlohmann::json::array();
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        const SlotThreshold& slot = threshold.slots[k];
        if (slot.holdsTroops) {
            // Slots are numbered from 1 in the output: index 0 is written as slot 1.
            nlohmann::json entry = {{"slot", k + 1}, {"count", slot.count}};
            // Merges the answer's keys into the entry, so they sit beside "slot" and "count" and
            // not in a nested object.
            entry.update(answerJson(slot.answer));
            json["slots"].push_back(entry);
        }
    }
    json["percent"] = answerJson(threshold.percent);
    return json.dump() + "\n";
}

std::string comparisonJson(const BattleComparison& comparison) {
    nlohmann::json json;
    json["inputs"] = differenceList(comparison.inputs);
    json["results"] = differenceList(comparison.results);
    return json.dump() + "\n";
}

} // namespace torvik
