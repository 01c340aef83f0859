#pragma once
// Tells whether a thread has lately been kept waiting for a core: the machine has other work,
// and threads that spin while they wait for this one only take cores it needs. Read from what
// the system counts of the thread (Linux's schedstat); elsewhere, or where the system does not
// say, it never has.

#include <chrono>
#include <cstdint>
#include <string>

namespace torvik {

class CoreWaitWatch {
public:
    // Watches the calling thread.
    CoreWaitWatch();

    // True when, since the last call (or since the watch began), the thread has waited for a
    // core a twentieth of the time or more.
    bool waitedLately();

private:
    std::string statFile_;
    std::uint64_t lastWait_ = 0;
    std::chrono::steady_clock::time_point lastLook_;
};

} // namespace torvik
