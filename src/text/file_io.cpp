#include "text/file_io.h"

#include "text/cp1251.h"
#include "text/number_format.h"
#include "text/text_lines.h"

#include <array>
#include <fstream>
#include <system_error>

namespace torvik {
namespace {

// Found texts are quoted in messages only up to this many characters.
constexpr std::size_t kQuotedTextLimit = 40;

// A fresh name beside `path` for the temporary copy: "name.tmp", else "name.tmp1", ... so that
// a file the user happens to keep under such a name is never overwritten.
std::optional<std::filesystem::path> temporaryPathBeside(const std::filesystem::path& path) {
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::filesystem::path candidate = path;
        candidate += attempt == 0 ? std::string(".tmp") : ".tmp" + formatInteger(attempt);
        std::error_code error;
        if (std::filesystem::symlink_status(candidate, error).type() ==
            std::filesystem::file_type::not_found) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

std::optional<std::string> readFileBytes(const std::filesystem::path& path) {
    // A folder opens as a stream on some systems and reads as empty; refuse it here.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, 4096> chunk{};
    while (file.read(chunk.data(), chunk.size()) || file.gcount() > 0) {
        bytes.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
    }
    if (file.bad()) {
        return std::nullopt;
    }
    return bytes;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::optional<std::filesystem::path> temporary = temporaryPathBeside(path);
    if (!temporary) {
        return false;
    }
    const auto discardTemporary = [&temporary] {
        std::error_code ignored;
        std::filesystem::remove(*temporary, ignored);
    };
    {
        std::ofstream file(*temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            return false; // nothing was created
        }
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (!file) {
            discardTemporary();
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(*temporary, path, error);
    if (error) {
        discardTemporary();
        return false;
    }
    return true;
}

std::string displayPath(const std::filesystem::path& path) {
    return "\"" + utf8(path) + "\"";
}

std::string displayFileName(const std::filesystem::path& path) {
    return utf8(path.filename());
}

std::string quotedLineText(std::string_view cp1251Text) {
    std::string text = cp1251ToUtf8(cp1251Text.substr(0, kQuotedTextLimit));
    if (cp1251Text.size() > kQuotedTextLimit) {
        text += "…";
    }
    return "\"" + text + "\"";
}

std::string lineReference(std::string_view fileName, int line, std::string_view place) {
    std::string reference(fileName);
    reference += ", строка " + formatInteger(line);
    if (!place.empty()) {
        reference += ", ";
        reference += place;
    }
    return reference + ": ";
}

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
    : lines_(splitLines(bytes)), fileName_(std::move(fileName)) {}

const std::string* NumberedLines::find(int line, std::string_view expected) {
    if (line >= 1 && static_cast<std::size_t>(line) <= lines_.size()) {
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

void NumberedLines::record(int line, std::string message) {
    if (failed()) {
        return;
    }
    problemLine_ = line;
    problem_ = std::move(message);
}

} // namespace torvik
