#pragma once
// The magic dialog's editing row and list as data: what choosing a stat, a class or a target
// forces, the sign shown, the text of a list line, and the numeric fields' tidying.

#include "data/game_types.h"
#include "magic/magic_list.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

// The texts of the magic dialog's choice lists, in item order. The terrain list starts with
// "Все террайны"; the main window's terrain list is the same without it.
const std::vector<std::string_view>& terrainItems();
const std::vector<std::string_view>& targetItems();
const std::vector<std::string_view>& classItems();
const std::vector<std::string_view>& statItems();
// The siege weapon list, in SiegeWeapon order: "катапульта", "баллиста".
const std::vector<std::string_view>& weaponItems();
// The weapon and Trojan horse levels the dialog offers: 0 (none) .. 5.
inline constexpr int kMaxSiegeLevel = 5;

// The weapon a side gets when it picks item `index` of the weapon list: the defender has no
// catapult, so its choice always ends on the ballista.
SiegeWeapon chooseWeapon(Side side, int index);

// The dialog's title for `side` and the signs beside its three siege percentages: the attacker
// lowers the losses and the towers' attack ("-"), the defender raises them ("+").
struct MagicDialogCaptions {
    std::string_view title;
    std::string_view fortificationSign;
    std::string_view magicTowerSign;
    std::string_view towerSign;
};
MagicDialogCaptions magicDialogCaptions(Side side);

struct MagicEditRow {
    int terrain = 0;   // 0 all terrains, 1..9
    int target = 1;    // 1 "на себя", 2 "на союзника", 3 "на противника"
    int unitClass = 0; // 0 all units, 1..8
    int stat = 1;      // 1..10
    bool negative = false;
    bool absolute = false; // the unit shown: "ед." rather than "%"
    std::string amount = "5";

    friend bool operator==(const MagicEditRow&, const MagicEditRow&) = default;
};

// "-" for effects on the enemy, "+" on one's own troops; terror reads the other way round.
void applySignRule(MagicEditRow& row);
// A stat chosen: its unit, the class it forces, for "добить ран." the enemy as target.
void chooseStat(MagicEditRow& row, int stat);
// A class chosen: a stat the class cannot take falls back to "атака" in "%".
void chooseClass(MagicEditRow& row, int unitClass);
// A target chosen: "добить ран." on one's own side becomes "здоровье".
void chooseTarget(MagicEditRow& row, int target);

// "Применить магию": the entry the row describes; nullopt when the amount is empty or no number.
std::optional<MagicEntry> entryFromRow(const MagicEditRow& row);
// "Применить магию" on `list`: appends the row's entry and returns an empty text, or leaves the
// list as it is and returns why (the list is full, the amount is no whole number in range).
std::string addEntryFromRow(MagicList& list, const MagicEditRow& row);
// A double click on a line: the row shows the entry again.
MagicEditRow rowFromEntry(const MagicEntry& entry);

// "< Все террайны >-< на себя >-< все юниты >-< атака >-< +5% >"
std::string magicLineText(const MagicEntry& entry);

// One step of tidying a number field: a longer text whose value is 0 becomes "0", and one
// leading zero is dropped ("007" -> "07" -> "7").
std::string tidyNumberText(std::string_view text);

} // namespace torvik
