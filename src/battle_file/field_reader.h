#pragma once
// Checked reading of JSON values into plain fields. The first problem sticks: once a read has
// failed, later reads leave their targets alone, so a caller reads a whole document in one
// pass and asks `failed()` at the end. Private to battle_file.

#include "battle_file/json_document.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace torvik::battle_file {

class FieldReader {
  public:
    // `source` is the text the document was parsed from, for quoting numbers as it writes them.
    explicit FieldReader(std::string_view source = {}) : source_(source) {}

    bool failed() const { return failed_; }
    const JsonProblem& problem() const { return problem_; }

    // Records a problem unless one is already recorded.
    void fail(std::string path, std::string message);

    // True when `value` is an object whose keys are all among `known`; otherwise fails,
    // naming the first unknown key.
    bool checkObject(const Json& value, const std::string& path,
                     std::initializer_list<std::string_view> known);

    // The member `key` of an object, or nullptr when it is absent.
    static const Json* member(const Json& object, std::string_view key);

    // A whole number from `lo` to `hi`; 3.0 is not a whole number here.
    template <typename T>
    void readWhole(const Json& value, const std::string& path, std::int64_t lo, std::int64_t hi,
                   T& out) {
        std::int64_t whole = 0;
        if (wholeInRange(value, path, lo, hi, whole)) {
            out = static_cast<T>(whole);
        }
    }

    // Any JSON number from `lo` to `hi`, decimals allowed.
    void readNumber(const Json& value, const std::string& path, double lo, double hi, double& out);

    void readBool(const Json& value, const std::string& path, bool& out);

    // A non-empty JSON string.
    void readText(const Json& value, const std::string& path, std::string& out);

    // An array of exactly N whole numbers from `lo` to `hi`.
    template <typename T, std::size_t N>
    void readWholeArray(const Json& value, const std::string& path, std::int64_t lo,
                        std::int64_t hi, std::array<T, N>& out) {
        if (!checkArray(value, path, N, "целых чисел")) {
            return;
        }
        for (std::size_t i = 0; i < N; ++i) {
            readWhole(value[i], indexPath(path, i), lo, hi, out[i]);
        }
    }

    // An array of exactly N numbers from `lo` to `hi`, decimals allowed.
    template <std::size_t N>
    void readNumberArray(const Json& value, const std::string& path, double lo, double hi,
                         std::array<double, N>& out) {
        if (!checkArray(value, path, N, "чисел")) {
            return;
        }
        for (std::size_t i = 0; i < N; ++i) {
            readNumber(value[i], indexPath(path, i), lo, hi, out[i]);
        }
    }

    // Wording for what was found instead at `path`: the value as the text writes it for plain
    // values, else its kind.
    std::string describe(const Json& value, const std::string& path) const;

  private:
    bool wholeInRange(const Json& value, const std::string& path, std::int64_t lo, std::int64_t hi,
                      std::int64_t& out);
    bool checkArray(const Json& value, const std::string& path, std::size_t length,
                    std::string_view elements);

    std::string_view source_;
    bool failed_ = false;
    JsonProblem problem_;
};

} // namespace torvik::battle_file
