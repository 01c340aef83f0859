/*
 * Writes a magic list and siege settings as numbered text lines and reads them back with strict
 * checks. The text starts with eight header lines, the first giving the number of entries,
 * followed by one line per entry. An entry line is six one-character codes run together and then
 * the amount. Loading goes from file bytes through a parser that returns either complete contents
 * or a refusal describing the first problem, so a half-read list never reaches the caller. The
 * formatter and the parser must agree on line order and code order, so a change to one needs the
 * same change in the other.
 */
#include "magic/magic_list_file.h"

#include "data/battle_tables.h"
#include "text/number_format.h"
#include "text/text_lines.h"

#include <array>
#include <cstdint>
#include <optional>

namespace torvik {
namespace {

constexpr int kCountLine = 1;
constexpr int kWeaponLine = 2;
constexpr int kWeaponLevelLine = 3;
constexpr int kTrojanHorseLine = 4;
constexpr int kFortificationLossLine = 5;
constexpr int kMagicTowerChangeLine = 6;
constexpr int kTowerChangeLine = 7;
constexpr int kPerRoundLine = 8;
// Entry lines are numbered from the header length, so a header line added without updating that
// constant has to stop the build.
static_assert(kPerRoundLine == kMagicListFileHeaderLines);

constexpr int entryLine(int index) {
    return kMagicListFileHeaderLines + 1 + index;
}

// "макс.защита" (code 10) is kept as the one character '0'.
constexpr char kMaxDefenceCharacter = '0';

constexpr std::size_t kEntryCodeCount = 6;

// One row of the table that drives readEntry: the message for a bad character, the inclusive range
// of its digit, and the entry field that receives it.
struct CodeField {
    const char* expected;
    int lowest;
    int highest;
    std::uint8_t MagicEntry::*field;
};

// The six one-character codes in the order of the line. The stat's '0' is mapped to 10 after.
constexpr std::array<CodeField, kEntryCodeCount> kCodeFields = {{
    {"ожидался код террайна от 0 до 9", 0, kTerrainCount, &MagicEntry::terrain},
    {"ожидался код цели 1, 2 или 3", 1, 3, &MagicEntry::target},
    {"ожидался код класса юнитов от 0 до 8", 0, kSlotCount, &MagicEntry::unitClass},
    {"ожидался код характеристики от 0 до 9 (0 — \"макс.защита\")", 0, 9, &MagicEntry::stat},
    {"ожидался знак 0 или 1", 0, 1, &MagicEntry::negative},
    {"ожидалась единица 0 (%) или 1 (ед.)", 0, 1, &MagicEntry::absolute},
}};

// Code 10 would take two characters and shift every code after it. '0' is free for this because
// the stat codes start at 1.
std::string statText(std::uint8_t stat) {
    return stat == static_cast<std::uint8_t>(EffectStat::MaxDefence)
               ? std::string(1, kMaxDefenceCharacter)
               : formatInteger(stat);
}

// No separators are needed because every code is one character and the amount, the only part of
// varying length, comes last. Attack +5% on oneself for all units and terrains gives "0101005";
// maximum defence +5 ед. gives "0100015".
std::string entryText(const MagicEntry& entry) {
    return formatInteger(entry.terrain) + formatInteger(entry.target) +
           formatInteger(entry.unitClass) + statText(entry.stat) + formatInteger(entry.negative) +
           formatInteger(entry.absolute) + formatInteger(entry.amount);
}

class MagicListFileParser {
  public:
    MagicListFileParser(std::string_view bytes, std::string_view fileName)
        : lines_(bytes, std::string(fileName)) {}

    MagicListFileRead parse() {
        MagicListFileContents contents;
        SiegeInput& siege = contents.siege;
        const auto count = lines_.integer(kCountLine, 0, kMagicListCapacity,
                                   "ожидалось число записей от 0 до 100", LeadingBlanks::Allowed);
        const auto weapon =
            lines_.integer(kWeaponLine, 0, 1, "ожидалось орудие 0 (катапульта) или 1 (баллиста)");
        const auto weaponLevel =
            lines_.integer(kWeaponLevelLine, 0, kMaxSiegeLevel, "ожидался уровень орудия от 0 до 5");
        const auto trojanHorse = lines_.integer(kTrojanHorseLine, 0, kMaxSiegeLevel,
                                         "ожидался уровень троянского коня от 0 до 5");
        const auto fortificationLoss =
            lines_.digits(kFortificationLossLine, kMaxSiegePercent,
                   "ожидалось число \"потери на укреплениях\" от 0 до 9999");
        const auto magicTowerChange = lines_.digits(kMagicTowerChangeLine, kMaxSiegePercent,
                                             "ожидалось число \"маг. башен\" от 0 до 9999");
        const auto towerChange = lines_.digits(kTowerChangeLine, kMaxSiegePercent,
                                        "ожидалось число \"обычных башен\" от 0 до 9999");
        const auto perRound = lines_.digits(kPerRoundLine, kMaxPerRound,
                                     "ожидалось число \"в каждом раунде\" от 0 до 99999");
        // This has to stand before the dereferences below: a header value that failed its check
        // has nothing to read. Once past it, the ranges checked above also guarantee that the
        // casts lose nothing.
        if (lines_.failed()) {
            return MagicListFileRead::refused(lines_);
        }
        siege.weapon = static_cast<SiegeWeapon>(*weapon);
        siege.weaponLevel = static_cast<std::uint8_t>(*weaponLevel);
        siege.trojanHorse = static_cast<std::uint8_t>(*trojanHorse);
        siege.fortificationLoss = *fortificationLoss;
        siege.magicTowerChange = *magicTowerChange;
        siege.towerChange = *towerChange;
        siege.perRound = *perRound;

        const int entryCount = static_cast<int>(*count);
        // The count was limited to kMagicListCapacity above, so add cannot run past the list's
        // fixed array.
        for (int i = 0; i < entryCount; ++i) {
            MagicEntry entry;
            if (!readEntry(i, entryCount, entry)) {
                return MagicListFileRead::refused(lines_);
            }
            contents.list.add(entry);
        }
        return {contents, 0, {}};
    }

  private:
    // Reading stops being useful after the first problem, but later calls are harmless: only
    // the first problem is kept.


    bool readEntry(int index, int entryCount, MagicEntry& entry) {
        const int line = entryLine(index);
        const std::string expected = "ожидалась запись магии " + formatInteger(index + 1) + " из " +
                                     formatInteger(entryCount) +
                                     ": шесть цифр кодов и за ними количество";
        // The pointer refers to text held by the parser's line store, so it is used only within
        // this call.
        const std::string* text = lines_.find(line, expected);
        if (text == nullptr) {
            return false;
        }
        // Six characters would be all codes and no amount, so at least seven are required. The
        // check also keeps the indexing in the loop below within the text.
        if (text->size() <= kEntryCodeCount) {
            lines_.refuse(line, expected, *text);
            return false;
        }
        for (std::size_t i = 0; i < kEntryCodeCount; ++i) {
            const CodeField& code = kCodeFields[i];
            const char c = (*text)[i];
            const int digit = c - '0';
            // The first two tests reject anything but a digit, and the last two apply the field's
            // own range: '9' passes as a terrain but fails as a target, which stops at 3.
            if (c < '0' || c > '9' || digit < code.lowest || digit > code.highest) {
                // Positions are reported counting from 1, so a bad target code, at index 1, is
                // named as character 2.
                lines_.refuse(line, code.expected, text->substr(i, 1),
                              "символ " + formatInteger(static_cast<std::int64_t>(i) + 1));
                return false;
            }
            entry.*code.field = static_cast<std::uint8_t>(digit);
        }
        // Turns the file's 0 back into code 10, undoing statText. It waits until the loop is done
        // because the table's range check works on the single digit.
        if (entry.stat == kMaxDefenceCharacter - '0') {
            entry.stat = static_cast<std::uint8_t>(EffectStat::MaxDefence);
        }
        // Everything after the codes belongs to the amount, which therefore starts at character 7,
        // the position named in the message below.
        const std::string_view amountText = std::string_view(*text).substr(kEntryCodeCount);
        const std::optional<std::int32_t> amount = parseDigits(amountText, kMaxMagicAmount);
        if (!amount) {
            lines_.refuse(line, "ожидалось количество от 0 до 2147483647", amountText, "с символа 7");
            return false;
        }
        entry.amount = *amount;
        return true;
    }

    NumberedLines lines_;
};

} // namespace

std::string formatMagicListFile(const MagicList& list, const SiegeInput& siege) {
    // Digits only, so the bytes are the same in Windows-1251 and UTF-8.
    std::string bytes;
    const auto addLine = [&bytes](const std::string& text) {
        bytes += text;
        bytes += "\r\n";
    };
    addLine(formatInteger(list.count));
    addLine(formatInteger(static_cast<int>(siege.weapon)));
    addLine(formatInteger(siege.weaponLevel));
    addLine(formatInteger(siege.trojanHorse));
    addLine(formatInteger(siege.fortificationLoss));
    addLine(formatInteger(siege.magicTowerChange));
    addLine(formatInteger(siege.towerChange));
    addLine(formatInteger(siege.perRound));
    for (int i = 0; i < list.count; ++i) {
        addLine(entryText(list[i]));
    }
    return bytes;
}

MagicListFileRead parseMagicListFile(std::string_view bytes, std::string_view fileName) {
    return MagicListFileParser(bytes, fileName).parse();
}

// Two kinds of failure stay distinct: a file that cannot be read gives an unreadable result with
// the system problem, while a readable file with bad contents gives the parser's refusal.
MagicListFileRead loadMagicListFile(const std::filesystem::path& path) {
    const FileBytes read = readFile(path);
    if (!read.bytes) {
        return MagicListFileRead::unreadable(unreadableFileMessage("файл магии", path, read.problem));
    }
    return parseMagicListFile(*read.bytes, displayFileName(path));
}

// An empty text means the file was written; otherwise the text is the message to show. The whole
// content is formatted in memory first and handed over in a single write.
std::string saveMagicListFile(const std::filesystem::path& path, const MagicList& list,
                              const SiegeInput& siege) {
    const FileWrite written = writeFileAtomically(path, formatMagicListFile(list, siege));
    if (written) {
        return {};
    }
    return unsavedFileMessage("файл магии", path, written.problem);
}

} // namespace torvik
