/*
 * Estimates how many cores are left over by subtracting the threads already accounted for from the
 * kernel's count of runnable ones. `idleCores` takes three fresh looks and sleeps briefly between
 * them, while `helpersWithCores` shares one stored look among its callers through atomics. Without
 * a reading, both assume there is room.
 */
#include "optimiser/core_room.h"

#include "optimiser/optimiser.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <thread>

namespace torvik {
namespace {

// Often enough to follow programs starting and stopping, rarely enough to cost nothing.
constexpr std::chrono::milliseconds kLookEvery{10};

std::int64_t nowTicks() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

} // namespace

std::optional<int> runnableThreads() {
#if defined(__linux__)
    // "0.52 0.58 0.59 3/457 12345": the fourth field is runnable/all.
    std::FILE* file = std::fopen("/proc/loadavg", "r");
    if (file == nullptr) {
        return std::nullopt;
    }
    double averages[3];
    int runnable = 0;
    int all = 0;
    const int read = std::fscanf(file, "%lf %lf %lf %d/%d", &averages[0], &averages[1], &averages[2], &runnable, &all);
    std::fclose(file);
    if (read == 5 && runnable > 0) {
        return runnable;
    }
#endif
    return std::nullopt;
}

int idleCores() {
    const int cores = coreCount();
    // One look may catch a burst; the middle of three a few milliseconds apart is steadier.
    std::array<int, 3> others{};
    for (std::size_t look = 0; look < others.size(); ++look) {
        const std::optional<int> runnable = runnableThreads();
        if (!runnable) {
            return cores;
        }
        others[look] = *runnable - 1;
        if (look + 1 < others.size()) {
            std::this_thread::sleep_for(kLookEvery / 5);
        }
    }
    std::sort(others.begin(), others.end());
    // The caller itself was subtracted above; on 8 cores, others of 0, 5 and 2 sort to a middle of
    // 2, leaving 6.
    return std::clamp(cores - others[1], 1, cores);
}

CoreRoom::CoreRoom() : cores_(coreCount()) {}

int CoreRoom::helpersWithCores(int awake, int helpers) {
    const std::int64_t now = nowTicks();
    std::int64_t due = nextLook_.load(std::memory_order_relaxed);
    const int known = withCores_.load(std::memory_order_relaxed);
    // The exchange lets one thread claim a due look and move the deadline; a thread that loses it
    // returns the last figure, or all helpers when none is stored yet.
    if ((now < due && known >= 0) ||
        !nextLook_.compare_exchange_strong(
            due, now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(kLookEvery).count(),
            std::memory_order_relaxed)) {
        return known < 0 ? helpers : std::min(known, helpers);
    }
    int withCores = helpers;
    if (const std::optional<int> runnable = runnableThreads()) {
        const int others = std::max(0, *runnable - awake);
        // The 1 is the search's own thread: with 8 cores, 6 runnable and 3 awake, others is 3 and
        // 4 helpers have cores.
        withCores = std::clamp(cores_ - others - 1, 0, helpers);
    }
    withCores_.store(withCores, std::memory_order_relaxed);
    crowded_.store(withCores < helpers, std::memory_order_relaxed);
    return withCores;
}

} // namespace torvik
