#pragma once
// Army files: an army panel's faction, monster level or renegade flag, and each slot's level
// and count, saved and loaded by the panel's "сохранить" and "загрузить". Windows-1251 text,
// CR LF line ends, 18 lines read strictly by position (format in docs/file-formats.md):
//   line 1                faction item index 0..4
//   line 2                "Руины": monster level 1..7; other factions: "1" renegade, else "0"
//   lines 3, 5, .. 17     level of slots 1..8
//   lines 4, 6, .. 18     count of slots 1..8
// Loading validates the whole file first and applies nothing of a refused one.

#include "army/army_input.h"
#include "magic/magic_list_file.h"
#include "text/file_io.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace torvik {

inline constexpr int kArmyFileLineCount = 18;

struct ArmyFileContents {
    Faction faction = Faction::Knight;
    int monsterLevel = 1;  // "Руины" only: 1..7
    bool renegade = false; // other factions only: line 2 was 1
    SlotArray<std::uint8_t> levels{1, 1, 1, 1, 1, 1, 1, 1};
    SlotArray<std::int32_t> counts{};

    friend bool operator==(const ArmyFileContents&, const ArmyFileContents&) = default;
};

using ArmyFileRead = FileReadResult<ArmyFileContents>;

// The 18 lines for `army`: line 2 is its monster level for "Руины", else the renegade flag.
std::string formatArmyFile(const ArmyInput& army);

// Reads bytes as written by formatArmyFile (CR LF or LF). Refused as a whole, naming
// `fileName`, the line and what was expected, when a line is missing or holds anything the
// panel could not show: a faction outside 0..4, a "Руины" monster level outside 1..7, a level
// outside 1..3, a count that is not 0..9999999 in digits, or a count other than 0 in a slot
// the monster level lacks. An empty count line reads as 0, as an empty count field does; for
// the other factions line 2 may be any integer and only 1 means renegade. Lines after the 18th
// are ignored.
ArmyFileRead parseArmyFile(std::string_view bytes, std::string_view fileName);

// What loading sets in the panel's model. The faction, levels and counts come from the file;
// "Руины" also takes the monster level, the retreat threshold 100 (monsters never retreat) and
// clears the renegade flag, whose box the panel then hides; other factions take the renegade
// flag and keep their monster level and retreat threshold. Attack level, exact values, upkeep
// level, magic list and siege inputs never change.
void applyArmyFile(ArmyInput& army, const ArmyFileContents& contents);

// Reads and parses `path`; a file that cannot be read is refused with its path in the message.
ArmyFileRead loadArmyFile(const std::filesystem::path& path);

// Writes the file through a temporary file, so a failure leaves any old file intact. Empty on
// success, else a Russian message for the player naming the file.
std::string saveArmyFile(const std::filesystem::path& path, const ArmyInput& army);

// Loading a magic list file replaces the side's list and siege inputs whole. The values are
// taken as written: a defender's weapon 0 stays the catapult.
void applyMagicListFile(ArmyInput& army, const MagicListFileContents& contents);

} // namespace torvik
