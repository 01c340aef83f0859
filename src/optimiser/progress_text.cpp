/*
 * Turns a search's progress and results into the Russian lines shown to the user. The functions
 * keep no state and build their text from the arguments alone; `resultNotes` gathers the lines
 * that the others make for a finished run.
 */
#include "optimiser/progress_text.h"

#include "text/number_format.h"

namespace torvik {
namespace {

// The detour through double is exact up to 2^53, about 9 quadrillion.
std::string grouped(std::int64_t value) { return formatGrouped(static_cast<double>(value)); }

std::string countsText(const SlotArray<std::int32_t>& counts) {
    std::string text;
    for (std::int32_t count : counts) {
        // Zeros are written too, so a number's position tells its slot: 5, 0, 12 gives "5 0 12".
        text += (text.empty() ? "" : " ") + std::to_string(count);
    }
    return text;
}

std::string scoreText(const CandidateScore& score) {
    return "потери врага " + grouped(score.enemyLoss) + ", свои потери " + grouped(score.ownLoss) + ", жалование " +
           grouped(score.ownUpkeep);
}

} // namespace

std::string progressText(const SearchProgress& progress) {
    std::string text;
    // Puts the deep search's part in front of the pass, such as "глубокий поиск, стартов пройдено
    // 3 из 8, "; without starts the line begins at the pass.
    if (progress.starts > 0) {
        text = "глубокий поиск, стартов пройдено " + std::to_string(progress.startsDone) + " из " +
               std::to_string(progress.starts) + ", ";
    }
    return text + "проход " + std::to_string(progress.pass) + " (шаг " + grouped(progress.passStep) + "): боёв " +
           grouped(progress.battles) + ", потери врага " + grouped(progress.best.enemyLoss);
}

std::string bestSeenLine(const SlotArray<std::int32_t>& counts, const CandidateScore& score) {
    return "лучшая из проверенных армий: " + countsText(counts) + " (" + scoreText(score) + ")";
}

// `winner` is an index from 0, shown from 1 to match the numbering of the lines below: winner 0
// reads "старта 1". A negative one leaves that part out.
std::vector<std::string> deepSearchLines(const std::vector<DeepStartResult>& starts, int winner) {
    std::vector<std::string> lines;
    lines.push_back("глубокий поиск: стартов " + std::to_string(starts.size()) +
                    (winner >= 0 ? ", лучшая армия найдена из старта " + std::to_string(winner + 1) : ""));
    for (std::size_t index = 0; index < starts.size(); ++index) {
        const DeepStartResult& start = starts[index];
        std::string line = "  старт " + std::to_string(index + 1) + " (" + countsText(start.start) + "): ";
        // A start that ran but fought no battle has no best army to show, so it reads as not
        // begun.
        if (!start.ran || start.battles == 0) {
            line += "не начат";
        } else {
            line += countsText(start.bestCounts) + " (" + scoreText(start.best) + "), боёв " + grouped(start.battles);
            // An interrupted start still shows the best army it had reached, with the mark added
            // behind it.
            if (!start.finished) {
                line += ", прерван";
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// At most one of the two parts appears for results from the optimiser: a deep result leaves
// `bestSeenBeatsAnswer` false, and a classic one leaves `deepStarts` empty.
std::vector<std::string> resultNotes(const OptimiserResult& result) {
    std::vector<std::string> lines;
    if (result.bestSeenBeatsAnswer) {
        lines.push_back(bestSeenLine(result.bestSeenCounts, result.bestSeenScore));
    }
    if (!result.deepStarts.empty()) {
        const std::vector<std::string> deep = deepSearchLines(result.deepStarts, result.deepWinner);
        lines.insert(lines.end(), deep.begin(), deep.end());
    }
    return lines;
}

} // namespace torvik
