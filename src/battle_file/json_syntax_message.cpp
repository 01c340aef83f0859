/*
 * Rewords the parser's exception text by cutting off its leading parts one after another and then
 * matching what remains against two tables. The remainder has one of three shapes: an unexpected
 * token, a reason with the text last read, or a bare reason. `kReasons` is matched by prefix and
 * `kTokens` by the whole text, both against the exact English wording of the nlohmann library, so
 * a change of wording there falls through to the general fallbacks.
 */
#include "battle_file/json_syntax_message.h"

#include <array>
#include <utility>

namespace torvik::battle_file {
namespace {

using Wording = std::pair<std::string_view, std::string_view>;

// The lexer's reasons; a reason starting with the left text is said as the right one.
constexpr std::array<Wording, 16> kReasons{{
    {"invalid literal", "неизвестное слово (допустимы true, false и null)"},
    {"invalid string: ill-formed UTF-8 byte", "в тексте байт не в кодировке UTF-8"},
    {"invalid string: missing closing quote", "текст не закрыт кавычкой"},
    {"invalid string: '\\u' must be followed by 4 hex digits", "после \\u нужны 4 шестнадцатеричные цифры"},
    {"invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF",
     "за \\uD800..\\uDBFF должно идти \\uDC00..\\uDFFF"},
    {"invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF",
     "\\uDC00..\\uDFFF может стоять только после \\uD800..\\uDBFF"},
    {"invalid string: forbidden character after backslash", "недопустимый символ после \\"},
    {"invalid string: control character", "управляющий символ в тексте нужно записывать как \\u00XX"},
    {"invalid number; expected digit after '-'", "после \"-\" нужна цифра"},
    {"invalid number; expected digit after '.'", "после \".\" нужна цифра"},
    {"invalid number; expected '+', '-', or digit after exponent", "после \"e\" нужны \"+\", \"-\" или цифра"},
    {"invalid number; expected digit after exponent sign", "после знака порядка нужна цифра"},
    {"invalid comment", "комментарии в JSON не допускаются"},
    {"invalid BOM", "неверная метка порядка байтов в начале текста"},
    {"number overflow parsing", "число слишком велико"},
    {"number too large", "число слишком велико"},
}};

// The parser's names of what it met or expected.
constexpr std::array<Wording, 15> kTokens{{
    {"end of input", "конец текста"},
    {"'[', '{', or a literal", "значение"},
    {"string literal", "текст в кавычках"},
    {"number literal", "число"},
    {"true literal", "true"},
    {"false literal", "false"},
    {"null literal", "null"},
    {"'['", "\"[\""},
    {"'{'", "\"{\""},
    {"']'", "\"]\""},
    {"'}'", "\"}\""},
    {"':'", "\":\""},
    {"','", "\",\""},
    {"<parse error>", "непонятный текст"},
    {"unknown token", "непонятный текст"},
}};

// Cuts after the first occurrence of `prefixEnd`, so the same characters later on, for instance
// inside quoted input, are left alone. Without an occurrence the text comes back whole. The result
// is a view into `text`, not a copy.
std::string_view afterPrefix(std::string_view text, std::string_view prefixEnd) {
    const std::size_t at = text.find(prefixEnd);
    return at == std::string_view::npos ? text : text.substr(at + prefixEnd.size());
}

std::string tokenName(std::string_view token) {
    for (const auto& [english, russian] : kTokens) {
        if (token == english) {
            return std::string(russian);
        }
    }
    // A name the table lacks is passed on in English, so the message still says which token it
    // was.
    return std::string(token);
}

std::string reasonText(std::string_view reason) {
    for (const auto& [english, russian] : kReasons) {
        // A prefix is enough because some reasons go on with details: "number overflow parsing
        // '1e999'" matches "number overflow parsing".
        if (reason.starts_with(english)) {
            return std::string(russian);
        }
    }
    return "непонятный текст";
}

} // namespace

std::string syntaxMessage(std::string_view parserText) {
    std::string_view what = parserText;
    // Each of the three cuts tests for its own beginning, since not every text has all of them: a
    // number overflow has the tag in brackets but no "parse error" part with a position.
    if (what.starts_with('[')) {
        what = afterPrefix(what, "] ");
    }
    if (what.starts_with("parse error")) {
        what = afterPrefix(what, ": ");
    }
    if (what.starts_with("syntax error while parsing ")) {
        what = afterPrefix(what, " - ");
    }
    // "unexpected T; expected E": what the parser met and what it wanted there.
    if (what.starts_with("unexpected ")) {
        what.remove_prefix(std::string_view("unexpected ").size());
        const std::size_t expected = what.find("; expected ");
        if (expected == std::string_view::npos) {
            return "найдено: " + tokenName(what);
        }
        // "unexpected ']'; expected end of input" splits at "; expected " into "']'" and "end of
        // input", and becomes "ожидалось: конец текста, найдено: "]"".
        return "ожидалось: " + tokenName(what.substr(expected + std::string_view("; expected ").size())) +
               ", найдено: " + tokenName(what.substr(0, expected));
    }
    // "REASON; last read: 'TOKEN'", perhaps with "; expected E": the reason, the text it was
    // read in and what was wanted there.
    constexpr std::string_view kLastRead = "; last read: ";
    constexpr std::string_view kExpected = "; expected ";
    const std::size_t lastRead = what.find(kLastRead);
    if (lastRead != std::string_view::npos) {
        // The wanted token is looked for only after "; last read: ", because a reason may itself
        // hold "; expected ", as "invalid number; expected digit after '-'" does.
        std::string_view token = what.substr(lastRead + kLastRead.size());
        std::string wanted;
        // The last occurrence is the one to take: the parser adds its own "; expected " behind the
        // quoted input, which may contain the same words. With "'tru'; expected ']'" the token
        // becomes "'tru'" and `wanted` names the bracket.
        if (const std::size_t expected = token.rfind(kExpected); expected != std::string_view::npos) {
            wanted = "; ожидалось: " + tokenName(token.substr(expected + kExpected.size()));
            token = token.substr(0, expected);
        }
        return reasonText(what.substr(0, lastRead)) + "; прочитано: " + std::string(token) + wanted;
    }
    std::string text = reasonText(what);
    // "number overflow parsing '1e999'" names the number.
    if (const std::size_t quote = what.find('\''); quote != std::string_view::npos) {
        // Takes everything from the first apostrophe on, quotes included, giving "число слишком
        // велико: '1e999'".
        text += ": " + std::string(what.substr(quote));
    }
    return text;
}

} // namespace torvik::battle_file
