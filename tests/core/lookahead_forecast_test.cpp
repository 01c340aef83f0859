// The forecast of the judge that works ahead on helper threads costs the search's thread little
// however many helpers there are: a search that can see only a few dozen armies ahead is not
// asked again at every army.

#include "optimiser/lookahead_judge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace torvik {
namespace {

using Counts = SlotArray<std::int32_t>;

Counts army(std::int32_t number) { return Counts{number, 0, 0, 0, 0, 0, 0, 0}; }

class NumberJudge final : public CandidateJudge {
public:
    CandidateScore judge(const Counts& counts) override {
        CandidateScore score;
        score.enemyLoss = 3 * static_cast<std::int64_t>(counts[0]);
        return score;
    }
};

// A search climbing one slot a step at a time that can list only `reach` armies ahead, as one
// whose climbing slot has its improvements listed no further.
class ShortSightedSearch final : public UpcomingCandidates {
public:
    explicit ShortSightedSearch(std::size_t reach) : reach_(reach) {}
    void list(std::vector<Counts>& out, std::size_t most) const override {
        ++listings;
        for (std::size_t ahead = 1; ahead <= std::min(most, reach_); ++ahead) {
            out.push_back(army(current + static_cast<std::int32_t>(ahead)));
            ++armiesListed;
        }
    }
    std::int32_t current = 0;
    mutable int listings = 0;
    mutable long armiesListed = 0;

private:
    std::size_t reach_;
};

constexpr int kArmies = 20000;

// Asks a judge with `helpers` helper threads for `kArmies` armies one after the other, each as
// `search` forecast it.
void askOneByOne(int helpers, ShortSightedSearch& search) {
    NumberJudge own;
    std::vector<std::unique_ptr<CandidateJudge>> helperJudges;
    for (int helper = 0; helper < helpers; ++helper) {
        helperJudges.push_back(std::make_unique<NumberJudge>());
    }
    LookaheadJudge judge(own, std::move(helperJudges));
    for (std::int32_t number = 0; number < kArmies; ++number) {
        search.current = number;
        judge.beforeJudging(army(number), search);
        ASSERT_EQ(judge.judge(army(number)).enemyLoss, 3 * number);
    }
}

TEST(LookaheadForecast, ASearchThatSeesLittleAheadIsNotAskedAtEveryArmy) {
    for (int helpers : {1, 3, 7, 15}) {
        SCOPED_TRACE(std::to_string(helpers) + " helpers");
        ShortSightedSearch search(64);
        askOneByOne(helpers, search);
        // Listed anew once most of what it listed has been asked for: about every 48 armies.
        EXPECT_LT(search.listings, kArmies / 20);
    }
}

TEST(LookaheadForecast, EachArmyIsListedAboutOnceWhateverTheHelpers) {
    // A search whose guesses all hold: the forecast is as deep as it gets, and what it lists
    // again is only the part not yet asked for when it is listed anew.
    for (int helpers : {1, 3, 7, 15}) {
        SCOPED_TRACE(std::to_string(helpers) + " helpers");
        ShortSightedSearch search(100000);
        askOneByOne(helpers, search);
        EXPECT_LT(search.armiesListed, kArmies * 3 / 2);
    }
}

} // namespace
} // namespace torvik
