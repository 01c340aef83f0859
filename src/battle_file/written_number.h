#pragma once
// The text a number has in the file. The parser keeps only the double of a number with a
// fraction, an exponent or more digits than 64 bits hold, so a message quoting it would show
// "1.8446744073709552e+19" where the file says 18446744073709551616. Private to battle_file.

#include <optional>
#include <string>
#include <string_view>

namespace torvik::battle_file {

// The number at the key path `path` (as keyPath and indexPath write it) exactly as `json` writes
// it, when that number is one the parser keeps as a double; nullopt otherwise. Reads the text
// once more, so it is meant for the one value a refusal quotes.
std::optional<std::string> writtenNumber(std::string_view json, const std::string& path);

} // namespace torvik::battle_file
