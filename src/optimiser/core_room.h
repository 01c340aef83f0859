#pragma once
// How much of this machine a search may count on. A thread that waits for work by watching
// memory keeps a core busy; on a machine that has other work, that core is taken from the
// search's own thread, so waiting threads sleep at once there. Linux says how many threads are
// ready to run right now (/proc/loadavg); elsewhere the machine is taken to have room.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

namespace torvik {

// Threads of the whole machine ready to run at this moment, the caller included; empty when the
// system does not say.
std::optional<int> runnableThreads();

// Cores no other program is using now, at least one.
int idleCores();

class CoreRoom {
public:
    CoreRoom();

    // How many of a search's `helpers` helper threads have a core of their own beside its own
    // thread and whatever else runs on the machine; `awake` of the search's threads are awake
    // now. Looked at anew at most every few milliseconds, by whichever thread asks first.
    int helpersWithCores(int awake, int helpers);
    // Whether, when last looked at, some helpers had no core of their own.
    bool wasCrowded() const { return crowded_.load(std::memory_order_relaxed); }

private:
    const int cores_;
    std::atomic<std::int64_t> nextLook_{0};
    std::atomic<int> withCores_{-1};
    std::atomic<bool> crowded_{false};
};

} // namespace torvik
