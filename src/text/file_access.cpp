#include "text/file_access.h"

#include "text/number_format.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvik {
namespace {

constexpr std::string_view kNotRegular = "не обычный файл (канал, устройство или сокет)";
constexpr std::string_view kFolder = "это папка";
constexpr std::string_view kReadOnlyFile = "файл только для чтения";
// Links followed one after another before a loop is assumed, as the system does.
constexpr int kMostLinksInARow = 40;

// Closes the descriptor it holds when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now; false (errno set) when the system reports that data was lost.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

FileBytes refusedRead(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

std::string tooLarge() {
    return "файл больше " + std::string(kMaxInputFileSizeText);
}

std::optional<std::string> typeProblem(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) {
        return std::string(kFolder);
    }
    if (!S_ISREG(status.st_mode)) {
        return std::string(kNotRegular);
    }
    return std::nullopt;
}

// `path` with every link in its last component followed; nullopt with errno set on failure.
std::optional<std::filesystem::path> followLinks(std::filesystem::path path) {
    for (int hops = 0;; ++hops) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path; // a missing file is written as a new one
        }
        if (hops == kMostLinksInARow) {
            errno = ELOOP;
            return std::nullopt;
        }
        std::error_code error;
        const std::filesystem::path link = std::filesystem::read_symlink(path, error);
        if (error) {
            errno = error.value();
            return std::nullopt;
        }
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
}

struct TemporaryFile {
    std::filesystem::path path;
    int fd = -1;
};

// A new file beside `target` under a name nobody uses, created exclusively so that no
// existing file or link is ever opened.
std::optional<TemporaryFile> createTemporaryBeside(const std::filesystem::path& target,
                                                   mode_t mode) {
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::filesystem::path candidate = target;
        candidate += attempt == 0 ? std::string(".tmp") : ".tmp" + formatInteger(attempt);
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            return TemporaryFile{candidate, fd};
        }
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    errno = EEXIST;
    return std::nullopt;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself last; a folder that cannot be flushed is no reason to fail the save.
void flushFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Why a file that exists may not be replaced, though the folder would let a rename do it: the
// player made it read-only ("файл только для чтения"), or it is not theirs to change ("нет прав"). The mode bits are read as
// well as access() asked, because root may write to any file.
std::optional<std::string> protectionProblem(const std::filesystem::path& target, const struct stat& old) {
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return std::string(kReadOnlyFile);
    }
    if (::access(target.c_str(), W_OK) != 0) {
        return systemErrorReason(errno);
    }
    return std::nullopt;
}

// The reason of a failed write: a missing folder is named as such.
std::string writeReason(int error) {
    return error == ENOENT ? std::string("нет такой папки") : systemErrorReason(error);
}

} // namespace

std::string systemErrorReason(int error) {
    switch (error) {
    case ENOENT:
        return "нет такого файла";
    case ENOTDIR:
        return "нет такой папки";
    case EISDIR:
        return std::string(kFolder);
    case EACCES:
    case EPERM:
        return "нет прав";
    case ENOSPC:
    case EDQUOT:
        return "диск заполнен";
    case EFBIG:
        return "файл слишком велик для диска";
    case EROFS:
        return "диск только для чтения";
    case ENAMETOOLONG:
        return "слишком длинное имя";
    case ELOOP:
        return "ссылки ведут по кругу";
    case EMFILE:
    case ENFILE:
        return "открыто слишком много файлов";
    case ENOMEM:
        return "не хватает памяти";
    case EIO:
        return "ошибка ввода-вывода";
    case EEXIST:
        return "все имена для временного файла заняты";
    case EPIPE:
        return "получатель закрыл канал";
    case EBADF:
        return "файл или канал закрыт";
    case EINTR:
        return "прервано сигналом";
    case EAGAIN:
        return "файл или канал временно недоступен";
    case EBUSY:
        return "файл или устройство занято";
    case ETXTBSY:
        return "файл занят запущенной программой";
    case EXDEV:
        return "файл на другом диске";
    case ENXIO:
    case ENODEV:
        return "нет такого устройства";
    case EINVAL:
        return "файл не допускает такой записи или чтения";
    case ESPIPE:
        return "канал не допускает перехода по файлу";
    case ENOTEMPTY:
        return "папка не пуста";
    case EMLINK:
        return "слишком много ссылок на файл";
    case EOVERFLOW:
        return "файл слишком велик";
    case EOPNOTSUPP:
        return "файловая система не поддерживает такую операцию";
    case ECONNRESET:
        return "получатель разорвал соединение";
    case ENOTCONN:
        return "нет соединения";
    case ETIMEDOUT:
        return "время ожидания истекло";
    case ESTALE:
        return "файл на сетевом диске больше недоступен";
    case ENOLCK:
        return "нет свободных блокировок файлов";
    case ENOBUFS:
        return "системе не хватает памяти";
    case EFAULT:
        return "неверный адрес данных";
    default:
        // Errors no file or output operation is known to give; the code lets a player look it up.
        return "непредвиденная ошибка системы (код " + formatInteger(error) + ")";
    }
}

FileBytes readFile(const std::filesystem::path& path) {
    // The type is checked before opening: opening a FIFO would wait for a writer, and opening
    // a device may act on it.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return refusedRead(systemErrorReason(errno));
    }
    if (const auto problem = typeProblem(status)) {
        return refusedRead(*problem);
    }
    if (static_cast<std::uintmax_t>(status.st_size) > kMaxInputFileBytes) {
        return refusedRead(tooLarge());
    }
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        return refusedRead(systemErrorReason(errno));
    }
    // The file may have been replaced since the check.
    if (::fstat(file.get(), &status) != 0) {
        return refusedRead(systemErrorReason(errno));
    }
    if (const auto problem = typeProblem(status)) {
        return refusedRead(*problem);
    }
    // Read one byte past the cap, so a file that grew meanwhile is still caught.
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            if (bytes.size() > kMaxInputFileBytes) {
                return refusedRead(tooLarge());
            }
            bytes.resize(std::min(bytes.size() * 2, kMaxInputFileBytes + 1));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return refusedRead(systemErrorReason(errno));
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return {std::move(bytes), {}};
}

std::optional<std::string> readFileBytes(const std::filesystem::path& path) {
    return readFile(path).bytes;
}

std::optional<std::size_t> nulByteLine(std::string_view text) {
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos) {
        return std::nullopt;
    }
    return 1 + static_cast<std::size_t>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n'));
}

std::string textContentsProblem(std::string_view text) {
    if (text.size() > kMaxInputFileBytes) {
        return tooLarge();
    }
    if (const auto line = nulByteLine(text)) {
        return "строка " + formatInteger(static_cast<std::int64_t>(*line)) + ": " +
               std::string(kNulByteProblem);
    }
    return {};
}

FileWrite writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::optional<std::filesystem::path> target = followLinks(path);
    if (!target) {
        return {systemErrorReason(errno)};
    }
    struct stat old {};
    const bool replacing = ::stat(target->c_str(), &old) == 0;
    if (!replacing && errno != ENOENT) {
        return {writeReason(errno)};
    }
    if (replacing) {
        if (const auto problem = typeProblem(old)) {
            return {*problem};
        }
        if (const auto problem = protectionProblem(*target, old)) {
            return {*problem};
        }
    }
    // A new file gets the usual permissions (the umask applies); a replaced one keeps its own.
    const std::optional<TemporaryFile> temporary =
        createTemporaryBeside(*target, replacing ? 0600 : 0666);
    if (!temporary) {
        return {writeReason(errno)};
    }
    Descriptor file(temporary->fd);
    const auto fail = [&temporary](int error) {
        ::unlink(temporary->path.c_str());
        return FileWrite{writeReason(error)};
    };
    if (replacing && ::fchmod(file.get(), old.st_mode & 07777) != 0) {
        return fail(errno);
    }
    if (!writeAll(file.get(), bytes) || ::fsync(file.get()) != 0 || !file.close()) {
        return fail(errno);
    }
    if (::rename(temporary->path.c_str(), target->c_str()) != 0) {
        return fail(errno);
    }
    const std::filesystem::path folder = target->parent_path();
    flushFolder(folder.empty() ? std::filesystem::path(".") : folder);
    return {};
}

} // namespace torvik
