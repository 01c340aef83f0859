#include "optimiser/deep_search.h"

#include "optimiser/lookahead_judge.h"
#include "optimiser/useful_threads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace torvik {
namespace {

// The random starts' generator: splitmix64, the same numbers on every machine.
std::uint64_t nextRandom(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t mixed = state;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
    return mixed ^ (mixed >> 31);
}
constexpr std::uint64_t kFirstSeed = 0x746F7276696BULL; // "torvik"

// How often the caller hears how the search stands: often enough for a smooth progress line and
// a quick cancel, rarely enough to cost nothing.
constexpr std::chrono::milliseconds kReportEvery{1};
// A start writes down where it stands this often, for those reports.
constexpr std::int64_t kBattlesBetweenSnapshots = 64;
// A start that runs while threads have no start left takes that many of them as helpers, up to
// the most one search can use.
constexpr std::size_t kMostHelpersOfAStart = kMostUsefulSearchThreads - 1;

class DeepRun {
public:
    DeepRun(const SlotArray<std::int32_t>& bounds, int starts, const SearchSettings& settings, int threads)
        : threads_(threads), bounds_(bounds), settings_(settings), live_(static_cast<std::size_t>(starts)),
          starts_(static_cast<std::size_t>(starts)), running_(static_cast<std::size_t>(starts)) {
        for (int index = 0; index < starts; ++index) {
            starts_[static_cast<std::size_t>(index)].start =
                deepStartCounts(index, bounds, settings.step, settings.slotOneMinimum);
        }
    }

    // Runs starts until none is left or the search is stopped, then helps those still running;
    // on the calling thread, `report` tells the caller after every few battles.
    void work(CandidateJudge& judge, bool report) {
        try {
            for (;;) {
                HelpedStart helped(*this, judge);
                if (helped.index() < 0) {
                    break;
                }
                // Alone, a start has nobody to hand battles to.
                runStart(helped.index(), threads_ > 1 ? helped.judge() : judge, report);
            }
            helpRunningStarts(judge);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(doneMutex_);
            if (!failure_) {
                failure_ = std::current_exception();
            }
            stopped_.store(true);
        }
        const std::lock_guard<std::mutex> lock(doneMutex_);
        --working_;
        done_.notify_all();
    }

    // On the calling thread while `threads` threads work: tells the caller how the search stands
    // until they are done.
    void watch() {
        std::unique_lock<std::mutex> lock(doneMutex_);
        while (working_ > 0) {
            done_.wait_for(lock, kReportEvery, [this] { return working_ == 0; });
            if (working_ == 0) {
                break;
            }
            lock.unlock();
            tellCaller(-1, {});
            lock.lock();
        }
    }

    // A thread is about to work, or could not be started after all.
    void enlist(int threads) {
        const std::lock_guard<std::mutex> lock(doneMutex_);
        working_ += threads;
    }

    DeepOutcome finish(int threads) {
        if (failure_) {
            std::rethrow_exception(failure_);
        }
        return combineDeepStarts(std::move(starts_), settings_.ties, threads);
    }

private:
    // A start being searched, which threads with no start of their own may help.
    struct Running {
        LookaheadJudge* judge = nullptr; // while the start runs
        std::size_t helpers = 0;         // threads joined, or about to
    };

    // Takes the next start, if any is left, and lets threads with no start of their own help
    // with it while it runs; on leaving, tells its helpers to stop and waits until all have
    // returned. Taking and registering are one step, so a helper that finds nothing to help
    // knows no start is still to come.
    class HelpedStart {
    public:
        HelpedStart(DeepRun& run, CandidateJudge& judge)
            : run_(run), judge_(judge, {}, startThread, kMostHelpersOfAStart) {
            const std::lock_guard<std::mutex> lock(run_.helpMutex_);
            if (run_.next_ < run_.startCount() && !run_.stopped_.load()) {
                index_ = run_.next_++;
                run_.running_[static_cast<std::size_t>(index_)].judge = &judge_;
                ++run_.runningCount_;
                run_.startsChanged_.notify_all();
            }
        }
        ~HelpedStart() {
            if (index_ < 0) {
                return;
            }
            Running& running = run_.running_[static_cast<std::size_t>(index_)];
            std::unique_lock<std::mutex> lock(run_.helpMutex_);
            running.judge = nullptr;
            --run_.runningCount_;
            run_.startsChanged_.notify_all();
            judge_.stop();
            run_.startsChanged_.wait(lock, [&running] { return running.helpers == 0; });
        }
        HelpedStart(const HelpedStart&) = delete;
        HelpedStart& operator=(const HelpedStart&) = delete;
        int index() const { return index_; }
        CandidateJudge& judge() { return judge_; }

    private:
        DeepRun& run_;
        LookaheadJudge judge_;
        int index_ = -1;
    };

    // Joins the running start with the fewest helpers until it ends, and then the next, until
    // no start runs or is still to come. The answer is the same whoever helps.
    void helpRunningStarts(CandidateJudge& judge) {
        std::unique_lock<std::mutex> lock(helpMutex_);
        for (;;) {
            Running* helped = nullptr;
            for (Running& running : running_) {
                if (running.judge != nullptr && running.helpers < kMostHelpersOfAStart &&
                    (helped == nullptr || running.helpers < helped->helpers)) {
                    helped = &running;
                }
            }
            if (helped == nullptr) {
                if (runningCount_ == 0 && (next_ >= startCount() || stopped_.load())) {
                    return;
                }
                // Every running start has all the helpers it can use: wait for one to end.
                startsChanged_.wait(lock);
                continue;
            }
            ++helped->helpers;
            LookaheadJudge& judged = *helped->judge; // its start's thread waits for this one
            lock.unlock();
            judged.join(judge);
            lock.lock();
            --helped->helpers;
            startsChanged_.notify_all();
        }
    }

    struct Live {
        std::mutex mutex;
        SearchProgress progress; // under the mutex, while the start runs
        std::atomic<bool> begun{false};
        std::atomic<bool> finished{false};
    };

    int startCount() const { return static_cast<int>(starts_.size()); }

    void runStart(int index, CandidateJudge& judge, bool report) {
        Live& live = live_[static_cast<std::size_t>(index)];
        live.begun.store(true);
        SearchSettings settings = settings_;
        settings.onCandidate = [&](const SearchProgress& progress) {
            if (progress.battles % kBattlesBetweenSnapshots == 0) {
                {
                    const std::lock_guard<std::mutex> lock(live.mutex);
                    live.progress = progress;
                }
                if (report) {
                    tellCaller(index, progress);
                }
            }
            return !stopped_.load(std::memory_order_relaxed);
        };
        DeepStartResult& result = starts_[static_cast<std::size_t>(index)];
        result = runDeepStart(index, bounds_, settings, judge);
        const std::lock_guard<std::mutex> lock(doneMutex_);
        finished_.battles += result.battles;
        ++finished_.startsDone;
        if (result.battles > 0 && (!finishedJudged_ || isBetter(result.best, finished_.best, settings_.ties))) {
            finished_.best = result.best;
            finished_.bestCounts = result.bestCounts;
            finishedJudged_ = true;
        }
        live.finished.store(true);
    }

    // Sums up the starts for the caller; `current` is where start `index` (if any) stands, as
    // this thread knows better than its snapshot.
    void tellCaller(int index, const SearchProgress& current) {
        if (!settings_.onCandidate) {
            return;
        }
        SearchProgress total;
        bool judged = false;
        {
            const std::lock_guard<std::mutex> lock(doneMutex_);
            total = finished_;
            judged = finishedJudged_;
        }
        total.starts = startCount();
        // Only the starts running now, no more of them than threads, are looked at one by one.
        for (int start = 0; start < startCount(); ++start) {
            Live& live = live_[static_cast<std::size_t>(start)];
            if (!live.begun.load() || live.finished.load()) {
                continue;
            }
            SearchProgress progress = current;
            if (start != index) {
                const std::lock_guard<std::mutex> lock(live.mutex);
                progress = live.progress;
            }
            if (progress.battles == 0) {
                continue;
            }
            total.battles += progress.battles;
            if (total.pass == 0) {
                total.pass = progress.pass;
                total.passStep = progress.passStep;
            }
            if (!judged || isBetter(progress.best, total.best, settings_.ties)) {
                total.best = progress.best;
                total.bestCounts = progress.bestCounts;
                judged = true;
            }
        }
        if (!settings_.onCandidate(total)) {
            stopped_.store(true);
        }
    }

    const int threads_; // wanted: those the system refuses still have their starts taken by others
    const SlotArray<std::int32_t> bounds_;
    const SearchSettings& settings_;
    std::vector<Live> live_;
    std::vector<DeepStartResult> starts_;
    // Which starts are taken and which run, under the mutex.
    std::mutex helpMutex_;
    std::condition_variable startsChanged_;
    int next_ = 0;
    std::vector<Running> running_;
    int runningCount_ = 0;
    std::atomic<bool> stopped_{false};
    std::mutex doneMutex_;
    std::condition_variable done_;
    int working_ = 0;
    std::exception_ptr failure_;
    SearchProgress finished_; // the finished starts' battles, count and best army
    bool finishedJudged_ = false;
};

} // namespace

SlotArray<std::int32_t> deepStartCounts(int index, const SlotArray<std::int32_t>& bounds, std::int32_t step,
                                        std::int32_t slotOneMinimum) {
    SlotArray<std::int32_t> counts{};
    std::uint64_t state = kFirstSeed + static_cast<std::uint64_t>(index);
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        const std::int64_t bound = bounds[k];
        const std::int64_t gridPoints = bound / step; // multiples of the step below the bound
        std::int64_t value = 0;
        if (index == 0) {
            value = bound;
        } else if (index == 2) {
            value = bound / 2 / step * step;
        } else if (index > 2) {
            // One draw per slot whatever its bound, so that a slot's value depends on its own bound only.
            const auto point = static_cast<std::int64_t>(nextRandom(state) % static_cast<std::uint64_t>(gridPoints + 2));
            value = point > gridPoints ? bound : point * step;
        }
        if (k == 0 && bound > 0) {
            value = std::max<std::int64_t>(value, slotOneMinimum);
        }
        counts[k] = static_cast<std::int32_t>(value);
    }
    return counts;
}

DeepStartResult runDeepStart(int index, const SlotArray<std::int32_t>& bounds, const SearchSettings& settings,
                             CandidateJudge& judge) {
    DeepStartResult result;
    result.start = deepStartCounts(index, bounds, settings.step, settings.slotOneMinimum);
    const SearchOutcome outcome = searchCountsFrom(bounds, result.start, settings, judge);
    result.ran = true;
    result.finished = !outcome.cancelled;
    result.battles = outcome.battles;
    result.best = outcome.last.best;
    result.bestCounts = outcome.last.bestCounts;
    return result;
}

DeepOutcome combineDeepStarts(std::vector<DeepStartResult> starts, const TieBreaks& ties, int threads) {
    DeepOutcome outcome;
    outcome.threads = threads;
    for (std::size_t index = 0; index < starts.size(); ++index) {
        const DeepStartResult& start = starts[index];
        outcome.battles += start.battles;
        outcome.cancelled = outcome.cancelled || !start.finished;
        if (start.battles > 0 && (outcome.winner < 0 || isBetter(start.best, outcome.score, ties))) {
            outcome.winner = static_cast<int>(index);
            outcome.score = start.best;
            outcome.counts = start.bestCounts;
        }
    }
    outcome.starts = std::move(starts);
    return outcome;
}

int deepSearchThreads(int starts, int threads) {
    return std::clamp(threads, 1, std::clamp(starts, 1, kMostDeepStarts) * kMostUsefulSearchThreads);
}

DeepOutcome deepSearch(const SlotArray<std::int32_t>& bounds, int starts, const SearchSettings& settings,
                       const JudgeMaker& makeJudge, int threads, const ThreadStarter& startThread) {
    const int wanted = deepSearchThreads(starts, threads);
    DeepRun run(bounds, std::clamp(starts, 1, kMostDeepStarts), settings, wanted);
    std::vector<std::unique_ptr<CandidateJudge>> judges;
    for (int thread = 0; thread < wanted; ++thread) {
        judges.push_back(makeJudge());
    }
    std::vector<std::thread> workers;
    workers.reserve(judges.size());
    // One thread is this one: no thread is started (nor needed where none can be, as in the
    // browser's core).
    for (const std::unique_ptr<CandidateJudge>& judge : judges) {
        if (wanted == 1) {
            break;
        }
        run.enlist(1);
        try {
            workers.push_back(startThread([&run, &judge] { run.work(*judge, false); }));
        } catch (const std::exception&) {
            // The system gives no more threads; those started share the starts.
            run.enlist(-1);
            break;
        }
    }
    if (workers.empty()) {
        run.enlist(1);
        run.work(*judges.front(), true);
    } else {
        run.watch();
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    return run.finish(workers.empty() ? 1 : static_cast<int>(workers.size()));
}

} // namespace torvik
