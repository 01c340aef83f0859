#pragma once
// Builds a document from the JSON parser's events in time proportional to the text, and names
// the first key given twice in one object. Elements of an array past kMostArrayElementsRead are
// only counted. The parser's own document builders are slower than
// that on hostile texts: the ordered map looks for every new key among the keys before it, and
// the builder that takes a callback searches the parent container after every value. Private to
// battle_file.

#include "battle_file/json_document.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace torvik::battle_file {

// The event handler for Json::sax_parse. A syntax error stops the parse; a repeated key does
// not, so that a syntax error anywhere is still the one reported.
class JsonTreeBuilder {
  public:
    explicit JsonTreeBuilder(Json& root) : root_(root) {}

    bool null() { return place(Json(nullptr)); }
    bool boolean(bool value) { return place(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return place(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return place(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return place(Json(value)); }
    bool string(Json::string_t& value) { return kept() ? place(Json(std::move(value))) : place(counted()); }
    bool binary(Json::binary_t& value) { return kept() ? place(Json::binary(std::move(value))) : place(counted()); }
    bool start_object(std::size_t);
    bool key(Json::string_t& key);
    bool end_object();
    bool start_array(std::size_t);
    bool end_array();
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error);

    // The key path of the first key given twice; empty when there was none.
    const std::string& duplicatePath() const { return duplicatePath_; }

    struct SyntaxError {
        std::string what;                // the parser's explanation
        std::optional<std::size_t> byte; // where the parser stopped (from 1), if it says
    };
    const std::optional<SyntaxError>& syntaxError() const { return syntaxError_; }

  private:
    struct Frame {
        Json* container;
        std::string key; // objects: the key whose value is being read
        // Objects: where each member's key stands among all the keys of the text, so that the
        // repeated key met first in the text is the one named.
        std::vector<std::uint64_t> keyOrder;
    };

    // False inside, or for, an element past kMostArrayElementsRead, which is only counted.
    bool kept() const;
    // What stands for such an element: 0, the shortest value, so that the document written
    // out again is never longer than the text.
    static Json counted() { return Json(0); }
    bool openUncounted();
    bool place(Json value);
    Json* placed(Json value);
    // Looks for a repeated key once the object is complete: a sort, so that no choice of keys
    // makes it slower than that.
    void checkRepeatedKeys(const Frame& frame);
    // The path of the value being read in each open container but the last one.
    std::string parentPath() const;

    Json& root_;
    std::vector<Frame> frames_;
    std::size_t uncountedDepth_ = 0; // containers open inside an element that is only counted
    std::uint64_t keysRead_ = 0;
    std::uint64_t duplicateOrder_ = UINT64_MAX;
    std::string duplicatePath_;
    std::optional<SyntaxError> syntaxError_;
};

} // namespace torvik::battle_file
