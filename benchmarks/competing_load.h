#pragma once
// Other programs busy on part of the machine, as a player's browser or a build would be: child
// processes that spin until the load is dropped.

#include <sys/types.h>

#include <vector>

namespace torvik::bench {

class CompetingLoad {
public:
    // Busy loops on `cores` cores; none for 0.
    explicit CompetingLoad(int cores);
    ~CompetingLoad();
    CompetingLoad(const CompetingLoad&) = delete;
    CompetingLoad& operator=(const CompetingLoad&) = delete;

    int cores() const { return static_cast<int>(children_.size()); }

private:
    std::vector<pid_t> children_;
};

} // namespace torvik::bench
