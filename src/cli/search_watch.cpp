#include "cli/search_watch.h"

#include "text/number_format.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>

namespace torvik::cli {
namespace {

using Clock = std::chrono::steady_clock;

// Set by the signal handler; read after every candidate.
std::atomic<int> caughtSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void catchStopSignal(int signal) { caughtSignal.store(signal, std::memory_order_relaxed); }

// A battle takes about a microsecond: the clock is read every this many, which is often enough
// for ten progress lines a second and a time limit kept to a fraction of a millisecond.
constexpr std::int64_t kCandidatesBetweenClockReadings = 64;
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

void installHandler(int signal) {
    struct sigaction action {};
    action.sa_handler = catchStopSignal;
    sigemptyset(&action.sa_mask);
    // A second Ctrl+C ends the program at once, as it would without the watch.
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    sigaction(signal, &action, nullptr);
}

// Seconds as the clock counts them. A limit too large for the clock (nine billion seconds
// overflow its nanoseconds) is more time than any search takes: no limit.
std::optional<Clock::duration> clockDuration(std::optional<std::int64_t> seconds) {
    constexpr std::int64_t kMostSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max()).count();
    if (!seconds || *seconds > kMostSeconds) {
        return std::nullopt;
    }
    return std::chrono::seconds(*seconds);
}

std::string grouped(std::int64_t value) { return formatGrouped(static_cast<double>(value)); }

} // namespace

SearchWatch::SearchWatch(const SearchLimits& limits, bool showProgress)
    : limits_(limits), timeLimit_(clockDuration(limits.seconds)), progressShown_(showProgress), start_(Clock::now()), lastShown_(start_) {
    caughtSignal.store(0);
    installHandler(SIGINT);
    installHandler(SIGTERM);
}

SearchWatch::~SearchWatch() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    if (progressWritten_) {
        std::fputs("\n", stderr);
    }
}

bool SearchWatch::onCandidate(const SearchProgress& progress) {
    if (caughtSignal.load(std::memory_order_relaxed) != 0) {
        stop_ = SearchStop::Signal;
        return false;
    }
    if (limits_.battles && progress.battles >= *limits_.battles) {
        stop_ = SearchStop::Limit;
        return false;
    }
    // A deep search reports a thousand times a second, not after every battle.
    if ((progress.starts == 0 && progress.battles % kCandidatesBetweenClockReadings != 0) ||
        (!progressShown_ && !timeLimit_)) {
        return true;
    }
    const Clock::time_point now = Clock::now();
    if (timeLimit_ && now - start_ >= *timeLimit_) {
        stop_ = SearchStop::Limit;
        return false;
    }
    if (progressShown_ && now - lastShown_ >= kProgressInterval) {
        showProgress(progress, now - start_);
        lastShown_ = now;
    }
    return true;
}

void SearchWatch::showProgress(const SearchProgress& progress, Clock::duration elapsed) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    const auto perSecond = static_cast<std::int64_t>(static_cast<double>(progress.battles) / seconds);
    char elapsedText[32];
    std::snprintf(elapsedText, sizeof elapsedText, "%.1f", seconds);
    const std::string starts = progress.starts > 0 ? "deep search, " + std::to_string(progress.startsDone) + " of " +
                                                         std::to_string(progress.starts) + " starts done, "
                                                   : "";
    const std::string line = "\r" + starts + "pass " + std::to_string(progress.pass) + ", step " + grouped(progress.passStep) +
                             ": " + grouped(progress.battles) + " battles, best enemy loss " +
                             grouped(progress.best.enemyLoss) + ", " + grouped(perSecond) + " battles/s, " +
                             elapsedText + " s";
    // Spaces rub out the end of a longer line before.
    const std::size_t shown = line.size();
    std::fputs((line + std::string(shown < lastLength_ ? lastLength_ - shown : 0, ' ')).c_str(), stderr);
    lastLength_ = shown;
    std::fflush(stderr);
    progressWritten_ = true;
}

} // namespace torvik::cli
