// The values a search call has judged: found after adding, not found before, across the switch
// from the short list to the table and after clearing for the next call.

#include "optimiser/visited_values.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace torvik {
namespace {

TEST(VisitedValues, HoldsWhatWasAddedAndNothingElse) {
    for (std::int64_t amount : {1, 64, 65, 300, 5000}) {
        VisitedValues visited;
        for (int use = 0; use < 2; ++use) {
            visited.clear();
            // Values one step apart, as a climbing slot leaves them, and a sparse tail.
            for (std::int64_t value = 0; value < amount; ++value) {
                EXPECT_FALSE(visited.contains(value * 7 + use)) << amount << " values, use " << use;
                visited.add(value * 7 + use);
            }
            for (std::int64_t value = 0; value < amount; ++value) {
                EXPECT_TRUE(visited.contains(value * 7 + use)) << amount << " values, use " << use;
                EXPECT_FALSE(visited.contains(value * 7 + use + 1)) << amount << " values, use " << use;
            }
        }
        visited.clear();
        EXPECT_FALSE(visited.contains(0));
        EXPECT_FALSE(visited.contains(7 * (amount - 1) + 1));
    }
}

} // namespace
} // namespace torvik
