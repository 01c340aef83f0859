/*
 * Compares two readings of the kernel's running total of time a thread spent waiting for a core.
 * The constructor takes the first; `waitedLately` measures against the previous one and then
 * replaces it, so each call starts a new interval.
 */
#include "optimiser/core_wait_watch.h"

#include <cstdio>

#if defined(__linux__)
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace torvik {
namespace {

constexpr std::uint64_t kNoFigure = static_cast<std::uint64_t>(-1);

// The nanoseconds the thread has spent ready to run but waiting for a core, the second figure of
// its schedstat.
std::uint64_t waitedNanoseconds(const std::string& statFile) {
    if (statFile.empty()) {
        return kNoFigure;
    }
    std::FILE* file = std::fopen(statFile.c_str(), "r");
    if (file == nullptr) {
        return kNoFigure;
    }
    unsigned long long running = 0;
    unsigned long long waiting = 0;
    const int read = std::fscanf(file, "%llu %llu", &running, &waiting);
    std::fclose(file);
    return read == 2 ? waiting : kNoFigure;
}

} // namespace

CoreWaitWatch::CoreWaitWatch() : lastLook_(std::chrono::steady_clock::now()) {
#if defined(__linux__)
    // The id is fixed here, so later calls report on the constructing thread, whichever thread
    // makes them.
    statFile_ = "/proc/self/task/" + std::to_string(::syscall(SYS_gettid)) + "/schedstat";
#endif
    lastWait_ = waitedNanoseconds(statFile_);
}

bool CoreWaitWatch::waitedLately() {
    const std::uint64_t waited = waitedNanoseconds(statFile_);
    const auto now = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - lastLook_).count();
    const bool known = waited != kNoFigure && lastWait_ != kNoFigure && waited >= lastWait_;
    // A twentieth in whole numbers: over 10 ms elapsed, 0.5 ms of waiting is enough.
    const bool crowded = known && elapsed > 0 && 20 * (waited - lastWait_) >= static_cast<std::uint64_t>(elapsed);
    // Stored even when unreadable, so the call after a failed reading also answers false.
    lastWait_ = waited;
    lastLook_ = now;
    return crowded;
}

} // namespace torvik
