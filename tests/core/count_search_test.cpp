#include "optimiser/count_search.h"
#include "optimiser/lookahead_judge.h"

#include "count_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace torvik {
namespace {

using Counts = SlotArray<std::int32_t>;
using Rule = std::function<CandidateScore(const Counts&)>;
// Each run gets a fresh rule, so that a rule with memory starts alike in both runs.
using RuleFactory = std::function<Rule()>;

std::int32_t& slotOf(Counts& counts, int slot) {
    return counts[static_cast<std::size_t>(slot - 1)];
}
std::int32_t slotOf(const Counts& counts, int slot) {
    return counts[static_cast<std::size_t>(slot - 1)];
}

using test::describe;

CandidateScore scoreOf(std::int64_t enemyLoss, std::int64_t ownLoss = 0,
                       std::int64_t ownUpkeep = 0) {
    CandidateScore score;
    score.enemyLoss = enemyLoss;
    score.ownLoss = ownLoss;
    score.ownUpkeep = ownUpkeep;
    return score;
}

// Keeps every army it is asked about, in order.
class RecordingJudge final : public CandidateJudge {
  public:
    explicit RecordingJudge(Rule rule) : rule_(std::move(rule)) {}

    CandidateScore judge(const Counts& counts) override {
        judged.push_back(counts);
        return rule_(counts);
    }

    std::vector<Counts> judged;

  private:
    Rule rule_;
};

// A second, deliberately plain reading of the search, kept next to the tests so that the
// optimiser's own code is checked against something written independently of it.
class ReferenceSearch {
  public:
    ReferenceSearch(const Counts& bounds, const SearchSettings& settings, CandidateJudge& judge)
        : settings_(settings), judge_(judge), candidate_(bounds), bounds_(bounds) {}

    SearchOutcome run() {
        for (int slot : {6, 8, 5, 2, 3, 4, 1, 7}) {
            if (slotOf(bounds_, slot) > 0) {
                order_.push_back(slot);
            }
        }
        passStep_ = 100000;
        passDivisor_ = 10;
        do {
            passDivisor_ = static_cast<std::uint8_t>(passDivisor_ * 10 % 256);
            passStep_ =
                std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(passStep_ / 10.0)));
            ++pass_;
            searchSlot(0);
            evaluate();
        } while (passStep_ != settings_.step);
        pass_ = 0;

        SearchOutcome outcome;
        for (std::int32_t count : candidate_) {
            outcome.total += count;
        }
        if (outcome.total != 0) {
            for (int slot = 1; slot <= kSlotCount; ++slot) {
                const std::int32_t count = slotOf(candidate_, slot);
                const double share =
                    static_cast<double>(count) / static_cast<double>(outcome.total);
                if (slot != 6 && slot != 8 && count <= passStep_ && share < 0.01) {
                    slotOf(candidate_, slot) = 0;
                    slotOf(bounds_, slot) = 0;
                }
            }
            searchSlot(0);
            evaluate();
        }
        outcome.finalScore = evaluate();
        outcome.counts = candidate_;
        outcome.battles = battles_;
        return outcome;
    }

    // The pass (1..5) of every judgement, 0 for those after the passes.
    const std::vector<int>& passOfJudgement() const { return passOfJudgement_; }

  private:
    CandidateScore evaluate() {
        ++battles_;
        passOfJudgement_.push_back(pass_);
        return judge_.judge(candidate_);
    }

    CandidateScore searchSlot(std::size_t depth) {
        if (depth >= order_.size()) {
            return evaluate();
        }
        const int slot = order_[depth];
        std::int32_t& q = slotOf(candidate_, slot);
        const std::int64_t bound = slotOf(bounds_, slot);
        const std::int64_t step = passStep_;
        const std::int64_t minimum = slot == 1 ? settings_.slotOneMinimum : 0;
        const TieBreaks& ties = settings_.ties;

        std::set<std::int64_t> visited;
        CandidateScore best;
        CandidateScore last;
        Counts bestCounts{};
        bool improved = false;

        // Q has just been moved to a value not visited yet: judge it with the deeper slots.
        auto tryMovedValue = [&] {
            visited.insert(q);
            last = searchSlot(depth + 1);
            if (isBetter(last, best, ties)) {
                best = last;
                bestCounts = candidate_;
                improved = true;
            } else {
                candidate_ = bestCounts;
            }
        };

        do {
            if (visited.count(q) == 0) {
                visited.insert(q);
                best = searchSlot(depth + 1);
                last = best;
                bestCounts = candidate_;
            }
            improved = false;
            const std::int64_t beforeUp = q;
            if (beforeUp + step <= bound) {
                q = static_cast<std::int32_t>(beforeUp + step);
                if (visited.count(q) != 0) {
                    q = static_cast<std::int32_t>(beforeUp);
                } else {
                    tryMovedValue();
                }
            }
            if (!improved) {
                std::int64_t j = 1;
                while (true) {
                    const std::int64_t remembered = q;
                    if (remembered - j * step > minimum - step) {
                        q = static_cast<std::int32_t>(std::max(remembered - j * step, minimum));
                        if (visited.count(q) != 0) {
                            q = static_cast<std::int32_t>(remembered);
                        } else {
                            tryMovedValue();
                        }
                    }
                    if (isWorse(last, best, ties) || improved) {
                        break;
                    }
                    ++j;
                    if (j == passDivisor_ || !ties.smallerUpkeep) {
                        break;
                    }
                }
            }
        } while (improved);
        return best;
    }

    const SearchSettings& settings_;
    CandidateJudge& judge_;
    Counts candidate_;
    Counts bounds_;
    std::vector<int> order_;
    std::int32_t passStep_ = 0;
    std::uint8_t passDivisor_ = 0;
    int pass_ = 0;
    std::int64_t battles_ = 0;
    std::vector<int> passOfJudgement_;
};

std::int32_t stepOfPass(int pass) {
    std::int32_t step = 10000;
    for (int p = 1; p < pass; ++p) {
        step /= 10;
    }
    return step;
}

struct SearchRun {
    SearchOutcome outcome;
    std::vector<Counts> judged;
};

SearchRun runReference(const Counts& bounds, const SearchSettings& settings,
                       const RuleFactory& makeRule, std::vector<int>* passOfJudgement = nullptr) {
    RecordingJudge judge(makeRule());
    ReferenceSearch reference(bounds, settings, judge);
    SearchRun run{reference.run(), {}};
    run.judged = std::move(judge.judged);
    if (passOfJudgement != nullptr) {
        *passOfJudgement = reference.passOfJudgement();
    }
    return run;
}

SearchRun runSearch(const Counts& bounds, const SearchSettings& settings,
                    const RuleFactory& makeRule) {
    RecordingJudge judge(makeRule());
    SearchRun run{searchCounts(bounds, settings, judge), {}};
    run.judged = std::move(judge.judged);
    return run;
}

void expectSameSequence(const std::vector<Counts>& actual, const std::vector<Counts>& expected) {
    const std::size_t common = std::min(actual.size(), expected.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (actual[i] != expected[i]) {
            ADD_FAILURE() << "judgement " << i + 1 << " differs: searchCounts judged "
                          << describe(actual[i]) << ", the reference " << describe(expected[i]);
            return;
        }
    }
    EXPECT_EQ(actual.size(), expected.size()) << "the common part of the two sequences agrees";
}

// Runs both searches; checks the outcome, the order of the judged armies and the progress
// reports, and returns the reference's run for further checks.
SearchRun expectSameAsReference(const Counts& bounds, SearchSettings settings,
                                const RuleFactory& makeRule) {
    std::vector<int> passOfJudgement;
    SearchRun expected = runReference(bounds, settings, makeRule, &passOfJudgement);

    RecordingJudge judge(makeRule());
    std::int64_t progressMismatches = 0;
    settings.onCandidate = [&](const SearchProgress& progress) {
        const std::size_t judgedSoFar = judge.judged.size();
        bool agrees = progress.battles == static_cast<std::int64_t>(judgedSoFar);
        if (agrees && judgedSoFar >= 1 && judgedSoFar <= passOfJudgement.size()) {
            const int pass = passOfJudgement[judgedSoFar - 1];
            if (pass != 0) {
                agrees = progress.pass == pass && progress.passStep == stepOfPass(pass);
            }
        }
        if (!agrees && progressMismatches++ == 0) {
            ADD_FAILURE() << "progress after judgement " << judgedSoFar << ": battles "
                          << progress.battles << ", pass " << progress.pass << ", step "
                          << progress.passStep;
        }
        return true;
    };
    const SearchOutcome actual = searchCounts(bounds, settings, judge);

    EXPECT_FALSE(actual.cancelled);
    EXPECT_EQ(describe(actual.counts), describe(expected.outcome.counts));
    EXPECT_EQ(actual.battles, expected.outcome.battles);
    EXPECT_EQ(describe(actual.finalScore), describe(expected.outcome.finalScore));
    EXPECT_EQ(actual.total, expected.outcome.total);
    EXPECT_EQ(actual.battles, static_cast<std::int64_t>(judge.judged.size()));
    expectSameSequence(judge.judged, expected.judged);
    return expected;
}

Counts countsWith(std::initializer_list<std::pair<int, std::int32_t>> slots) {
    Counts counts{};
    for (const auto& [slot, count] : slots) {
        slotOf(counts, slot) = count;
    }
    return counts;
}

SearchSettings settingsOf(std::int32_t step, bool smallerOwnLosses = true,
                          bool smallerUpkeep = true, std::int32_t slotOneMinimum = 0) {
    SearchSettings settings;
    settings.step = step;
    settings.slotOneMinimum = slotOneMinimum;
    settings.ties.smallerOwnLosses = smallerOwnLosses;
    settings.ties.smallerUpkeep = smallerUpkeep;
    return settings;
}

RuleFactory stateless(Rule rule) {
    return [rule = std::move(rule)] { return rule; };
}

// ---------------------------------------------------------------------------------------
// Judges that make one rule visible each, with the outcome worked out by hand.

struct HandCase {
    std::string name;
    Counts bounds;
    SearchSettings settings;
    RuleFactory rule;
    Counts expectedCounts;
    std::int64_t expectedBattles;
    std::int64_t expectedTotal;
};

// Prefers more units in slot 5 until it first sees a count off the tens, then fewer. The
// coarse passes therefore stay at the bound and the step-1 pass climbs down unit by unit.
RuleFactory fewerOnceFine() {
    return [] {
        auto fine = std::make_shared<bool>(false);
        return Rule([fine](const Counts& counts) {
            const std::int32_t count = slotOf(counts, 5);
            if (count % 10 != 0) {
                *fine = true;
            }
            return scoreOf(*fine ? 100000 - count : count);
        });
    };
}

std::vector<HandCase> handCases() {
    std::vector<HandCase> cases;
    // Slot 2 earns, slot 3 costs: slot 3 falls to 0 in pass 1; pruning then zeroes slot 3's
    // bound, so the pruning search no longer tries it at 10.
    cases.push_back(
        {"RaisingOneSlotAndLoweringAnother", countsWith({{2, 40}, {3, 30}}), settingsOf(10),
         stateless([](const Counts& c) { return scoreOf(3 * slotOf(c, 2) - 2 * slotOf(c, 3)); }),
         countsWith({{2, 40}}), 19, 40});
    // Peak at 37: pass 1 drops to 0, passes 4 and 5 climb back up 10 and then 1 at a time.
    cases.push_back({"UpwardMovesFindAnInnerPeak", countsWith({{5, 100}}), settingsOf(1),
                     stateless([](const Counts& c) {
                         const std::int64_t off = slotOf(c, 5) - 37;
                         return scoreOf(-off * off);
                     }),
                     countsWith({{5, 37}}), 27, 37});
    // Equal enemy losses: the smaller own loss wins while "мин $ потерь" is checked.
    cases.push_back({"OwnLossBreaksTies", countsWith({{4, 25}}), settingsOf(10, true, false),
                     stateless([](const Counts& c) { return scoreOf(100, slotOf(c, 4)); }),
                     Counts{}, 11, 0});
    cases.push_back({"NoTieBreakKeepsTheBoundAndTriesOneStepDown", countsWith({{4, 25}}),
                     settingsOf(10, false, false),
                     stateless([](const Counts& c) { return scoreOf(100, slotOf(c, 4)); }),
                     countsWith({{4, 25}}), 16, 25});
    // Only "мин жалование войск": own loss ignored, equal upkeep, so longer jumps 15, 5, 0.
    cases.push_back({"UpkeepBoxAloneJumpsFurtherDown", countsWith({{4, 25}}),
                     settingsOf(10, false, true),
                     stateless([](const Counts& c) { return scoreOf(100, slotOf(c, 4)); }),
                     countsWith({{4, 25}}), 20, 25});
    // Own loss falls and upkeep grows with the count: with both boxes own loss decides...
    cases.push_back(
        {"OwnLossOutranksUpkeep", countsWith({{4, 25}}), settingsOf(10, true, true),
         stateless([](const Counts& c) { return scoreOf(100, 100 - slotOf(c, 4), slotOf(c, 4)); }),
         countsWith({{4, 25}}), 16, 25});
    // ...and with only the upkeep box the upkeep does.
    cases.push_back(
        {"UpkeepDecidesWithoutTheOwnLossBox", countsWith({{4, 25}}), settingsOf(10, false, true),
         stateless([](const Counts& c) { return scoreOf(100, 100 - slotOf(c, 4), slotOf(c, 4)); }),
         Counts{}, 11, 0});
    cases.push_back({"UpkeepIgnoredWithOnlyTheOwnLossBox", countsWith({{4, 25}}),
                     settingsOf(10, true, false),
                     stateless([](const Counts& c) { return scoreOf(100, 100, slotOf(c, 4)); }),
                     countsWith({{4, 25}}), 16, 25});
    // A tie one step down, a gain two steps down: found only with "мин жалование войск".
    const Rule gainAtThirty = [](const Counts& c) { return scoreOf(slotOf(c, 5) == 30 ? 5 : 0); };
    cases.push_back({"UpkeepBoxTriesTwoStepsDown", countsWith({{5, 50}}),
                     settingsOf(10, true, true), stateless(gainAtThirty), countsWith({{5, 30}}), 19,
                     30});
    cases.push_back({"WithoutUpkeepBoxOnlyOneStepDown", countsWith({{5, 50}}),
                     settingsOf(10, true, false), stateless(gainAtThirty), countsWith({{5, 50}}),
                     16, 50});
    // All candidates equal: each pass jumps down until the 8-bit divisor stops it, after
    // 99, 231, 15, 159 and 63 multiples; the pruning search repeats the last pass.
    cases.push_back({"DivisorCapsTheDownwardMultiples", countsWith({{2, 1000000}}), settingsOf(1),
                     stateless([](const Counts&) { return scoreOf(7); }),
                     countsWith({{2, 1000000}}), 101 + 233 + 17 + 161 + 65 + 65 + 1, 1000000});
    // Slot 1 falls to the minimum in one clamped jump and no further.
    cases.push_back({"SlotOneStopsAtTheMinimum", countsWith({{1, 1234}}),
                     settingsOf(1000, true, true, 567),
                     stateless([](const Counts& c) { return scoreOf(-slotOf(c, 1)); }),
                     countsWith({{1, 567}}), 8, 567});
    // Slot 1 at its minimum is still pruned when it is at most the step and under 1 %.
    cases.push_back({"PruningRemovesSlotOneEvenAtTheMinimum", countsWith({{1, 5}, {2, 1000}}),
                     settingsOf(10, true, true, 5), stateless([](const Counts& c) {
                         return scoreOf(slotOf(c, 1) + slotOf(c, 2));
                     }),
                     countsWith({{2, 1000}}), 16, 1005});
    // Steps with nothing to search: each pass judges the empty army and closes with it again.
    for (const auto& [step, passes] : std::vector<std::pair<std::int32_t, int>>{
             {10000, 1}, {1000, 2}, {100, 3}, {10, 4}, {1, 5}}) {
        cases.push_back({"EmptySideAtStep" + std::to_string(step), Counts{}, settingsOf(step),
                         stateless([](const Counts&) { return scoreOf(0); }), Counts{},
                         2 * passes + 1, 0});
    }
    // More than 10000 values of one slot in one call: every one is kept as visited, so
    // none is judged twice.
    cases.push_back({"OneCallVisitsTwentyThousandValues", countsWith({{5, 20000}}), settingsOf(1),
                     fewerOnceFine(), Counts{}, 12 + 20002 + 1, 0});
    return cases;
}

class SearchByHand : public testing::TestWithParam<HandCase> {};

TEST_P(SearchByHand, EndsAsWorkedOutAndAgreesWithTheReference) {
    const HandCase& c = GetParam();
    const SearchRun expected = expectSameAsReference(c.bounds, c.settings, c.rule);
    // The hand figures check the reference itself.
    EXPECT_EQ(describe(expected.outcome.counts), describe(c.expectedCounts));
    EXPECT_EQ(expected.outcome.battles, c.expectedBattles);
    EXPECT_EQ(expected.outcome.total, c.expectedTotal);
}

INSTANTIATE_TEST_SUITE_P(CountSearch, SearchByHand, testing::ValuesIn(handCases()),
                         [](const testing::TestParamInfo<HandCase>& tested) {
                             return tested.param.name;
                         });

TEST(CountSearch, TheStepOnePassJudgesEveryValueOnTheWayDownOnce) {
    const SearchRun run = runSearch(countsWith({{5, 20000}}), settingsOf(1), fewerOnceFine());
    std::set<std::int32_t> fineValues;
    std::size_t fineJudgements = 0;
    for (const Counts& counts : run.judged) {
        const std::int32_t count = slotOf(counts, 5);
        if (count % 10 != 0) {
            fineValues.insert(count);
            ++fineJudgements;
        }
    }
    EXPECT_EQ(fineValues.size(), 18000u); // 1..19999 off the tens
    EXPECT_EQ(fineJudgements, fineValues.size());
}

// ---------------------------------------------------------------------------------------
// Pruning: which slots it removes, checked by hand.

struct PruneCase {
    std::string name;
    Counts bounds;
    std::int32_t step;
    Counts expectedCounts;
};

class Pruning : public testing::TestWithParam<PruneCase> {};

TEST_P(Pruning, RemovesSmallSlotsButHealersAndMages) {
    const PruneCase& c = GetParam();
    // Every unit earns, so the passes keep the bounds and only pruning lowers anything.
    const RuleFactory moreIsBetter = stateless([](const Counts& counts) {
        std::int64_t sum = 0;
        for (std::int32_t count : counts) {
            sum += count;
        }
        return scoreOf(sum);
    });
    const SearchRun expected = expectSameAsReference(c.bounds, settingsOf(c.step), moreIsBetter);
    EXPECT_EQ(describe(expected.outcome.counts), describe(c.expectedCounts));
}

INSTANTIATE_TEST_SUITE_P(
    CountSearch, Pruning,
    testing::Values(PruneCase{"HealersAndMagesSpared",
                              countsWith({{2, 1000}, {4, 20}, {6, 3}, {7, 4}, {8, 2}}), 10,
                              countsWith({{2, 1000}, {4, 20}, {6, 3}, {8, 2}})},
                    PruneCase{"ExactlyOnePercentKept", countsWith({{2, 981}, {4, 10}, {7, 9}}), 10,
                              countsWith({{2, 981}, {4, 10}})},
                    PruneCase{"AboveTheStepKept", countsWith({{3, 5000}, {5, 11}}), 10,
                              countsWith({{3, 5000}, {5, 11}})},
                    PruneCase{"LargerFinalStepPrunesMore", countsWith({{3, 5000}, {5, 11}}), 100,
                              countsWith({{3, 5000}})}),
    [](const testing::TestParamInfo<PruneCase>& tested) { return tested.param.name; });

// ---------------------------------------------------------------------------------------
// Broad agreement with the reference on landscapes with many ties and interplay.

std::uint64_t mix(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

// A rugged landscape: each army gets pseudo-random figures from a few values, so ties are
// common; `scale` lifts them above 2^31.
RuleFactory rugged(std::uint64_t seed, std::uint64_t spread, std::int64_t scale) {
    return stateless([seed, spread, scale](const Counts& counts) {
        std::uint64_t hash = seed;
        for (std::int32_t count : counts) {
            hash = mix(hash ^ static_cast<std::uint64_t>(count));
        }
        CandidateScore score;
        score.enemyLoss = static_cast<std::int64_t>(hash % spread) * scale;
        score.ownLoss = static_cast<std::int64_t>((hash >> 20) % spread) * scale;
        score.ownUpkeep = static_cast<std::int64_t>((hash >> 40) % spread) * scale;
        score.ownCost = static_cast<std::int64_t>(hash >> 48);
        return score;
    });
}

// A smooth landscape whose best point depends on how the slots combine.
RuleFactory interplay() {
    return stateless([](const Counts& c) {
        const std::int64_t archers = slotOf(c, 5);
        const std::int64_t warriors = slotOf(c, 2);
        const std::int64_t carriers = slotOf(c, 1);
        const std::int64_t gain =
            40 * archers + 25 * warriors + 3 * carriers - archers * archers / 2 -
            (warriors - archers) * (warriors - archers) - carriers * carriers / 8;
        return scoreOf(gain / 10, (archers + warriors) / 7, carriers);
    });
}

// A hill with its top at `top`, roughened by a little noise so that ties and detours occur.
RuleFactory noisyHill(std::uint64_t seed, Counts top) {
    return stateless([seed, top](const Counts& counts) {
        std::uint64_t hash = seed;
        std::int64_t distance = 0;
        for (std::size_t k = 0; k < counts.size(); ++k) {
            hash = mix(hash ^ static_cast<std::uint64_t>(counts[k]));
            distance += std::abs(static_cast<std::int64_t>(counts[k]) - top[k]);
        }
        return scoreOf(-distance / 3 + static_cast<std::int64_t>(hash % 3),
                       static_cast<std::int64_t>((hash >> 8) % 3),
                       static_cast<std::int64_t>((hash >> 16) % 3));
    });
}

// Slots 6 and 8 over three slots that never move from their bounds, so that each call over the
// three deeper slots judges the same eight armies and ends where it started: the shape of search
// in which whole calls are run ahead. The enemy's loss drops off a cliff when slot 8 falls below
// a level set by slot 6, and the own figures fall in steps of two and three with the army, so
// slot 8 walks down to the cliff in every call, through ties.
RuleFactory cliffOverFixedSlots() {
    return stateless([](const Counts& counts) {
        const std::int64_t six = slotOf(counts, 6);
        const std::int64_t eight = slotOf(counts, 8);
        CandidateScore score;
        score.enemyLoss = 1000 * (slotOf(counts, 2) + slotOf(counts, 3) + slotOf(counts, 5)) +
                          (eight >= 10 + 7 * (six % 5) ? 100 : 0) + (six >= 15 ? 100 : 0);
        score.ownLoss = (six + eight) / 2;
        score.ownUpkeep = (six + eight) / 3;
        return score;
    });
}

Counts cliffOverFixedSlotsBounds() { return countsWith({{2, 2}, {3, 2}, {5, 2}, {6, 60}, {8, 70}}); }

struct AgreementCase {
    std::string name;
    Counts bounds;
    std::int32_t step;
    std::int32_t slotOneMinimum;
    RuleFactory rule;
};

std::vector<AgreementCase> agreementCases() {
    std::vector<AgreementCase> cases;
    const std::vector<std::pair<std::string, Counts>> armies = {
        {"ThreeSlots", countsWith({{1, 35}, {5, 41}, {6, 12}})},
        {"WideSlots", countsWith({{2, 260}, {8, 130}})},
        {"FourSlots", countsWith({{3, 9}, {4, 14}, {7, 22}, {8, 6}})},
    };
    for (const auto& [armyName, bounds] : armies) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            cases.push_back(
                {armyName + "Rugged" + std::to_string(seed), bounds, 1, 0, rugged(seed, 4, 1)});
        }
        cases.push_back({armyName + "RuggedLarge", bounds, 1, 0, rugged(11, 6, 3000000000LL)});
        cases.push_back({armyName + "RuggedStep10", bounds, 10, 0, rugged(5, 3, 1)});
    }
    cases.push_back(
        {"SlotOneMinimumRugged", countsWith({{1, 60}, {2, 20}}), 1, 17, rugged(21, 4, 1)});
    cases.push_back(
        {"SlotOneMinimumAtTheBound", countsWith({{1, 30}, {5, 8}}), 1, 30, rugged(22, 4, 1)});
    cases.push_back({"NoisyHillFiveSlots",
                     countsWith({{1, 40}, {2, 35}, {4, 28}, {6, 30}, {7, 25}}), 1, 4,
                     noisyHill(31, countsWith({{1, 12}, {2, 20}, {4, 3}, {6, 17}, {7, 25}}))});
    cases.push_back(
        {"NoisyHillAllSlots",
         countsWith({{1, 9}, {2, 12}, {3, 7}, {4, 11}, {5, 8}, {6, 10}, {7, 6}, {8, 9}}), 1, 0,
         noisyHill(32,
                   countsWith({{1, 3}, {2, 12}, {3, 0}, {4, 6}, {5, 8}, {6, 2}, {7, 4}, {8, 5}}))});
    cases.push_back({"NoisyHillBigCounts", countsWith({{2, 52000}, {5, 17000}, {8, 800}}), 10, 0,
                     noisyHill(33, countsWith({{2, 31234}, {5, 16990}, {8, 15}}))});
    cases.push_back(
        {"InterplayStep1", countsWith({{1, 120}, {2, 90}, {5, 70}}), 1, 0, interplay()});
    cases.push_back({"InterplayStep10WithMinimum", countsWith({{1, 120}, {2, 90}, {5, 70}}), 10, 13,
                     interplay()});
    cases.push_back({"CliffOverFixedSlots", cliffOverFixedSlotsBounds(), 1, 0, cliffOverFixedSlots()});
    cases.push_back({"InterplayLargeBounds", countsWith({{1, 30000}, {2, 20000}, {5, 25000}}), 100,
                     0, interplay()});
    return cases;
}

class SearchAgreement : public testing::TestWithParam<std::tuple<AgreementCase, int>> {};

TEST_P(SearchAgreement, JudgesTheSameArmiesInTheSameOrder) {
    const auto& [c, boxes] = GetParam();
    const SearchSettings settings =
        settingsOf(c.step, (boxes & 1) != 0, (boxes & 2) != 0, c.slotOneMinimum);
    expectSameAsReference(c.bounds, settings, c.rule);
}

// Judges by a rule; one per thread.
class RuleJudge final : public CandidateJudge {
  public:
    explicit RuleJudge(Rule rule) : rule_(std::move(rule)) {}
    CandidateScore judge(const Counts& counts) override { return rule_(counts); }

  private:
    Rule rule_;
};

// The search's side of a judge that works ahead: what it is asked and what it answers.
class RecordingLookahead final : public CandidateJudge {
  public:
    RecordingLookahead(const RuleFactory& makeRule, int helpers)
        : rule_(makeRule()), own_(makeRule()), lookahead_(own_, helperJudges(makeRule, helpers)) {}

    void beforeJudging(const Counts& counts, const UpcomingCandidates& upcoming) override {
        lookahead_.beforeJudging(counts, upcoming);
    }
    bool runsCallsAhead() const override { return lookahead_.runsCallsAhead(); }
    void beforeCall(const SubtreeStart& start, const std::vector<SubtreeStart>& likelyNext) override {
        ++callsAnnounced;
        lookahead_.beforeCall(start, likelyNext);
    }
    void afterCall() override { lookahead_.afterCall(); }
    CandidateScore judge(const Counts& counts) override {
        judged.push_back(counts);
        const CandidateScore score = lookahead_.judge(counts);
        if (score != rule_(counts) && wrongScores++ == 0) {
            ADD_FAILURE() << "judgement " << judged.size() << " of " << describe(counts) << " gave "
                          << describe(score) << " for " << describe(rule_(counts));
        }
        return score;
    }

    std::vector<Counts> judged;
    int wrongScores = 0;
    int callsAnnounced = 0;

  private:
    static std::vector<std::unique_ptr<CandidateJudge>> helperJudges(const RuleFactory& makeRule, int helpers) {
        std::vector<std::unique_ptr<CandidateJudge>> judges;
        for (int helper = 0; helper < helpers; ++helper) {
            judges.push_back(std::make_unique<RuleJudge>(makeRule()));
        }
        return judges;
    }

    Rule rule_;
    RuleJudge own_;
    LookaheadJudge lookahead_;
};

TEST_P(SearchAgreement, HelperThreadsChangeNothingTheSearchAsksOrGets) {
    const auto& [c, boxes] = GetParam();
    const SearchSettings settings =
        settingsOf(c.step, (boxes & 1) != 0, (boxes & 2) != 0, c.slotOneMinimum);
    const SearchRun alone = runSearch(c.bounds, settings, c.rule);
    for (int helpers : {1, 2, 7}) {
        SCOPED_TRACE(std::to_string(helpers) + " helpers");
        RecordingLookahead judge(c.rule, helpers);
        const SearchOutcome outcome = searchCounts(c.bounds, settings, judge);
        EXPECT_EQ(judge.wrongScores, 0);
        EXPECT_EQ(describe(outcome.counts), describe(alone.outcome.counts));
        EXPECT_EQ(outcome.battles, alone.outcome.battles);
        EXPECT_EQ(describe(outcome.finalScore), describe(alone.outcome.finalScore));
        expectSameSequence(judge.judged, alone.judged);
    }
}

std::string agreementName(const testing::TestParamInfo<std::tuple<AgreementCase, int>>& tested) {
    static const char* const boxNames[] = {"NoBoxes", "OwnLossBox", "UpkeepBox", "BothBoxes"};
    return std::get<0>(tested.param).name + boxNames[std::get<1>(tested.param)];
}

// Boxes: bit 0 "мин $ потерь", bit 1 "мин жалование войск".
INSTANTIATE_TEST_SUITE_P(CountSearch, SearchAgreement,
                         testing::Combine(testing::ValuesIn(agreementCases()),
                                          testing::Values(0, 1, 2, 3)),
                         agreementName);

// ---------------------------------------------------------------------------------------
// Calls run ahead: where the search says the next calls start.

// Keeps where each call the search announces starts and where it expects the next ones.
class CallForecastJudge final : public CandidateJudge {
  public:
    explicit CallForecastJudge(Rule rule) : rule_(std::move(rule)) {}
    CandidateScore judge(const Counts& counts) override { return rule_(counts); }
    bool runsCallsAhead() const override { return true; }
    void beforeCall(const SubtreeStart& start, const std::vector<SubtreeStart>& likelyNext) override {
        announced.push_back({start, likelyNext});
    }

    struct Announced {
        SubtreeStart start;
        std::vector<SubtreeStart> likelyNext;
    };
    std::vector<Announced> announced;

  private:
    Rule rule_;
};

// Slot 8's calls: the same pass and the same slot 6, so one call of slot 8 moving its value.
bool sameCallOfSlotEight(const SubtreeStart& earlier, const SubtreeStart& later) {
    Counts without = earlier.counts;
    slotOf(without, 8) = slotOf(later.counts, 8);
    return earlier.round == later.round && earlier.depth == later.depth && without == later.counts;
}

class CallForecast : public testing::TestWithParam<int> {};

TEST_P(CallForecast, EachNextTryStartsWhereTheForecastBeforeItSaidWhicheverWayTheTryWent) {
    const int boxes = GetParam();
    const SearchSettings settings = settingsOf(1, (boxes & 1) != 0, (boxes & 2) != 0);
    CallForecastJudge judge(cliffOverFixedSlots()());
    const SearchOutcome outcome = searchCounts(cliffOverFixedSlotsBounds(), settings, judge);
    EXPECT_EQ(describe(outcome.counts), describe(runSearch(cliffOverFixedSlotsBounds(), settings,
                                                           cliffOverFixedSlots()).outcome.counts));
    int followed = 0;
    int notTheFirstGuess = 0;
    for (std::size_t i = 1; i < judge.announced.size(); ++i) {
        const auto& before = judge.announced[i - 1];
        const SubtreeStart& next = judge.announced[i].start;
        if (!sameCallOfSlotEight(before.start, next)) {
            continue;
        }
        ++followed;
        const auto found = std::find(before.likelyNext.begin(), before.likelyNext.end(), next);
        EXPECT_NE(found, before.likelyNext.end())
            << "call " << i + 1 << " starts at " << describe(next.counts) << " after "
            << describe(before.start.counts);
        notTheFirstGuess += found != before.likelyNext.begin() && found != before.likelyNext.end() ? 1 : 0;
    }
    // Enough tries were followed, and some came from a branch not forecast first.
    EXPECT_GE(followed, 10);
    EXPECT_GE(notTheFirstGuess, 1);
}

// Boxes as for the agreement: bit 0 "мин $ потерь", bit 1 "мин жалование войск". Without either,
// slot 8 stays put on this landscape.
INSTANTIATE_TEST_SUITE_P(CountSearch, CallForecast, testing::Values(1, 2, 3));

TEST(CallForecast, HelperThreadsRunningCallsAheadChangeNothingTheSearchAsksOrGets) {
    const Counts bounds = cliffOverFixedSlotsBounds();
    const SearchRun alone = runSearch(bounds, settingsOf(1), cliffOverFixedSlots());
    for (int helpers : {1, 3}) {
        SCOPED_TRACE(std::to_string(helpers) + " helpers");
        RecordingLookahead judge(cliffOverFixedSlots(), helpers);
        const SearchOutcome outcome = searchCounts(bounds, settingsOf(1), judge);
        EXPECT_GT(judge.callsAnnounced, 20);
        EXPECT_EQ(judge.wrongScores, 0);
        EXPECT_EQ(outcome.battles, alone.outcome.battles);
        EXPECT_EQ(describe(outcome.finalScore), describe(alone.outcome.finalScore));
        expectSameSequence(judge.judged, alone.judged);
    }
}

// ---------------------------------------------------------------------------------------
// Cancelling from the progress report.

class Cancelling : public testing::TestWithParam<std::int64_t> {
  protected:
    // The run of case RaisingOneSlotAndLoweringAnother (19 judgements), refused at judgement
    // `GetParam()`, next to the reference's whole run.
    void SetUp() override {
        const RuleFactory rule =
            stateless([](const Counts& c) { return scoreOf(3 * slotOf(c, 2) - 2 * slotOf(c, 3)); });
        SearchSettings settings = settingsOf(10);
        expected = runReference(bounds, settings, rule);
        const std::int64_t stopAfter = GetParam();
        settings.onCandidate = [stopAfter](const SearchProgress& progress) {
            return progress.battles < stopAfter;
        };
        cancelled = runSearch(bounds, settings, rule);
    }

    const Counts bounds = countsWith({{2, 40}, {3, 30}});
    SearchRun expected;
    SearchRun cancelled;
};

TEST_P(Cancelling, ReportsCancelledAfterJudgingTheSameArmiesUpToTheRefusal) {
    const auto stopAfter = static_cast<std::size_t>(GetParam());
    ASSERT_LE(stopAfter, expected.judged.size());
    EXPECT_TRUE(cancelled.outcome.cancelled);
    ASSERT_GE(cancelled.judged.size(), stopAfter);
    expectSameSequence(
        std::vector<Counts>(cancelled.judged.begin(), cancelled.judged.begin() + GetParam()),
        std::vector<Counts>(expected.judged.begin(), expected.judged.begin() + GetParam()));
}

TEST_P(Cancelling, JudgesNothingAfterTheRefusal) {
    EXPECT_EQ(cancelled.judged.size(), static_cast<std::size_t>(GetParam()));
    EXPECT_EQ(cancelled.outcome.battles, GetParam());
}

// The first judgement, one inside pass 1, one in the pruning search, and the very last.
INSTANTIATE_TEST_SUITE_P(CountSearch, Cancelling, testing::Values(1, 2, 17, 19));

TEST(CountSearch, KnowsTheFinalSteps) {
    for (std::int64_t step : {1, 10, 100, 1000, 10000}) {
        EXPECT_TRUE(isSearchStep(step)) << step;
    }
    for (std::int64_t step :
         std::vector<std::int64_t>{0, -1, 2, 20, 99, 101, 100000, 4294967296 + 100}) {
        EXPECT_FALSE(isSearchStep(step)) << step;
    }
}

} // namespace
} // namespace torvik
