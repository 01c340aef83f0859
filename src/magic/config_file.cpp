#include "magic/config_file.h"

#include "text/cp1251.h"
#include "text/file_io.h"
#include "text/number_format.h"
#include "text/text_lines.h"

#include <array>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

namespace torvik {
namespace {

constexpr std::string_view kConfigFileName = "Config.ini";
constexpr std::string_view kStepHeading = "[Шаг оптимизации при запуске программы]";
constexpr std::string_view kMinimumLabel = "<минимум>";
constexpr std::string_view kMaximumLabel = "<максимум>";
constexpr std::string_view kSumRuleLine = "1суммируется";
constexpr std::string_view kMaxRuleLine = "2выбирается большее";

constexpr std::array<std::string_view, kEffectKindCount> kSectionLines = {
    "[Ужас,%]",
    "[Атака,%]",
    "[Защита,ед.]",
    "[Здоровье,%]",
    "[Маги поглощают основной урон,ед.]",
    "[Целители лучше лечат,%]",
    "[Атака преследователей,%]",
    "[Маги поглощают урон башен,%]",
    "[Целители не могут воскресить,%]",
    "[Максимальная защита,ед.]",
};

// Line numbers (1-based) of the file's layout: a step heading and value, then one block of
// seven lines per kind (empty, section, rule, label, minimum, label, maximum), then an empty line.
constexpr int kStepLine = 2;
constexpr int kBlockLineCount = 7;
constexpr int blockStart(int kind) {
    return 3 + kBlockLineCount * kind;
}
constexpr int ruleLine(int kind) {
    return blockStart(kind) + 2;
}
constexpr int minimumLine(int kind) {
    return blockStart(kind) + 4;
}
constexpr int maximumLine(int kind) {
    return blockStart(kind) + 6;
}
static_assert(maximumLine(kEffectKindCount - 1) + 1 == kConfigLineCount);

// What the player loses when reading stops at `kind` (-1: at the step line).
std::string defaultsKeptFrom(int kind) {
    if (kind < 0) {
        return " Шаг оптимизации и все разделы оставлены по умолчанию.";
    }
    const std::string section(kSectionLines[static_cast<std::size_t>(kind)]);
    if (kind == kEffectKindCount - 1) {
        return " Раздел " + section + " оставлен по умолчанию.";
    }
    return " Раздел " + section + " и следующие оставлены по умолчанию.";
}

// Reads the file's lines by number and describes the first thing that is wrong.
class ConfigLines {
  public:
    explicit ConfigLines(std::string_view bytes) : lines_(splitLines(bytes)) {}

    // True when the file reaches `line`; otherwise `problem` says where it ends.
    bool reaches(int line, std::string& problem) const {
        if (static_cast<std::size_t>(line) <= lines_.size()) {
            return true;
        }
        if (lines_.empty()) {
            problem = "Config.ini пуст, а в нём должно быть 73 строки.";
        } else {
            problem = "Config.ini обрывается после строки " + formatInteger(lineCount()) +
                      ", а в нём должно быть 73 строки.";
        }
        return false;
    }

    const std::string& text(int line) const { return lines_[static_cast<std::size_t>(line - 1)]; }

    // The integer on `line` if it lies within [lowest, int32 max]; otherwise `problem` names
    // the line and what it holds.
    std::optional<std::int32_t> integer(int line, std::int32_t lowest, std::string& problem) const {
        const std::string& found = text(line);
        const std::optional<std::int64_t> value = parseInteger(found);
        if (!value) {
            problem = lineProblem(kConfigFileName, line, "ожидалось целое число", found);
            return std::nullopt;
        }
        constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
        if (*value < lowest || *value > kHighest) {
            problem = lineReference(kConfigFileName, line) + "число " + quotedLineText(found) +
                      " вне пределов от " + formatInteger(lowest) + " до " +
                      formatInteger(kHighest) + ".";
            return std::nullopt;
        }
        return static_cast<std::int32_t>(*value);
    }

  private:
    std::int64_t lineCount() const { return static_cast<std::int64_t>(lines_.size()); }

    std::vector<std::string> lines_;
};

} // namespace

bool isValidOptimiserStep(std::int64_t value) {
    if (value <= 0) {
        return false;
    }
    while (value % 10 == 0) {
        value /= 10;
    }
    return value == 1;
}

ConfigReadResult parseConfig(std::string_view bytes) {
    ConfigReadResult result;
    if (const std::string notText = textContentsProblem(bytes); !notText.empty()) {
        result.problem = std::string(kConfigFileName) + ", " + notText + "." + defaultsKeptFrom(-1);
        return result;
    }
    const ConfigLines lines(bytes);
    std::string problem;

    if (!lines.reaches(kStepLine, problem)) {
        result.problem = problem + defaultsKeptFrom(-1);
        return result;
    }
    const auto step = lines.integer(kStepLine, std::numeric_limits<std::int32_t>::min(), problem);
    if (!step) {
        result.problem = problem + defaultsKeptFrom(-1);
        return result;
    }
    // A step that is no power of ten is an old or mistyped value, not worth a message.
    if (isValidOptimiserStep(*step)) {
        result.values.optimiserStartStep = *step;
    }

    // A kind's rule, minimum and maximum are taken together or not at all, so a bad maximum
    // never pairs a value from the file with a built-in one.
    for (int k = 0; k < kEffectKindCount; ++k) {
        const auto kind = static_cast<EffectKind>(k);
        if (!lines.reaches(maximumLine(k), problem)) {
            result.problem = problem + defaultsKeptFrom(k);
            return result;
        }
        const auto minimum = lines.integer(minimumLine(k), lowestLimit(kind), problem);
        const auto maximum =
            minimum ? lines.integer(maximumLine(k), lowestLimit(kind), problem) : std::nullopt;
        if (!minimum || !maximum) {
            result.problem = problem + defaultsKeptFrom(k);
            return result;
        }
        const std::string& rule = lines.text(ruleLine(k));
        const auto index = static_cast<std::size_t>(k);
        result.values.defaults.rules[index] =
            !rule.empty() && rule.front() == '1' ? StackingRule::Sum : StackingRule::Max;
        result.values.defaults.limits[index] = toStored(kind, {*minimum, *maximum});
    }
    // The final empty line holds nothing; a file without it has still given every value.
    return result;
}

std::string formatConfig(const ConfigValues& values) {
    std::string bytes;
    const auto addLine = [&bytes](std::string_view utf8) {
        bytes += utf8ToCp1251(utf8);
        bytes += "\r\n";
    };
    addLine(kStepHeading);
    addLine(formatInteger(values.optimiserStartStep));
    for (int k = 0; k < kEffectKindCount; ++k) {
        const auto kind = static_cast<EffectKind>(k);
        const ShownLimits shown = toShown(kind, values.defaults.limit(kind));
        addLine("");
        addLine(kSectionLines[static_cast<std::size_t>(k)]);
        addLine(values.defaults.rule(kind) == StackingRule::Sum ? kSumRuleLine : kMaxRuleLine);
        addLine(kMinimumLabel);
        addLine(formatInteger(shown.minimum));
        addLine(kMaximumLabel);
        addLine(formatInteger(shown.maximum));
    }
    addLine("");
    return bytes;
}

ConfigReadResult loadOrCreateConfig(const std::filesystem::path& path) {
    ConfigReadResult result;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);

    if (status.type() == std::filesystem::file_type::not_found) {
        if (const FileWrite written = writeFileAtomically(path, formatConfig(result.values))) {
            result.created = true;
        } else {
            result.problem = "Не удалось создать файл настроек " + displayFullPath(path) + ": " +
                             written.problem + ". Действуют значения по умолчанию.";
        }
        return result;
    }

    const FileBytes read = readFile(path);
    if (!read.bytes) {
        result.problem = "Не удалось прочитать файл настроек " + displayFullPath(path) + ": " + read.problem +
                         ". Действуют значения по умолчанию.";
        return result;
    }
    return parseConfig(*read.bytes);
}

} // namespace torvik
