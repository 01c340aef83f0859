/*
 * Builds the Russian one-line messages about files and gives strict readers a text's lines by
 * number. NumberedLines checks the size and NUL bytes once in its constructor; after that find
 * splits off lines on demand, and integer and digits parse what it returns. Every problem goes
 * through record, which keeps the first one. From then on find returns nullptr, so a reader may
 * make its calls in a row and check failed() at the end.
 */
#include "text/file_io.h"

#include "text/cp1251.h"
#include "text/message_text.h"
#include "text/number_format.h"
#include "text/text_lines.h"

#include <system_error>

namespace torvik {
namespace {

// u8string may hold char8_t units, which do not convert to std::string, so they are copied over
// one by one.
std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

std::string displayPath(const std::filesystem::path& path) {
    return quotedMessageText(utf8(path), kQuotedNameLimit);
}

std::string displayFullPath(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    // lexically_normal works on the text alone, so a path that does not exist still loses its "."
    // and ".." parts. If no absolute path can be formed, the path is shown as given.
    return displayPath(error ? path : full.lexically_normal());
}

std::string unreadableFileMessage(std::string_view what, const std::filesystem::path& path,
                                  std::string_view reason) {
    return "Не удалось открыть " + std::string(what) + " " + displayFullPath(path) + ": " + std::string(reason) + ".";
}

std::string unsavedFileMessage(std::string_view what, const std::filesystem::path& path, std::string_view reason) {
    return "Не удалось сохранить " + std::string(what) + " " + displayFullPath(path) + ": " + std::string(reason) +
           ". Прежний файл, если он был, остался без изменений.";
}

std::string displayFileName(const std::filesystem::path& path) {
    return messageText(utf8(path.filename()), kQuotedNameLimit);
}

// The one byte beyond the limit tells quotedMessageText that the text is too long: a 60-byte line
// arrives as 41 characters and is cut with "…".
std::string quotedLineText(std::string_view cp1251Text) {
    // Windows-1251 has one byte per character, so the cut needs only the first bytes.
    return quotedMessageText(cp1251ToUtf8(cp1251Text.substr(0, kQuotedValueLimit + 1)), kQuotedValueLimit);
}

std::string lineReference(std::string_view fileName, int line, std::string_view place) {
    std::string reference = messageText(fileName, kQuotedNameLimit);
    reference += ", строка " + formatInteger(line);
    if (!place.empty()) {
        reference += ", ";
        reference += place;
    }
    return reference + ": ";
}

// With maximum 50, "0512" runs through 0, 5 and 51, stays at 51 and is refused. Characters after
// that point must still be digits.
std::optional<std::int32_t> parseDigits(std::string_view text, std::int32_t maximum) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // Leading zeros are harmless; stop growing once past the maximum so nothing overflows.
        if (value <= maximum) {
            value = value * 10 + (c - '0');
        }
    }
    if (value > maximum) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

NumberedLines::NumberedLines(std::string_view bytes, std::string fileName)
    : fileName_(std::move(fileName)) {
    // A file that is no text is refused before any of its lines is looked at.
    if (bytes.size() > kMaxInputFileBytes) {
        record(1, fileName_ + ": файл больше " + std::string(kMaxInputFileSizeText) + ".");
        return;
    }
    if (const auto line = nulByteLine(bytes)) {
        // The cast cannot overflow, because the size check above already limits the number of
        // lines.
        const int number = static_cast<int>(*line);
        record(number, lineReference(fileName_, number) + std::string(kNulByteProblem) + ".");
        return;
    }
    unsplit_ = bytes;
}

const std::string* NumberedLines::find(int line, std::string_view expected) {
    if (failed()) {
        return nullptr;
    }
    // Lines split earlier stay in lines_, so a reader may go back to them.
    while (line >= 1 && static_cast<std::size_t>(line) > lines_.size() && !unsplit_.empty()) {
        lines_.emplace_back(takeLine(unsplit_));
    }
    if (line >= 1 && static_cast<std::size_t>(line) <= lines_.size()) {
        // The pointer is good only until a later find splits off more lines, since growing the
        // vector may move the strings.
        return &lines_[static_cast<std::size_t>(line - 1)];
    }
    record(line,
           lineReference(fileName_, line) + "файл обрывается, а " + std::string(expected) + ".");
    return nullptr;
}

std::string lineProblem(std::string_view fileName, int line, std::string_view expected, std::string_view found,
                        std::string_view place) {
    const std::string what =
        found.empty() ? std::string("найдена пустая строка") : "найдено " + quotedLineText(found);
    return lineReference(fileName, line, place) + std::string(expected) + ", " + what + ".";
}

void NumberedLines::refuse(int line, std::string_view expected, std::string_view found,
                           std::string_view place) {
    record(line, lineProblem(fileName_, line, expected, found, place));
}

std::optional<std::int64_t> NumberedLines::integer(int line, std::int64_t lowest, std::int64_t highest,
                                                   std::string_view expected, LeadingBlanks blanks) {
    const std::string* text = find(line, expected);
    if (text == nullptr) {
        return std::nullopt;
    }
    // Text that is no integer and an integer out of range get the same refusal, so `expected`
    // should name the range.
    const std::optional<std::int64_t> value = parseInteger(*text, blanks);
    if (!value || *value < lowest || *value > highest) {
        refuse(line, expected, *text);
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> NumberedLines::digits(int line, std::int32_t maximum, std::string_view expected) {
    const std::string* text = find(line, expected);
    if (text == nullptr) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> value = parseDigits(*text, maximum);
    if (!value) {
        refuse(line, expected, *text);
    }
    return value;
}

// problemLine_ doubles as the failure flag, so `line` must not be 0.
void NumberedLines::record(int line, std::string message) {
    if (failed()) {
        return;
    }
    problemLine_ = line;
    problem_ = std::move(message);
}

} // namespace torvik
