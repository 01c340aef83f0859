#pragma once
// Reading and replacing whole files on disk, with the reason of a failure in Russian words a
// player understands ("нет такого файла", "это папка", "нет прав", "диск заполнен").
// The program's input files are small: a battle file with two full magic lists is under
// 100 KB. Anything larger than kMaxInputFileBytes is refused before it is read, so a hostile
// or mistaken file can neither fill the memory nor keep the program busy.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace torvik {

inline constexpr std::size_t kMaxInputFileBytes = 4 * 1024 * 1024;
// How the cap is named in messages.
inline constexpr std::string_view kMaxInputFileSizeText = "4 МиБ";

struct FileBytes {
    std::optional<std::string> bytes;
    std::string problem; // why `bytes` is empty, e.g. "нет такого файла"; empty on success
};

// The bytes of a regular file, or of one a link leads to. Refused with the reason: missing,
// a folder, not a regular file (a FIFO, a device or a socket is never opened for reading, so
// nothing waits on it), no permission, larger than kMaxInputFileBytes, or a read error.
FileBytes readFile(const std::filesystem::path& path);

// The bytes of `path` as readFile gives them, or nullopt.
std::optional<std::string> readFileBytes(const std::filesystem::path& path);

// The line (from 1) of the first NUL byte in `text`, if there is one.
std::optional<std::size_t> nulByteLine(std::string_view text);
inline constexpr std::string_view kNulByteProblem = "нулевой байт: это не текстовый файл";

// Why `text` cannot be the contents of a text file: larger than kMaxInputFileBytes, or holding a
// NUL byte, which no text file holds ("строка 3: нулевой байт: …"). Empty when it can. The
// readers check the bytes they are given, so text that comes from anywhere else is held to the
// same rules as a file.
std::string textContentsProblem(std::string_view text);

struct FileWrite {
    std::string problem; // why the write failed, e.g. "диск заполнен"; empty on success
    explicit operator bool() const { return problem.empty(); }
};

// Replaces the contents of `path` by `bytes` so that a failure at any point leaves the old file
// as it was: the bytes go into a new temporary file beside the file ("name.tmp", else
// "name.tmp1", ...; an existing file of such a name is never touched), are flushed to the disk,
// and the temporary file is then renamed over the file. A link is followed: its target is
// replaced and the link stays. A file that existed keeps its permissions; one that nobody may
// write to (mode 0444, even for root) is left alone with "файл только для чтения", one the user
// may not write to with "нет прав".
FileWrite writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The reason for a system error number in the same words ("нет прав", "диск заполнен").
std::string systemErrorReason(int error);

} // namespace torvik
