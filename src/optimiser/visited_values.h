#pragma once
// The values of one slot already judged in one call of the search. Usually a handful, so they
// are kept in a flat list; a slot that climbs one step at a time can gather many thousands,
// and then an open-addressing table takes over so that each look-up stays cheap. Storage is
// kept between calls: neither clearing nor adding once the table is large enough allocates.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace torvik {

class VisitedValues {
public:
    void clear() {
        for (std::size_t slot : usedSlots_) {
            table_[slot] = kEmpty;
        }
        usedSlots_.clear();
        list_.clear();
        useTable_ = false;
    }

    bool contains(std::int64_t value) const {
        if (useTable_) {
            for (std::size_t slot = home(value);; slot = (slot + 1) & mask_) {
                if (table_[slot] == value) {
                    return true;
                }
                if (table_[slot] == kEmpty) {
                    return false;
                }
            }
        }
        for (std::int64_t seen : list_) {
            if (seen == value) {
                return true;
            }
        }
        return false;
    }

    // `value` is not held yet.
    void add(std::int64_t value) {
        list_.push_back(value);
        if (useTable_) {
            if (2 * list_.size() > table_.size()) {
                rebuild(2 * table_.size());
            } else {
                insert(value);
            }
        } else if (list_.size() > kListLimit) {
            useTable_ = true;
            rebuild(std::max<std::size_t>(table_.size(), 4 * kListLimit));
        }
    }

private:
    static constexpr std::size_t kListLimit = 64;
    static constexpr std::int64_t kEmpty = std::numeric_limits<std::int64_t>::min();

    std::size_t home(std::int64_t value) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(value) * 0x9E3779B97F4A7C15ULL) >> 32) & mask_;
    }

    void insert(std::int64_t value) {
        std::size_t slot = home(value);
        while (table_[slot] != kEmpty) {
            slot = (slot + 1) & mask_;
        }
        table_[slot] = value;
        usedSlots_.push_back(slot);
    }

    // Sizes the table to `size` (a power of two) and fills it with the listed values.
    void rebuild(std::size_t size) {
        for (std::size_t slot : usedSlots_) {
            table_[slot] = kEmpty;
        }
        usedSlots_.clear();
        if (table_.size() < size) {
            table_.assign(size, kEmpty);
        }
        mask_ = table_.size() - 1;
        for (std::int64_t value : list_) {
            insert(value);
        }
    }

    std::vector<std::int64_t> list_;
    std::vector<std::int64_t> table_;
    std::vector<std::size_t> usedSlots_;
    std::size_t mask_ = 0;
    bool useTable_ = false;
};

} // namespace torvik
