#pragma once
// The JSON layer under battle files: reading a text into a document that keeps its keys in
// file order, and writing a document in the layout battle files use. Private to battle_file.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace torvik::battle_file {

using Json = nlohmann::ordered_json;

struct JsonProblem {
    std::string path; // key path, empty for a syntax error
    std::string message;
};

// False on a syntax error (message with line and column) or a key given twice in one object
// (path of the second one); `document` is then unspecified. Never throws on bad input.
bool parseJsonDocument(std::string_view text, Json& document, JsonProblem& problem);

// Two-space indentation; arrays of plain values, and objects of plain values inside arrays,
// stay on one line. Ends with a line feed.
std::string formatJsonDocument(const Json& document);

// "attacker" + "counts" -> "attacker.counts"; an empty parent gives the key alone.
std::string keyPath(const std::string& parent, std::string_view key);
// "attacker.counts" + 3 -> "attacker.counts[3]".
std::string indexPath(const std::string& parent, std::size_t index);

} // namespace torvik::battle_file
