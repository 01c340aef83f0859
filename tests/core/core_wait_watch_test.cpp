// A thread that shares its core with another busy one is seen to wait for it.

#include "optimiser/core_wait_watch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace torvik {
namespace {

#if defined(__linux__)
// Pins two threads to one core, keeps both busy and expects the watch to report that the first had
// to wait. The watched thread starts its rival after creating the watch, works for a while, asks,
// and only then stops the rival.
void keepToCore(int cpu) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(static_cast<std::size_t>(cpu), &one);
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof(one), &one), 0);
}

void workFor(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    volatile unsigned sink = 0;
    while (std::chrono::steady_clock::now() < end) {
        sink = sink + 1;
    }
}

TEST(CoreWaitWatch, AThreadSharingItsCoreWithABusyOneWaits) {
    // Without this kernel file there are no waiting times to read, so the test is skipped.
    if (!std::ifstream("/proc/thread-self/schedstat")) {
        GTEST_SKIP() << "the system does not count how long threads wait";
    }
    const int cpu = sched_getcpu();
    ASSERT_GE(cpu, 0);
    bool waited = false;
    std::thread watched([&] {
        keepToCore(cpu);
        CoreWaitWatch watch;
        std::atomic<bool> done{false};
        std::thread rival([&] {
            keepToCore(cpu);
            while (!done.load()) {
            }
        });
        workFor(std::chrono::milliseconds(80));
        waited = watch.waitedLately();
        // Must come before the join, as the rival spins until it sees the flag.
        done.store(true);
        rival.join();
    });
    watched.join();
    EXPECT_TRUE(waited);
}
#endif

} // namespace
} // namespace torvik
