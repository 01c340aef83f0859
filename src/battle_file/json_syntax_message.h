#pragma once
// The JSON parser explains a syntax error in English; the player reads Russian. Private to
// battle_file.

#include <string>
#include <string_view>

namespace torvik::battle_file {

// The parser's exception text ("[json.exception.parse_error.101] parse error at line 1, column
// 2: syntax error while parsing value - invalid literal; last read: 'tru'") said in Russian,
// without the tag and the parser's own, less exact position: "неизвестное слово (допустимы
// true, false и null); прочитано: 'tru'".
std::string syntaxMessage(std::string_view parserText);

} // namespace torvik::battle_file
