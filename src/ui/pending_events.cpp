/*
 * Lets Qt handle its queued events once, then clears the upper AVX register halves.
 */
#include "ui/pending_events.h"

#include <QApplication>

namespace torvik::ui {

void processPendingEvents() {
    QApplication::processEvents();
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    // The instruction belongs to AVX itself, so a processor without AVX must skip it.
    if (__builtin_cpu_supports("avx")) {
        asm volatile("vzeroupper" ::: "memory");
    }
#endif
}

} // namespace torvik::ui
