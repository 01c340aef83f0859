#pragma once
// How the optimiser starts its helper threads. The system may refuse one (too many threads for
// the user, no address space left for its stack); the search then goes on with those it got.

#include <functional>
#include <thread>

namespace torvik {

// Starts `work` on a thread of its own, or throws as std::thread does when it cannot.
using ThreadStarter = std::function<std::thread(std::function<void()> work)>;

inline std::thread startThread(std::function<void()> work) { return std::thread(std::move(work)); }

} // namespace torvik
