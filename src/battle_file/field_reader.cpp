/*
 * Turns parsed JSON values into checked plain fields and words each refusal in Russian, with the
 * key path and what was found there. A reader writes the caller's target only after the value has
 * passed its tests, so a refused field keeps what it held. Refusals are recorded through `fail`,
 * which sets `failed_`, and the checks and readers look at that flag before they look at the
 * value. `describe` supplies the closing part of the messages about a wrong kind or range.
 */
#include "battle_file/field_reader.h"

#include "battle_file/written_number.h"
#include "text/number_format.h"

namespace torvik::battle_file {

namespace {

// Counted in UTF-8 bytes: a Cyrillic text, at two bytes a letter, counts as long from 21 letters
// on.
constexpr std::size_t kLongestQuotedText = 40;

std::string allowedWholeNumbers(std::int64_t lo, std::int64_t hi) {
    // Bounds 0 and 1 give "ожидалось 0 или 1"; bounds 0 and 2 give "ожидалось целое число от 0 до
    // 2".
    if (hi == lo + 1) {
        return "ожидалось " + formatInteger(lo) + " или " + formatInteger(hi);
    }
    return "ожидалось целое число от " + formatInteger(lo) + " до " + formatInteger(hi);
}

} // namespace

void FieldReader::fail(std::string path, std::string message) {
    if (failed_) {
        return;
    }
    failed_ = true;
    problem_ = {std::move(path), std::move(message)};
}

bool FieldReader::checkObject(const Json& value, const std::string& path,
                              std::initializer_list<std::string_view> known) {
    if (failed_) {
        return false;
    }
    if (!value.is_object()) {
        fail(path, "ожидался объект, найдено: " + describe(value, path));
        return false;
    }
    // A key of `known` that the object lacks goes unnoticed here; the caller learns of it when
    // `member` returns nullptr.
    for (auto it = value.begin(); it != value.end(); ++it) {
        bool isKnown = false;
        for (std::string_view key : known) {
            isKnown = isKnown || key == it.key();
        }
        if (!isKnown) {
            std::string keys;
            for (std::string_view key : known) {
                keys += keys.empty() ? "" : ", ";
                keys += key;
            }
            fail(keyPath(path, it.key()), "неизвестный ключ; здесь допустимы: " + keys);
            return false;
        }
    }
    return true;
}

// The pointer leads into `object` itself, so it must not be used after that object changes. A key
// present with the value null gives a pointer, not nullptr.
const Json* FieldReader::member(const Json& object, std::string_view key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool FieldReader::wholeInRange(const Json& value, const std::string& path, std::int64_t lo,
                               std::int64_t hi, std::int64_t& out) {
    if (failed_) {
        return false;
    }
    bool inRange = false;
    // This test must come first, because `is_number_integer` is true for unsigned values too. A
    // value such as 3.0 is stored as a float, passes neither test and leaves `inRange` false.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // Compared as unsigned, before the cast: 18446744073709551615 would turn into -1 and then
        // fit a range from -5 to 5. The tests on the signs of `hi` and `lo` keep a negative bound
        // from being cast to a huge unsigned one.
        inRange = hi >= 0 && number <= static_cast<std::uint64_t>(hi) &&
                  (lo <= 0 || number >= static_cast<std::uint64_t>(lo));
        // May be out of range at this point; `readWhole` passes a local here and copies it on only
        // when the result is true.
        out = static_cast<std::int64_t>(number);
    } else if (value.is_number_integer()) {
        out = value.get<std::int64_t>();
        inRange = out >= lo && out <= hi;
    }
    if (!inRange) {
        fail(path, allowedWholeNumbers(lo, hi) + ", найдено: " + describe(value, path));
    }
    return inRange;
}

void FieldReader::readNumber(const Json& value, const std::string& path, double lo, double hi,
                             double& out) {
    if (failed_) {
        return;
    }
    const double number = value.is_number() ? value.get<double>() : 0.0;
    // Written as a negated "inside" test so that a NaN, for which both comparisons are false, is
    // refused as well.
    if (!value.is_number() || !(number >= lo && number <= hi)) {
        fail(path, "ожидалось число от " + formatGeneral(lo) + " до " + formatGeneral(hi) +
                       ", можно с дробной частью, найдено: " + describe(value, path));
        return;
    }
    out = number + 0.0; // -0 is 0
}

void FieldReader::readText(const Json& value, const std::string& path, std::string& out) {
    if (failed_) {
        return;
    }
    if (!value.is_string() || value.get<std::string>().empty()) {
        fail(path, "ожидалось имя файла в кавычках, найдено: " + describe(value, path));
        return;
    }
    out = value.get<std::string>();
}

void FieldReader::readBool(const Json& value, const std::string& path, bool& out) {
    if (failed_) {
        return;
    }
    if (!value.is_boolean()) {
        fail(path, "ожидалось true или false, найдено: " + describe(value, path));
        return;
    }
    out = value.get<bool>();
}

bool FieldReader::checkArray(const Json& value, const std::string& path, std::size_t length,
                             std::string_view elements) {
    if (failed_) {
        return false;
    }
    const std::string wanted = "массив ровно из " + std::to_string(length) + " " + std::string(elements);
    if (!value.is_array()) {
        fail(path, "ожидался " + wanted + ", найдено: " + describe(value, path));
        return false;
    }
    // The array readers index `value[i]` for every i below N with no test of their own, so a
    // shorter array must stop here.
    if (value.size() != length) {
        fail(path, "ожидался " + wanted + ", найдено элементов: " + std::to_string(value.size()));
        return false;
    }
    return true;
}

std::string FieldReader::describe(const Json& value, const std::string& path) const {
    switch (value.type()) {
    case Json::value_t::object:
        return "объект";
    case Json::value_t::array:
        return "массив";
    case Json::value_t::string: {
        const auto& text = value.get_ref<const std::string&>();
        if (text.size() > kLongestQuotedText) {
            return "длинный текст";
        }
        // Dumping quotes and escapes the text, so a line feed shows as \n and the message stays on
        // one line. The replace handler substitutes ill-formed UTF-8, where the default one
        // throws.
        return "текст " + value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    case Json::value_t::number_float:
        // The parser keeps only the double; the file's own digits are what the player wrote.
        return writtenNumber(source_, path).value_or(value.dump());
    default:
        return value.dump();
    }
}

} // namespace torvik::battle_file
