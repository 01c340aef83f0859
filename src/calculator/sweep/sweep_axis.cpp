/*
 * Turns the text of an axis into numbers and decides whether a map over one or two axes can be
 * drawn. Parsing settles only the form of the text and the input it names; the step, the range and
 * the number of values are judged later by checkSweepAxes, so an axis should pass that check
 * before its value count is used. The check runs its plain arithmetic first and leaves to the end
 * the costly part, which writes changed scenarios out as battle files and reads them back.
 * Failures come back as Russian messages, and an empty string from the check means the axes are
 * accepted.
 */
#include "calculator/sweep/sweep_axis.h"

#include "battle_file/battle_file.h"
#include "text/text_lines.h"

#include <algorithm>
#include <optional>

namespace torvik {
namespace {

std::optional<std::int64_t> wholeNumber(std::string_view text) {
    return parseInteger(text, LeadingBlanks::Rejected);
}

// Each value of every axis alone keeps to its own bounds; what the file checks across values
// (towers together, all buildings, a monster army) grows with each value, so the scenarios at
// the axes' corners are enough to read back.
std::string checkCorner(const BattleScenario& scenario, const std::vector<SweepAxis>& axes,
                        unsigned corner) {
    BattleScenario changed = scenario;
    std::string values;
    for (std::size_t a = 0; a < axes.size(); ++a) {
        const SweepAxis& axis = axes[a];
        // Bit a of `corner` picks the end of axis a: corner 2 (binary 10) puts axis 0 at its first
        // value and axis 1 at its last. The last value is the one the steps reach, not `to`
        // itself: 0:10:4 has (10 - 0) / 4 + 1 = 3 values and ends at 8.
        const std::int64_t value = (corner >> a & 1U) != 0 ? axis.value(axis.valueCount() - 1) : axis.from;
        setSweepInput(changed, axis.input, value);
        values += (values.empty() ? "" : ", ") + sweepInputKeyPath(axis.input) + " = " + std::to_string(value);
    }
    // The battle file's own reader is the judge, so its rules across values need no second copy
    // here.
    const BattleFileResult read = parseBattleFile(writeBattleFile(changed), changed.settings);
    if (read.scenario) {
        return {};
    }
    return "при " + values + " файл боя не принимается: " + battleFileProblem(read.error);
}

} // namespace

std::variant<SweepAxis, std::string> parseSweepAxis(std::string_view axisText, const BattleScenario& scenario) {
    const std::size_t equals = axisText.find('=');
    if (equals == std::string_view::npos) {
        return (axisText.empty() ? std::string() : std::string(axisText) + ": ") +
               "ожидалось ключ=от:до:шаг, например attacker.counts[3]=0:20000:500";
    }
    const std::string_view key = axisText.substr(0, equals);
    std::variant<SweepInput, std::string> input = parseSweepInput(key, scenario);
    if (auto* problem = std::get_if<std::string>(&input)) {
        return std::move(*problem);
    }
    const std::string_view range = axisText.substr(equals + 1);
    std::vector<std::optional<std::int64_t>> numbers;
    // Stops at four pieces, already one too many, so a long run of colons is not split to its end.
    // On the last piece `colon` is npos, and substr cuts the huge length npos - start down to what
    // is left of the text.
    for (std::size_t start = 0; numbers.size() <= 3;) {
        const std::size_t colon = range.find(':', start);
        numbers.push_back(wholeNumber(range.substr(start, colon - start)));
        if (colon == std::string_view::npos) {
            break;
        }
        start = colon + 1;
    }
    const bool wellFormed = (numbers.size() == 2 || numbers.size() == 3) &&
                            std::all_of(numbers.begin(), numbers.end(), [](const auto& n) { return n.has_value(); });
    if (!wellFormed) {
        return std::string(key) + ": диапазон записывается целыми числами от:до или от:до:шаг, найдено: " +
               std::string(range);
    }
    SweepAxis axis;
    axis.input = std::get<SweepInput>(input);
    axis.from = *numbers[0];
    axis.to = *numbers[1];
    axis.step = numbers.size() == 3 ? *numbers[2] : 1;
    return axis;
}

std::string checkSweepAxes(const BattleScenario& scenario, const std::vector<SweepAxis>& axes) {
    if (axes.empty() || axes.size() > 2) {
        return "карта строится по одному или двум входным значениям";
    }
    if (axes.size() == 2 && axes[0].input == axes[1].input) {
        return "обе оси заданы по одному значению " + sweepInputKeyPath(axes[0].input);
    }
    std::int64_t cells = 1;
    for (const SweepAxis& axis : axes) {
        const std::string key = sweepInputKeyPath(axis.input);
        // An axis made for another battle (a map kept while the battle changed) may name a
        // magic entry this one does not have.
        const std::variant<SweepInput, std::string> named = parseSweepInput(key, scenario);
        if (const auto* problem = std::get_if<std::string>(&named)) {
            return *problem;
        }
        // Must come before the first valueCount call, which divides by the step.
        if (axis.step < 1) {
            return key + ": шаг должен быть не меньше 1, найдено: " + std::to_string(axis.step);
        }
        if (axis.from > axis.to) {
            return key + ": начало диапазона " + std::to_string(axis.from) + " больше конца " +
                   std::to_string(axis.to);
        }
        // Also ahead of valueCount: once both ends are within bounds, its to - from is no larger
        // than highest minus lowest.
        const std::int64_t lowest = lowestSweepValue(axis.input);
        const std::int64_t highest = highestSweepValue(axis.input);
        if (axis.from < lowest || axis.to > highest) {
            return key + ": диапазон " + std::to_string(axis.from) + ":" + std::to_string(axis.to) +
                   " выходит за пределы файла боя: ожидались целые числа от " + std::to_string(lowest) +
                   " до " + std::to_string(highest);
        }
        if (axis.valueCount() > kMostSweepAxisValues) {
            return key + ": значений на оси " + std::to_string(axis.valueCount()) + ", можно не больше " +
                   std::to_string(kMostSweepAxisValues) + "; возьмите шаг крупнее";
        }
        // At most two factors of at most 1000 each, so the product stays within 1000000.
        cells *= axis.valueCount();
    }
    if (cells > kMostSweepCells) {
        return "клеток на карте " + std::to_string(cells) + ", можно не больше " + std::to_string(kMostSweepCells);
    }
    // One axis has corners 0 and 1, two axes have 0 to 3. The first corner refused supplies the
    // message.
    for (unsigned corner = 0; corner < (1U << axes.size()); ++corner) {
        if (std::string problem = checkCorner(scenario, axes, corner); !problem.empty()) {
            return problem;
        }
    }
    return {};
}

} // namespace torvik
