#pragma once
// Watches a headless search: a progress line on the terminal, Ctrl+C and SIGTERM, and the
// limits a script sets. Any of them stops the search at the next candidate, which then reports
// the best counts found so far.

#include "optimiser/count_search.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace torvik::cli {

struct SearchLimits {
    std::optional<std::int64_t> battles;
    std::optional<std::int64_t> seconds;
};

enum class SearchStop { None, Signal, Limit };

class SearchWatch {
public:
    // Catches SIGINT and SIGTERM until destroyed; `showProgress` writes the progress line to
    // standard error.
    SearchWatch(const SearchLimits& limits, bool showProgress);
    ~SearchWatch();
    SearchWatch(const SearchWatch&) = delete;
    SearchWatch& operator=(const SearchWatch&) = delete;

    // After every candidate; false stops the search.
    bool onCandidate(const SearchProgress& progress);
    SearchStop stop() const { return stop_; }

private:
    void showProgress(const SearchProgress& progress, std::chrono::steady_clock::duration elapsed);

    SearchLimits limits_;
    // The time limit in the clock's own units; none when it is beyond what the clock counts.
    std::optional<std::chrono::steady_clock::duration> timeLimit_;
    bool progressShown_;
    bool progressWritten_ = false;
    std::size_t lastLength_ = 0;
    SearchStop stop_ = SearchStop::None;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastShown_;
};

} // namespace torvik::cli
