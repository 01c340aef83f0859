/*
 * Forks spinning child processes, one per requested core, and keeps the ids of those that started
 * so the destructor can end them.
 */
#include "competing_load.h"

#include <chrono>
#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace torvik::bench {

CompetingLoad::CompetingLoad(int cores) {
    for (int core = 0; core < cores; ++core) {
        const pid_t child = fork();
        if (child == 0) {
            // volatile makes every increment a real memory access, so the compiler cannot drop the
            // work.
            volatile unsigned spin = 0;
            for (;;) {
                spin = spin + 1;
            }
        }
        if (child > 0) {
            children_.push_back(child);
        }
    }
    // Long enough for the system to see them running.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

CompetingLoad::~CompetingLoad() {
    for (const pid_t child : children_) {
        kill(child, SIGKILL);
    }
    // Waiting reaps the killed children, which would otherwise stay as zombies.
    for (const pid_t child : children_) {
        waitpid(child, nullptr, 0);
    }
}

} // namespace torvik::bench
