#pragma once
// The JSON layer under battle files: reading a text into a document that keeps its keys in
// file order, and writing a document in the layout battle files use. Private to battle_file.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace torvik::battle_file {

using Json = nlohmann::ordered_json;

struct JsonProblem {
    std::string path; // key path, empty for a syntax error
    std::string message;
};

// A battle file nests four deep (side, magic list, entry); deeper texts are refused before
// parsing, so that no text can make the parser exhaust the memory.
inline constexpr std::size_t kMaxJsonDepth = 32;

// No array of a battle file may hold more elements than this (history and magic lists hold at
// most 100): the elements after it are only counted, each kept as 0, so that a long array costs
// no more than its text. A key given twice inside them is not looked for.
inline constexpr std::size_t kMostArrayElementsRead = 128;

// False on a syntax error (message with line and column), a key given twice in one object
// (path of the one met first in the text), a text larger than kMaxInputFileBytes, a NUL byte or nesting
// deeper than kMaxJsonDepth; `document` is then unspecified. Never throws on bad input.
bool parseJsonDocument(std::string_view text, Json& document, JsonProblem& problem);

// Two-space indentation; arrays of plain values, and objects of plain values inside arrays,
// stay on one line. Ends with a line feed.
std::string formatJsonDocument(const Json& document);

// "attacker" + "counts" -> "attacker.counts"; an empty parent gives the key alone.
std::string keyPath(const std::string& parent, std::string_view key);
// "attacker.counts" + 3 -> "attacker.counts[3]".
std::string indexPath(const std::string& parent, std::size_t index);

// The key path of the value a reader of the parser's events stands at.
class KeyPathTrail {
  public:
    // An array or object opens, or a plain value comes.
    void open(bool array);
    void value() { enterElement(); }
    void close() { frames_.pop_back(); }
    void key(std::string key) { frames_.back().key = std::move(key); }

    std::size_t depth() const { return frames_.size(); }
    std::string path() const;

  private:
    struct Frame {
        bool array;
        std::string key;      // objects: the key being read
        std::size_t elements; // arrays: elements begun so far
    };

    void enterElement();

    std::vector<Frame> frames_;
};

} // namespace torvik::battle_file
