#pragma once
// One short pause of a thread that waits for another by watching memory.

#include <thread>

namespace torvik {

inline void spinPause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

} // namespace torvik
