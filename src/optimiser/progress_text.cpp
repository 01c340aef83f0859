/*
 * Builds the progress line from a search's running figures; the pass number is printed plain, the
 * other three go through digit grouping.
 */
#include "optimiser/progress_text.h"

#include "text/number_format.h"

namespace torvik {

std::string progressText(const SearchProgress& progress) {
    const auto grouped = [](std::int64_t value) { return formatGrouped(static_cast<double>(value)); };
    return "проход " + std::to_string(progress.pass) + " (шаг " + grouped(progress.passStep) + "): боёв " +
           grouped(progress.battles) + ", потери врага " + grouped(progress.best.enemyLoss);
}

} // namespace torvik
