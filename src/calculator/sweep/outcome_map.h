#pragma once
// "Что если": a map of outcomes over one input (a line) or two (a grid). Every cell is one
// quiet battle of the scenario with the cell's inputs written in. The battle is prepared once
// for each value of the inputs that change the preparation (buildings, specialisation, magic)
// and only counts and retreat thresholds are replaced otherwise, as the optimiser does; a cell
// is the same as the whole battle of the changed scenario.
//
// The cells are shared out among threads in blocks; each cell depends on its inputs alone, so
// the map is the same for any number of threads.

#include "calculator/sweep/sweep_axis.h"
#include "engine/battle_records.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace torvik {

// One cell's figures, kept small: a million of them make a map.
struct SweepCell {
    std::array<double, 2> lossValue{};    // [attacker, defender], money
    std::array<double, 2> armyValue{};    // as the cost fields show it
    std::array<Outcome, 2> outcome{Outcome::Won, Outcome::Won};
    std::uint8_t rounds = 0;

    // The share of the army value lost, in per cent (0 for an army worth nothing).
    double lossPercent(std::size_t side) const {
        return armyValue[side] > 0 ? lossValue[side] / armyValue[side] * 100.0 : 0.0;
    }
    friend bool operator==(const SweepCell&, const SweepCell&) = default;
};

// The axes of a map and its cells, row after row: x runs fastest.
class OutcomeMap {
  public:
    OutcomeMap() = default;
    explicit OutcomeMap(std::vector<SweepAxis> axes);

    const std::vector<SweepAxis>& axes() const { return axes_; }
    std::int64_t width() const { return width_; }   // values of x
    std::int64_t height() const { return height_; } // values of y; 1 for a line
    std::int64_t cellCount() const { return width_ * height_; }
    const SweepCell& cell(std::int64_t x, std::int64_t y = 0) const { return cells_[index(x, y)]; }
    SweepCell& cell(std::int64_t x, std::int64_t y = 0) { return cells_[index(x, y)]; }
    // The value of axis `axis` (0 for x, 1 for y) at the cell's column or row.
    std::int64_t inputValue(std::size_t axis, std::int64_t x, std::int64_t y = 0) const;
    // The scenario with the inputs of cell (x, y) written in: what a click on the cell applies.
    BattleScenario cellScenario(const BattleScenario& scenario, std::int64_t x, std::int64_t y = 0) const;
    // The bytes the cells take.
    std::size_t cellBytes() const { return cells_.capacity() * sizeof(SweepCell); }

  private:
    std::size_t index(std::int64_t x, std::int64_t y) const { return static_cast<std::size_t>(y * width_ + x); }

    std::vector<SweepAxis> axes_;
    std::int64_t width_ = 0;
    std::int64_t height_ = 0;
    std::vector<SweepCell> cells_;
};

struct SweepProgress {
    std::int64_t cellsDone = 0;
    std::int64_t cellCount = 0;
};

// Starts `work` on a thread of its own, or throws as std::thread does when it cannot (the
// optimiser's starter has the same form).
using SweepThreadStarter = std::function<std::thread(std::function<void()> work)>;

struct SweepOptions {
    // Threads that play cells, this one included; the map is the same for any number.
    int threads = 1;
    // A thread the system refuses leaves the map to the threads already running.
    SweepThreadStarter startThread = [](std::function<void()> work) { return std::thread(std::move(work)); };
    // Called on the calling thread after every block of cells it played, and once more with
    // every cell done when the map is finished; returning false cancels.
    std::function<bool(const SweepProgress&)> onProgress{};
    // Set from any thread to cancel.
    const std::atomic<bool>* cancel = nullptr;
};

struct SweepResult {
    std::string error;      // set when the axes were refused; nothing was played
    bool cancelled = false; // the map is then incomplete
    int threads = 1;        // the threads that played, this one included
    OutcomeMap map;
};

// The map of `scenario` over `axes` (one or two, checked with checkSweepAxes first).
SweepResult sweepOutcomes(const BattleScenario& scenario, const std::vector<SweepAxis>& axes,
                          const SweepOptions& options = {});

// The cell of a battle played to `result` from `context`.
SweepCell sweepCellOf(const BattleResult& result, const BattleContext& context);

} // namespace torvik
