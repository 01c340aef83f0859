#include "optimiser/deep_starts_text.h"

#include "optimiser/deep_search.h"

#include <algorithm>

namespace torvik {

DeepStartsReading readDeepStartsText(std::string_view text, int inForce) {
    const bool digitsOnly =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Leading zeros aside, more than four digits are past the most already.
    const std::string_view significant = text.substr(std::min(text.find_first_not_of('0'), text.size()));
    int starts = 0;
    if (digitsOnly && significant.size() <= 4) {
        for (char c : significant) {
            starts = starts * 10 + (c - '0');
        }
    }
    if (digitsOnly && starts >= 1 && starts <= kMostDeepStarts) {
        return {starts, {}};
    }
    // The player's text is quoted as typed, at most a field's worth and a little more.
    std::size_t cut = std::min<std::size_t>(text.size(), 8);
    while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut; // not inside a letter's bytes
    }
    std::string quoted(text.substr(0, cut));
    if (quoted.size() < text.size()) {
        quoted += "…";
    }
    const std::string why = text.empty() ? "нужно число стартов"
                            : digitsOnly ? "стартов может быть от 1 до " + std::to_string(kMostDeepStarts)
                                         : "можно только цифры";
    return {inForce, (text.empty() ? std::string() : "«" + quoted + "» не принято: ") + why + "; действует " +
                         std::to_string(inForce) + "."};
}

} // namespace torvik
