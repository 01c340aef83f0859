#include "army/exact_value_text.h"

#include "text/number_format.h"


namespace torvik {
namespace {

bool isSeparator(char c) { return c == ',' || c == '.'; }

// Why `text` is no exact value, or empty when it is one.
std::string problemOf(std::string_view text) {
    int digits = 0;
    int separators = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (isSeparator(c)) {
            ++separators;
        } else {
            return "можно только цифры и один знак «,» или «.»";
        }
    }
    if (separators > 1) {
        return "знак «,» или «.» может быть только один";
    }
    if (text.size() > kExactValueCharacters) {
        return "не больше " + std::to_string(kExactValueCharacters) + " знаков";
    }
    if (digits == 0) {
        return "нужна хотя бы одна цифра";
    }
    return {};
}

// "1.5e-05" as "0.000015": the digits of a general form moved past its negative exponent.
std::string withoutExponent(const std::string& general) {
    const std::size_t e = general.find('e');
    if (e == std::string::npos) {
        return general;
    }
    std::string digits = general.substr(0, e);
    if (const std::size_t point = digits.find('.'); point != std::string::npos) {
        digits.erase(point, 1);
    }
    const int exponent = std::stoi(general.substr(e + 1));
    if (exponent >= 0) {
        return digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    }
    return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
}

} // namespace

ExactValueReading readExactValueText(std::string_view text, double inForce) {
    if (text.empty()) {
        return {0, {}};
    }
    const std::string problem = problemOf(text);
    if (!problem.empty()) {
        // The player's text is quoted as typed, at most a field's worth and a little more.
        std::string quoted(text.substr(0, kExactValueCharacters + 5));
        if (quoted.size() < text.size()) {
            quoted += "…";
        }
        return {inForce, "«" + quoted + "» не принято: " + problem + "; действует " +
                             exactValueText(inForce) + "."};
    }
    // Seven characters hold at most seven digits: the digits as a whole number and the power of
    // ten under them are both exact doubles, so one division gives the nearest double to the
    // decimal typed.
    double digits = 0;
    double scale = 1;
    bool fraction = false;
    for (char c : text) {
        if (isSeparator(c)) {
            fraction = true;
            continue;
        }
        digits = digits * 10 + (c - '0');
        if (fraction) {
            scale *= 10;
        }
    }
    const double value = digits / scale;
    return {value, {}};
}

std::string exactValueText(double value, char separator) {
    std::string text = withoutExponent(formatGeneral(value));
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text[point] = separator;
    }
    return text;
}

} // namespace torvik
