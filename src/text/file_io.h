#pragma once
// The line-by-line reading that the strict readers of the program's small text files (army
// files, magic list files, Config.ini) share: a reader refuses a file as a whole at its first
// problem, with a message naming the file, the line and what was expected there. Reading and
// replacing the files on disk is in file_access.h.

#include "text/file_access.h"
#include "text/text_lines.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torvik {

// The path in double quotes, UTF-8, for messages about a file as a whole. Like every name
// below it is shown with control characters escaped and cut after kQuotedNameLimit characters.
std::string displayPath(const std::filesystem::path& path);
// The same, made absolute first: the full path the player can look for.
std::string displayFullPath(const std::filesystem::path& path);

// "Не удалось открыть файл армии "/full/path": нет такого файла." for `what` "файл армии".
std::string unreadableFileMessage(std::string_view what, const std::filesystem::path& path,
                                  std::string_view reason);
// "Не удалось сохранить файл армии "/full/path": диск заполнен. Прежний файл, если он был,
// остался без изменений."
std::string unsavedFileMessage(std::string_view what, const std::filesystem::path& path, std::string_view reason);

// The last component of `path` in UTF-8, for messages about a line of the file.
std::string displayFileName(const std::filesystem::path& path);

// A line's Windows-1251 text in double quotes as UTF-8, cut after 40 characters with "…",
// control characters escaped.
std::string quotedLineText(std::string_view cp1251Text);

// "army.txt, строка 5: ", or with a place inside the line "magic.txt, строка 9, символ 2: ".
std::string lineReference(std::string_view fileName, int line, std::string_view place = {});
// A refused line: the reference, what was expected there and what stands there instead
// ("…, найдено \"abc\"." or "…, найдена пустая строка.").
std::string lineProblem(std::string_view fileName, int line, std::string_view expected, std::string_view found,
                        std::string_view place = {});

// Non-empty decimal digits only (no sign, no blanks), value at most `maximum`.
std::optional<std::int32_t> parseDigits(std::string_view text, std::int32_t maximum);

// A file's lines by number for a reader that refuses the whole file at its first problem.
// Expectations are phrases such as "ожидался уровень юнита 1, 2 или 3"; the messages built
// from them read "army.txt, строка 5: ожидался уровень юнита 1, 2 или 3, найдено "7"." and
// "army.txt, строка 5: файл обрывается, а ожидался уровень юнита 1, 2 или 3.".
class NumberedLines {
  public:
    // `bytes` must outlive the object. Lines are split off only as far as they are asked for:
    // a reader needs the first few lines of a file that may hold millions.
    NumberedLines(std::string_view bytes, std::string fileName);

    // The text of `line` (1-based). When the file ends before it, records the problem that
    // `expected` is missing there and returns nullptr.
    const std::string* find(int line, std::string_view expected);

    // Records that `found` stands on `line` (at `place` inside it, when given) where `expected`
    // was due. Only the first problem is kept.
    void refuse(int line, std::string_view expected, std::string_view found,
                std::string_view place = {});

    // The integer on `line` within lowest..highest, else the problem is recorded and nothing
    // is returned.
    std::optional<std::int64_t> integer(int line, std::int64_t lowest, std::int64_t highest,
                                        std::string_view expected,
                                        LeadingBlanks blanks = LeadingBlanks::Rejected);
    // The same for a line of decimal digits only (no sign, no blanks) up to `maximum`.
    std::optional<std::int32_t> digits(int line, std::int32_t maximum, std::string_view expected);

    bool failed() const { return problemLine_ != 0; }
    int problemLine() const { return problemLine_; }
    const std::string& problem() const { return problem_; }

  private:
    void record(int line, std::string message);

    std::vector<std::string> lines_;
    std::string_view unsplit_; // the bytes after the last line split off
    std::string fileName_;
    int problemLine_ = 0;
    std::string problem_;
};

// What a strict reader gives: the contents, or the problem that refused the file.
template <typename Contents> struct FileReadResult {
    std::optional<Contents> contents;
    int line = 0;        // the refused line, 0 when the file could not be read at all
    std::string problem; // Russian message for the player; set exactly when `contents` is empty

    static FileReadResult refused(const NumberedLines& lines) {
        return {std::nullopt, lines.problemLine(), lines.problem()};
    }
    static FileReadResult unreadable(std::string message) {
        return {std::nullopt, 0, std::move(message)};
    }
};

} // namespace torvik
