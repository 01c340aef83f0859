/*
 * Reads and writes an army as a text file with one number per line at fixed positions. Parsing
 * fills a separate contents object and stops at the first line it refuses, so an army changes only
 * when applyArmyFile is called with the result. Loading and saving wrap the parser and the
 * formatter with file access and turn failures into messages. The line functions and the order of
 * writing describe the same layout and must change together.
 */
#include "army/army_file.h"

#include "data/unit_catalogue.h"
#include "text/number_format.h"
#include "text/text_lines.h"

#include <limits>
#include <optional>

namespace torvik {
namespace {

constexpr int kFactionLine = 1;
constexpr int kSecondLine = 2; // monster level or renegade flag

constexpr int levelLine(int slot) {
    return 3 + 2 * (slot - 1);
}
constexpr int countLine(int slot) {
    return 4 + 2 * (slot - 1);
}
// The last slot's count must be the last line of the file; a change to the slot count or the
// layout alone stops the build here.
static_assert(countLine(kSlotCount) == kArmyFileLineCount);

constexpr std::string_view kFactionExpected = "ожидался номер фракции от 0 до 4";
constexpr std::string_view kMonsterLevelExpected = "ожидался уровень монстров от 1 до 7";
constexpr std::string_view kRenegadeExpected = "ожидалось целое число: 1 — отступник, иначе 0";
constexpr std::string_view kLevelExpected = "ожидался уровень юнита 1, 2 или 3";
constexpr std::string_view kCountExpected = "ожидалось число юнитов от 0 до 9999999";

class ArmyFileParser {
  public:
    ArmyFileParser(std::string_view bytes, std::string_view fileName)
        : lines_(bytes, std::string(fileName)) {}

    ArmyFileRead parse() {
        ArmyFileContents contents;
        const auto faction = lines_.integer(kFactionLine, 0, kFactionCount - 1, kFactionExpected);
        if (!faction) {
            return ArmyFileRead::refused(lines_);
        }
        contents.faction = static_cast<Faction>(*faction);
        // The faction is read first because it decides what the second line means and, for
        // monsters, which slots may hold troops.
        const bool monsters = contents.faction == Faction::Ruins;
        if (monsters) {
            const auto level = lines_.integer(kSecondLine, 1, kMonsterLevelCount, kMonsterLevelExpected);
            if (!level) {
                return ArmyFileRead::refused(lines_);
            }
            contents.monsterLevel = static_cast<int>(*level);
        } else {
            // The whole 64-bit range is accepted, so any integer passes, but only 1 makes a
            // renegade: 0, 5 and -1 all read as not.
            const auto flag = lines_.integer(kSecondLine, std::numeric_limits<std::int64_t>::min(),
                                      std::numeric_limits<std::int64_t>::max(), kRenegadeExpected);
            if (!flag) {
                return ArmyFileRead::refused(lines_);
            }
            contents.renegade = *flag == 1;
        }

        for (int slot = 1; slot <= kSlotCount; ++slot) {
            const auto index = static_cast<std::size_t>(slot - 1);
            // The level is checked before the count, so when both are wrong in one slot the level
            // is the one reported.
            const auto level = lines_.integer(levelLine(slot), 1, kUnitLevelCount, kLevelExpected);
            if (!level) {
                return ArmyFileRead::refused(lines_);
            }
            contents.levels[index] = static_cast<std::uint8_t>(*level);
            const auto count = countOf(slot, monsters ? contents.monsterLevel : 0);
            if (!count) {
                return ArmyFileRead::refused(lines_);
            }
            contents.counts[index] = *count;
        }
        return {contents, 0, {}};
    }

  private:

    // `monsterLevel` 0 for the other factions, whose every slot is open.
    std::optional<std::int32_t> countOf(int slot, int monsterLevel) {
        const int line = countLine(slot);
        // The text is fetched raw instead of through the integer reader, because an empty line is
        // allowed here and counts as 0.
        const std::string* text = lines_.find(line, kCountExpected);
        if (text == nullptr) {
            return std::nullopt;
        }
        // An empty count field means 0 to the panel.
        const std::optional<std::int32_t> count =
            text->empty() ? std::optional<std::int32_t>(0) : parseDigits(*text, kMaxCount);
        if (!count) {
            lines_.refuse(line, kCountExpected, *text);
            return std::nullopt;
        }
        // A slot that this monster level lacks may still have its line, as long as the count is 0;
        // troops there refuse the file.
        if (monsterLevel != 0 && *count != 0 &&
            !monsterComposition(monsterLevel)[static_cast<std::size_t>(slot - 1)].present) {
            const std::string expected =
                "у монстров уровня " + formatInteger(monsterLevel) + " нет слота \"" +
                std::string(className(static_cast<UnitClass>(slot))) + "\", ожидалось 0";
            lines_.refuse(line, expected, *text);
            return std::nullopt;
        }
        return count;
    }

    NumberedLines lines_;
};

} // namespace

std::string formatArmyFile(const ArmyInput& army) {
    // Digits only, so the bytes are the same in Windows-1251 and UTF-8.
    std::string bytes;
    const auto addLine = [&bytes](std::int64_t value) {
        bytes += formatInteger(value);
        bytes += "\r\n";
    };
    addLine(static_cast<int>(army.faction));
    // The second line mirrors the parser: the monster level for Ruins, otherwise 1 or 0. A
    // renegade army whose first slot has 150 units of level 2 thus goes on after its faction with
    // 1, 2, 150.
    addLine(army.faction == Faction::Ruins ? army.monsterLevel : (army.renegade ? 1 : 0));
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        addLine(army.level(slot));
        addLine(army.count(slot));
    }
    return bytes;
}

ArmyFileRead parseArmyFile(std::string_view bytes, std::string_view fileName) {
    return ArmyFileParser(bytes, fileName).parse();
}

void applyArmyFile(ArmyInput& army, const ArmyFileContents& contents) {
    army.faction = contents.faction;
    // Monsters also get the highest retreat threshold and lose the renegade flag, neither of which
    // comes from the file. For the other factions the monster level and the threshold keep their
    // former values.
    if (contents.faction == Faction::Ruins) {
        army.monsterLevel = contents.monsterLevel;
        army.retreatThreshold = kMaxRetreat;
        army.renegade = false;
    } else {
        army.renegade = contents.renegade;
    }
    // The monster level's own levels would be shown first; the file's level lines replace
    // them all, so only the file's levels remain.
    army.levels = contents.levels;
    army.counts = contents.counts;
}

ArmyFileRead loadArmyFile(const std::filesystem::path& path) {
    const FileBytes read = readFile(path);
    // A file that cannot be read gives an unreadable result with its own message; one that can be
    // read but breaks the layout is refused by the parser.
    if (!read.bytes) {
        return ArmyFileRead::unreadable(unreadableFileMessage("файл армии", path, read.problem));
    }
    return parseArmyFile(*read.bytes, displayFileName(path));
}

std::string saveArmyFile(const std::filesystem::path& path, const ArmyInput& army) {
    // The complete text is formatted before the write starts, and an empty return means success.
    const FileWrite written = writeFileAtomically(path, formatArmyFile(army));
    if (written) {
        return {};
    }
    return unsavedFileMessage("файл армии", path, written.problem);
}

void applyMagicListFile(ArmyInput& army, const MagicListFileContents& contents) {
    // Only the magic list and the siege means are replaced; faction, levels and counts stay.
    army.magic = contents.list;
    army.siege = contents.siege;
}

} // namespace torvik
