#pragma once
// The values of one slot already judged in one call of the search. Usually a handful, so they
// are kept in a flat list; a slot that climbs one step at a time can gather many thousands,
// and then a hash set takes over so that each look-up stays cheap. Storage is kept between
// calls: clearing does not free it.

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace torvik {

class VisitedValues {
public:
    void clear() {
        list_.clear();
        set_.clear();
        useSet_ = false;
    }

    bool contains(std::int64_t value) const {
        if (useSet_) {
            return set_.count(value) != 0;
        }
        for (std::int64_t seen : list_) {
            if (seen == value) {
                return true;
            }
        }
        return false;
    }

    void add(std::int64_t value) {
        if (useSet_) {
            set_.insert(value);
            return;
        }
        list_.push_back(value);
        if (list_.size() > kListLimit) {
            set_.insert(list_.begin(), list_.end());
            useSet_ = true;
        }
    }

private:
    static constexpr std::size_t kListLimit = 64;
    std::vector<std::int64_t> list_;
    std::unordered_set<std::int64_t> set_;
    bool useSet_ = false;
};

} // namespace torvik
