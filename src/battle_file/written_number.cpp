#include "battle_file/written_number.h"

#include "battle_file/json_document.h"


namespace torvik::battle_file {
namespace {

// Follows the parser's events to the value at one key path and keeps its text when it is a
// number the parser reads as a double.
class NumberFinder : public nlohmann::json_sax<Json> {
  public:
    explicit NumberFinder(const std::string& path) : path_(path) {}

    const std::optional<std::string>& found() const { return found_; }

    bool null() override { return plain(); }
    bool boolean(bool) override { return plain(); }
    bool number_integer(number_integer_t) override { return plain(); }
    bool number_unsigned(number_unsigned_t) override { return plain(); }
    bool number_float(number_float_t, const string_t& text) override {
        trail_.value();
        if (trail_.path() == path_) {
            found_ = text;
            return false;
        }
        return true;
    }
    bool string(string_t&) override { return plain(); }
    bool binary(binary_t&) override { return plain(); }
    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t& key) override {
        trail_.key(key);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    bool plain() {
        trail_.value();
        return true;
    }
    bool open(bool array) {
        trail_.open(array);
        return true;
    }
    bool close() {
        trail_.close();
        return true;
    }

    const std::string& path_;
    KeyPathTrail trail_;
    std::optional<std::string> found_;
};

} // namespace

std::optional<std::string> writtenNumber(std::string_view json, const std::string& path) {
    NumberFinder finder(path);
    try {
        Json::sax_parse(json, &finder);
    } catch (const Json::exception&) {
        return std::nullopt; // a text that parsed once parses again; nothing to quote otherwise
    }
    return finder.found();
}

} // namespace torvik::battle_file
