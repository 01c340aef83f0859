/*
 * Writes a map of battle outcomes as JSON, CSV or an aligned text table. The three writers share
 * one walk over the cells, which hands each of them a cell and its input values in the order of
 * the map's axes. JSON and CSV take their figures from the same per-cell object and so agree on
 * every number, while the table formats its own for reading. Output goes to the stream cell by
 * cell, without gathering the whole text first.
 */
#include "results/sweep_output.h"

#include "results/json_number.h"
#include "text/number_format.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {
namespace {

// These words serve both as CSV heading parts and as keys into the object made by perSide(), so
// they must match its spelling.
constexpr std::array<std::string_view, 2> kSides{"attacker", "defender"};
// The per-side figures of a CSV line, in order; the rounds follow.
constexpr std::array<std::string_view, 4> kCsvFigures{"outcome", "lossValue", "armyValue", "lossPercent"};

// Calls `write` with each cell and its inputs' values, in the map's order.
template <typename Write> void forEachCell(const OutcomeMap& map, Write write) {
    // One vector is refilled for each cell, so `write` must copy whatever it wants to keep. x runs
    // fastest: a map 3 wide gives (0,0), (1,0), (2,0), then (0,1).
    std::vector<std::int64_t> inputs(map.axes().size());
    for (std::int64_t y = 0; y < map.height(); ++y) {
        for (std::int64_t x = 0; x < map.width(); ++x) {
            for (std::size_t a = 0; a < inputs.size(); ++a) {
                inputs[a] = map.inputValue(a, x, y);
            }
            write(map.cell(x, y), inputs);
        }
    }
}

// In the order of the axes, so that key `a` belongs to input value `a` of forEachCell().
std::vector<std::string> inputKeys(const OutcomeMap& map) {
    std::vector<std::string> keys;
    for (const SweepAxis& axis : map.axes()) {
        keys.push_back(sweepInputKeyPath(axis.input));
    }
    return keys;
}

template <typename Convert> nlohmann::json perSide(Convert convert) {
    return {{"attacker", convert(0)}, {"defender", convert(1)}};
}

// The figures of a cell, named as `battle --json` names them, plus its loss shares and rounds.
nlohmann::json cellFigures(const SweepCell& cell) {
    return {{"outcome", perSide([&](std::size_t s) { return static_cast<int>(cell.outcome[s]); })},
            {"lossValue", perSide([&](std::size_t s) { return jsonNumber(cell.lossValue[s]); })},
            {"armyValue", perSide([&](std::size_t s) { return jsonNumber(cell.armyValue[s]); })},
            {"lossPercent", perSide([&](std::size_t s) { return jsonNumber(cell.lossPercent(s)); })},
            {"rounds", cell.rounds}};
}

// Tenths of a per cent, written with a point whatever the locale.
std::string percentText(double percent) {
    // For example 12.34 becomes 123 tenths, split into 12 and 3 and written as "12.3".
    const auto tenths = static_cast<std::int64_t>(roundHalfEven(percent * 10));
    return formatInteger(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string_view outcomeWord(Outcome outcome) { return outcome == Outcome::Won ? "победа" : "поражение"; }

// The characters of UTF-8 `text` (Russian letters take two bytes).
std::size_t characterCount(std::string_view text) {
    std::size_t characters = 0;
    for (const char c : text) {
        // Continuation bytes have the form 10xxxxxx and are skipped, so "потери" counts as 6
        // characters though it takes 12 bytes.
        characters += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return characters;
}

// `text` padded with spaces to `width` characters.
std::string padded(std::string text, std::size_t width) {
    const std::size_t characters = characterCount(text);
    // The comparison guards the unsigned subtraction, which would wrap round for a text longer
    // than `width`; such a text is returned whole.
    text.append(width > characters ? width - characters : 0, ' ');
    return text;
}

} // namespace

void writeSweepJson(std::ostream& out, const OutcomeMap& map) {
    const std::vector<std::string> keys = inputKeys(map);
    out << "{\"cells\":[";
    bool first = true;
    forEachCell(map, [&](const SweepCell& cell, const std::vector<std::int64_t>& inputs) {
        nlohmann::json row = {{"inputs", nlohmann::json::object()}};
        for (std::size_t a = 0; a < keys.size(); ++a) {
            row["inputs"][keys[a]] = inputs[a];
        }
        row.update(cellFigures(cell));
        // The comma goes before each row but the first, so there is none at the end, and a map
        // without cells still gives a valid empty list.
        out << (first ? "" : ",") << row.dump();
        first = false;
    });
    out << "]}\n";
}

void writeSweepCsv(std::ostream& out, const OutcomeMap& map) {
    std::string header;
    for (const std::string& key : inputKeys(map)) {
        header += key + ",";
    }
    // Figures outside, sides inside: attacker.outcome, defender.outcome, attacker.lossValue and so
    // on. The loops that write the values must nest the same way or columns and headings part.
    for (std::string_view figure : kCsvFigures) {
        for (std::string_view side : kSides) {
            header += std::string(side) + "." + std::string(figure) + ",";
        }
    }
    out << header << "rounds\n";
    forEachCell(map, [&](const SweepCell& cell, const std::vector<std::int64_t>& inputs) {
        std::string line;
        for (std::int64_t input : inputs) {
            line += std::to_string(input) + ",";
        }
        const nlohmann::json figures = cellFigures(cell);
        for (std::string_view figure : kCsvFigures) {
            for (std::string_view side : kSides) {
                // at() throws for a name that cellFigures() does not supply, so a new entry in
                // kCsvFigures needs its counterpart there.
                line += figures.at(figure).at(side).dump() + ",";
            }
        }
        // The cast makes the stream print digits even if the rounds are held in a character-sized
        // type.
        out << line << static_cast<int>(cell.rounds) << "\n";
    });
}

void writeSweepText(std::ostream& out, const OutcomeMap& map) {
    // Room for a loss of a billion with its group marks.
    constexpr std::size_t kValueWidth = 13;
    // Inputs first, then three columns for each side, then the rounds: two axes make 2 + 6 + 1 =
    // 9. The values below must be pushed in this order, because widths are matched to them by
    // position.
    std::vector<std::string> columns = inputKeys(map);
    for (std::string_view side : {"атакующий", "защитник"}) {
        columns.push_back(std::string(side));
        columns.push_back("потери");
        columns.push_back("%");
    }
    columns.push_back("раунды");
    std::vector<std::size_t> widths;
    std::string header;
    for (const std::string& column : columns) {
        // A heading longer than 13 characters widens its column.
        widths.push_back(std::max<std::size_t>(characterCount(column), kValueWidth));
        header += padded(column, widths.back()) + " ";
    }
    // Cuts the padding after the last heading; the rows likewise leave their last value unpadded.
    out << header.substr(0, header.find_last_not_of(' ') + 1) << "\n";
    forEachCell(map, [&](const SweepCell& cell, const std::vector<std::int64_t>& inputs) {
        std::vector<std::string> values;
        for (std::int64_t input : inputs) {
            values.push_back(formatInteger(input));
        }
        for (std::size_t s = 0; s < 2; ++s) {
            values.emplace_back(outcomeWord(cell.outcome[s]));
            values.push_back(formatGrouped(cell.lossValue[s]));
            values.push_back(percentText(cell.lossPercent(s)));
        }
        values.push_back(std::to_string(cell.rounds));
        std::string line;
        for (std::size_t i = 0; i < values.size(); ++i) {
            line += i + 1 < values.size() ? padded(values[i], widths[i]) + " " : values[i];
        }
        out << line << "\n";
    });
}

} // namespace torvik
