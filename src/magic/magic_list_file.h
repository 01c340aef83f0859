#pragma once
// Magic list files: one side's skills and spells with its siege inputs, saved from the magic
// dialog and loaded back into either side. Windows-1251 text, CR LF line ends, read strictly by
// line position (format in docs/file-formats.md):
//   line 1       number of entries n, 0..100
//   lines 2..8   weapon, weaponLevel, trojanHorse, fortificationLoss, magicTowerChange,
//                towerChange, perRound
//   lines 9..8+n one entry each: terrain, target, unitClass, stat, negative and absolute as one
//                digit each, then the amount in decimal ("53221110").
// The stat "макс.защита" has the code 10, which does not fit its one character: it is stored
// as '0'. No stat has the code 0, so the line stays one digit per field and files whose stats
// are 1..9 read exactly as written.

#include "magic/magic_list.h"
#include "text/file_io.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace torvik {

inline constexpr int kMagicListFileHeaderLines = 8;

struct MagicListFileContents {
    MagicList list;
    SiegeInput siege;

    friend bool operator==(const MagicListFileContents&, const MagicListFileContents&) = default;
};

using MagicListFileRead = FileReadResult<MagicListFileContents>;

// The file's bytes. The caller keeps codes, amounts and siege values within the dialog's lists
// and fields (as the dialog and battle files do); anything else is written as it is and refused
// when read back.
std::string formatMagicListFile(const MagicList& list, const SiegeInput& siege);

// Reads bytes as written by formatMagicListFile (CR LF or LF). Refuses the whole file at the
// first line that is missing or holds anything but what the dialog could have saved, naming
// `fileName`, the line and what was expected. Lines after the announced entries are ignored.
MagicListFileRead parseMagicListFile(std::string_view bytes, std::string_view fileName);

// Reads and parses `path`; a file that cannot be read is refused with its path in the message.
MagicListFileRead loadMagicListFile(const std::filesystem::path& path);

// Writes the file through a temporary file, so a failure leaves any old file intact. Empty on
// success, else a Russian message for the player naming the file.
std::string saveMagicListFile(const std::filesystem::path& path, const MagicList& list,
                              const SiegeInput& siege);

} // namespace torvik
