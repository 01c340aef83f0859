/*
 * Walks the page once from front to back, taking at each step an entity, a single text character
 * or a whole tag. The names of elements still open lie on a stack: an opening tag pushes its name
 * and a closing tag must match the top. The first problem ends the walk with a message, so later
 * ones go unreported. Comments, CDATA sections and processing instructions are refused, since a
 * name must follow the `<`.
 */
#pragma once
// A small strict check that a page is well-formed XML (an HTML page written as XHTML): one
// root element, every element closed in order, attribute values quoted, no bare "<" or "&" in
// text, and only the entities &amp; &lt; &gt; &quot; &apos; or numeric ones. A document type
// declaration may come first.

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace torvik::test {

// Empty when `page` is well-formed, else what is wrong and at which byte.
inline std::string wellFormedProblem(std::string_view page) {
    std::vector<std::string> open;
    std::size_t i = 0;
    int roots = 0;
    // Holds `i` by reference, so a message gives the position at the time of the call. Inside a
    // tag `i` stays on the `<` while `j` runs ahead, so tag problems are reported at the tag's
    // start.
    const auto at = [&i](const std::string& what) {
        return what + " at byte " + std::to_string(i);
    };
    // The cast is needed because `std::isalnum` is undefined for negative values, which bytes of
    // UTF-8 text can be where `char` is signed.
    const auto isNameChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' ||
               c == ':' || c == '.';
    };
    if (page.starts_with("<!DOCTYPE")) {
        i = page.find('>');
        if (i == std::string_view::npos) {
            return "unclosed document type";
        }
        ++i;
    }
    while (i < page.size()) {
        const char c = page[i];
        if (c == '&') {
            // The search runs to the next semicolon wherever it is, so the bare ampersand in `a &
            // b;` yields the entity " b" and is refused as unknown.
            const std::size_t end = page.find(';', i);
            if (end == std::string_view::npos) {
                return at("unterminated entity");
            }
            const std::string_view entity = page.substr(i + 1, end - i - 1);
            // Decimal digits alone count: `#160` passes, while a lone `#` fails the size test.
            const bool numeric =
                entity.size() > 1 && entity[0] == '#' &&
                entity.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
            if (!numeric && entity != "amp" && entity != "lt" && entity != "gt" &&
                entity != "quot" && entity != "apos") {
                return at("unknown entity &" + std::string(entity) + ";");
            }
            i = end + 1;
            continue;
        }
        if (c != '<') {
            if (open.empty() && std::isspace(static_cast<unsigned char>(c)) == 0) {
                return at("text outside the root element");
            }
            ++i;
            continue;
        }
        const bool closing = i + 1 < page.size() && page[i + 1] == '/';
        std::size_t j = i + (closing ? 2 : 1);
        const std::size_t nameStart = j;
        while (j < page.size() && isNameChar(page[j])) {
            ++j;
        }
        const std::string name(page.substr(nameStart, j - nameStart));
        if (name.empty()) {
            return at("a bare <");
        }
        if (closing) {
            // The `>` must follow the name at once, so `</p >` is refused.
            if (j >= page.size() || page[j] != '>') {
                return at("malformed closing tag");
            }
            if (open.empty() || open.back() != name) {
                return at("</" + name + "> closes " +
                          (open.empty() ? std::string("nothing") : "<" + open.back() + ">"));
            }
            open.pop_back();
            i = j + 1;
            continue;
        }
        bool selfClosing = false;
        for (;;) {
            while (j < page.size() && page[j] == ' ') {
                ++j;
            }
            if (j >= page.size()) {
                return at("unclosed tag <" + name);
            }
            if (page[j] == '>') {
                break;
            }
            // Steps onto the `>`, so both ways out of the loop leave `j` on the tag's last
            // character and `i = j + 1` fits both.
            if (page.substr(j, 2) == "/>") {
                selfClosing = true;
                ++j;
                break;
            }
            const std::size_t attributeStart = j;
            while (j < page.size() && isNameChar(page[j])) {
                ++j;
            }
            // At the end of the page `substr` gives an empty view and does not throw, since `j` is
            // at most the page size. For `href="x"`, `j` is now on the `=` and the value starts at
            // `j + 2`.
            if (j == attributeStart || page.substr(j, 2) != "=\"") {
                return at("attribute without a quoted value in <" + name);
            }
            const std::size_t valueEnd = page.find('"', j + 2);
            if (valueEnd == std::string_view::npos ||
                page.substr(j + 2, valueEnd - j - 2).find_first_of("<&") !=
                    std::string_view::npos) {
                return at("bad attribute value in <" + name);
            }
            j = valueEnd + 1;
        }
        // Counted before the push, while the stack still shows whether this element is outermost.
        // A self-closing root counts too, so `<a/><b/>` is refused.
        if (open.empty()) {
            ++roots;
            if (roots > 1) {
                return at("a second root element");
            }
        }
        if (!selfClosing) {
            open.push_back(name);
        }
        i = j + 1;
    }
    if (!open.empty()) {
        return "<" + open.back() + "> is never closed";
    }
    // An empty page, or one of white space alone, gets here with no root counted.
    return roots == 1 ? std::string() : std::string("no root element");
}

} // namespace torvik::test
