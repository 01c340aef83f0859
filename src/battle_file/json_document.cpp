#include "battle_file/json_document.h"

#include "battle_file/json_syntax_message.h"
#include "battle_file/json_tree_builder.h"
#include "text/file_access.h"

#include <optional>

namespace torvik::battle_file {

std::string keyPath(const std::string& parent, std::string_view key) {
    std::string path = parent;
    if (!path.empty()) {
        path += '.';
    }
    // A key with blanks, quotes or control characters is shown quoted, so that the one-line
    // message stays one line and the key stays recognisable.
    bool plain = !key.empty();
    for (char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        plain =
            plain && byte > ' ' && c != '"' && c != '\\' && c != '.' && c != '[' && byte != 0x7f;
    }
    path += plain ? std::string(key)
                  : Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace);
    return path;
}

std::string indexPath(const std::string& parent, std::size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

void KeyPathTrail::open(bool array) {
    enterElement();
    frames_.push_back(Frame{array, {}, 0});
}

void KeyPathTrail::enterElement() {
    if (!frames_.empty() && frames_.back().array) {
        ++frames_.back().elements;
    }
}

std::string KeyPathTrail::path() const {
    std::string path;
    for (const Frame& frame : frames_) {
        path = frame.array ? indexPath(path, frame.elements - 1) : keyPath(path, frame.key);
    }
    return path;
}

namespace {

// "в строке L, столбце C" of the byte the parser stopped at (`byte` counts from 1).
std::string positionText(std::string_view text, std::size_t byte) {
    const std::size_t index = byte > 0 ? std::min(byte - 1, text.size()) : 0;
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < index; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "в строке " + std::to_string(line) + ", столбце " + std::to_string(index - lineStart + 1);
}

// The offset of the bracket that first opens more than kMaxJsonDepth arrays and objects at
// once, if one does. Brackets inside strings do not count.
std::optional<std::size_t> tooDeepAt(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                return i;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

// What keeps the parser from being handed `text` at all: its size, a NUL byte (where the
// parser would silently stop reading) or nesting that could exhaust the memory.
std::optional<std::string> unparsableText(std::string_view text) {
    if (text.size() > kMaxInputFileBytes) {
        return "больше " + std::to_string(kMaxInputFileBytes) + " байт; файл боя гораздо меньше";
    }
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        return "ошибка JSON " + positionText(text, nul + 1) + ": нулевой байт; файл боя — это текст";
    }
    if (const auto deep = tooDeepAt(text)) {
        return "ошибка JSON " + positionText(text, *deep + 1) + ": массивы и объекты вложены глубже " +
               std::to_string(kMaxJsonDepth) + " уровней";
    }
    return std::nullopt;
}

bool isPlain(const Json& value) {
    return !value.is_structured();
}

bool holdsOnlyPlainValues(const Json& value) {
    for (const Json& element : value) {
        if (!isPlain(element)) {
            return false;
        }
    }
    return true;
}

void formatValue(const Json& value, std::size_t indent, bool insideArray, std::string& out) {
    if (isPlain(value)) {
        out += value.dump();
        return;
    }
    const char open = value.is_array() ? '[' : '{';
    const char close = value.is_array() ? ']' : '}';
    if (value.empty()) {
        out += open;
        out += close;
        return;
    }
    const bool oneLine = holdsOnlyPlainValues(value) && (value.is_array() || insideArray);
    const std::string innerIndent(indent + 2, ' ');
    out += open;
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        out += first ? "" : ",";
        out += oneLine ? (first ? "" : " ") : "\n" + innerIndent;
        first = false;
        if (value.is_object()) {
            out += Json(it.key()).dump() + ": ";
        }
        formatValue(*it, indent + 2, value.is_array(), out);
    }
    if (!oneLine) {
        out += "\n" + std::string(indent, ' ');
    }
    out += close;
}

} // namespace

bool parseJsonDocument(std::string_view text, Json& document, JsonProblem& problem) {
    if (auto refused = unparsableText(text)) {
        problem = {"", std::move(*refused)};
        return false;
    }
    JsonTreeBuilder builder(document);
    Json::sax_parse(text, &builder);
    if (const auto& syntax = builder.syntaxError()) {
        // A number too large for a double ("1e999") is reported without a position.
        problem = {"", syntax->byte ? "ошибка JSON " + positionText(text, *syntax->byte) + ": " + syntaxMessage(syntax->what)
                                    : "ошибка JSON: " + syntaxMessage(syntax->what)};
        return false;
    }
    if (!builder.duplicatePath().empty()) {
        problem = {builder.duplicatePath(), "ключ задан дважды"};
        return false;
    }
    return true;
}

std::string formatJsonDocument(const Json& document) {
    std::string out;
    formatValue(document, 0, false, out);
    out += '\n';
    return out;
}

} // namespace torvik::battle_file
