/*
 * Renders finished results as the strings for the command line, either as JSON or as plain text;
 * nothing is computed anew or printed here. Small helpers shape the repeated pieces (numbers,
 * pairs of sides, scores, lists of differences), and the public functions assemble them. Each JSON
 * result is one line ending in a newline, with its keys in alphabetical order, because
 * nlohmann::json sorts them whatever the order of assignment. dump() throws on text that is not
 * valid UTF-8, so labels and report lines must be.
 */
#include "cli/cli_output.h"

#include "optimiser/progress_text.h"
#include "text/message_text.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

namespace torvik {
namespace {

// Whole money figures as JSON integers; anything else as a number.
nlohmann::json number(double value) {
    // 3.0 goes out as 3 and 2.5 stays 2.5. The bound lies just below 2^53, up to which a double
    // holds whole numbers exactly, and keeps the cast within 64 bits. Infinity fails the bound and
    // NaN the equality, so neither reaches the cast; the library prints both as null.
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

// `convert` receives the side's index, 0 for the attacker and 1 for the defender, and the per-side
// arrays must be laid out the same way.
template <typename Convert> nlohmann::json perSide(Convert convert) {
    return {{"attacker", convert(0)}, {"defender", convert(1)}};
}

nlohmann::json countList(const SlotArray<std::int32_t>& counts) {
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

nlohmann::json answerJson(const ThresholdAnswer& answer) {
    const bool found = answer.status == ThresholdStatus::Found;
    // The three keys are present whether or not a count was found; a default-built json is null.
    // The explicit json around the value gives both branches of the conditional one type.
    return {{"needed", found ? nlohmann::json(answer.value) : nlohmann::json()},
            {"cost", found ? number(answer.cost) : nlohmann::json()},
            {"enemyLossValue", found ? number(answer.enemyLossValue) : nlohmann::json()}};
}

std::string differenceLines(const std::vector<Difference>& differences) {
    if (differences.empty()) {
        return "  различий нет\n";
    }
    std::string text;
    for (const Difference& difference : differences) {
        text += "  " + difference.label + ": " + difference.first + " → " + difference.second + "\n";
    }
    return text;
}

nlohmann::json differenceList(const std::vector<Difference>& differences) {
    // Starting from array() makes an empty list print as [] rather than null.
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

// The path is joined on before messageText is called, so the line limit is applied to the path and
// message together.
std::string battleFileProblem(const BattleFileError& error) {
    return messageText(error.path.empty() ? error.message : error.path + ": " + error.message,
                       kMessageLineLimit);
}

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
    // The outcome goes out as its integer value, not as a word, so changing those values changes
    // the output format.
    json["outcome"] =
        perSide([&](std::size_t side) { return static_cast<int>(result.outcome[side]); });
    json["survivorValue"] =
        perSide([&](std::size_t side) { return number(result.survivorValue[side]); });
    json["lossValue"] = perSide([&](std::size_t side) { return number(result.lossValue[side]); });
    json["armyValue"] = perSide([&](std::size_t side) { return number(context.armyValue[side]); });
    return json.dump() + "\n";
}

// The counts line comes first, as in "counts: 10 0 5", then the interruption line if there is one,
// the notes and the full report.
std::string optimiserText(const Report& report, const OptimiserResult& result, bool interrupted) {
    std::string text = "counts:";
    for (std::int32_t count : result.counts) {
        text += ' ';
        text += std::to_string(count);
    }
    text += "\n";
    if (interrupted) {
        text += "interrupted after " + std::to_string(result.battles) +
                " battles: the best counts so far\n";
    }
    for (const std::string& line : resultNotes(result)) {
        text += line + "\n";
    }
    return text + report.text();
}

std::string optimiserJson(const Report& report, const OptimiserResult& result, bool interrupted) {
    nlohmann::json json;
    json["counts"] = countList(result.counts);
    json["start"] = countList(result.startCounts);
    json["battles"] = result.battles;
    json["interrupted"] = interrupted;
    json["scores"] = scoreJson(result.finalScore);
    // The key is left out altogether when no judged army beats the answer, so a reader must test
    // for its presence.
    if (result.bestSeenBeatsAnswer) {
        json["bestSeen"] = {{"counts", countList(result.bestSeenCounts)}, {"scores", scoreJson(result.bestSeenScore)}};
    }
    if (!result.deepStarts.empty()) {
        nlohmann::json starts = nlohmann::json::array();
        for (const DeepStartResult& start : result.deepStarts) {
            nlohmann::json entry = {{"start", countList(start.start)}, {"battles", start.battles},
                                    {"finished", start.finished}};
            // A start that fought no battle has no best army to show, so its entry carries only
            // `start`, `battles` and `finished`.
            if (start.battles > 0) {
                entry["counts"] = countList(start.bestCounts);
                entry["scores"] = scoreJson(start.best);
            }
            starts.push_back(entry);
        }
        // A negative deepWinner means there is no winner and goes out as null.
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
    // Set up front so that "slots" is an empty array, not a missing key, when no slot holds
    // troops.
    json["slots"] = nlohmann::json::array();
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        const SlotThreshold& slot = threshold.slots[k];
        // Empty slots are skipped, so the place in the list does not tell the slot; the "slot"
        // field does, counted from 1. Troops at k = 0 and k = 3 give two entries, with slots 1 and
        // 4.
        if (slot.holdsTroops) {
            nlohmann::json entry = {{"slot", k + 1}, {"count", slot.count}};
            // update() merges the answer's keys into the entry itself, so they sit beside "slot"
            // and "count" instead of in a nested object.
            entry.update(answerJson(slot.answer));
            json["slots"].push_back(entry);
        }
    }
    json["percent"] = answerJson(threshold.percent);
    return json.dump() + "\n";
}

// Both headings are printed even when nothing differs, since differenceLines gives an empty list a
// line of its own.
std::string comparisonText(const BattleComparison& comparison) {
    return "Входные данные:\n" + differenceLines(comparison.inputs) + "Результаты:\n" +
           differenceLines(comparison.results);
}

std::string comparisonJson(const BattleComparison& comparison) {
    nlohmann::json json;
    json["inputs"] = differenceList(comparison.inputs);
    json["results"] = differenceList(comparison.results);
    return json.dump() + "\n";
}

} // namespace torvik
