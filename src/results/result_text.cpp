/*
 * Formats a search result or a battle comparison as plain text, one item to a line, taking the
 * report's text as it is.
 */
#include "results/result_text.h"

#include "optimiser/progress_text.h"

namespace torvik {
namespace {

std::string differenceLines(const std::vector<Difference>& differences) {
    // Says so in words, so that a heading is never left with nothing under it.
    if (differences.empty()) {
        return "  различий нет\n";
    }
    std::string text;
    for (const Difference& difference : differences) {
        text += "  " + difference.label + ": " + difference.first + " → " + difference.second + "\n";
    }
    return text;
}

} // namespace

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
    // The notes stand between the counts and the report, each on its own line; without notes the
    // report follows directly.
    for (const std::string& line : resultNotes(result)) {
        text += line + "\n";
    }
    return text + report.text();
}

std::string comparisonText(const BattleComparison& comparison) {
    return "Входные данные:\n" + differenceLines(comparison.inputs) + "Результаты:\n" +
           differenceLines(comparison.results);
}

} // namespace torvik
