#include "calculator/sweep/outcome_map.h"

#include "army/army_cost.h"
#include "engine/prepare_battle.h"
#include "engine/run_battle.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <optional>

namespace torvik {
namespace {

// Cells a thread takes at a time: large enough that taking them costs nothing next to playing
// them, small enough that the threads finish together.
constexpr std::int64_t kBlockCells = 256;

// Plays the cells of one map on one thread: the battle is prepared again only when an input
// that changes the preparation takes a new value, and counts and retreat thresholds are
// replaced in the prepared battle.
class CellPlayer {
  public:
    CellPlayer(const BattleScenario& scenario, const std::vector<SweepAxis>& axes)
        : scenario_(scenario), axes_(axes) {}

    SweepCell play(const std::array<std::int64_t, 2>& values) {
        std::array<std::int64_t, 2> preparedFor{};
        for (std::size_t a = 0; a < axes_.size(); ++a) {
            preparedFor[a] = changesPreparation(axes_[a].input) ? values[a] : 0;
        }
        if (preparedFor != preparedFor_) {
            prepare(values, preparedFor);
        }
        for (std::size_t a = 0; a < axes_.size(); ++a) {
            replace(axes_[a].input, values[a]);
        }
        return sweepCellOf(runBattle(input_, context_, nullptr), context_);
    }

  private:
    void prepare(const std::array<std::int64_t, 2>& values, const std::array<std::int64_t, 2>& preparedFor) {
        BattleScenario changed = scenario_;
        for (std::size_t a = 0; a < axes_.size(); ++a) {
            if (changesPreparation(axes_[a].input)) {
                setSweepInput(changed, axes_[a].input, values[a]);
            }
        }
        input_ = prepareBattle(changed, nullptr);
        context_ = makeBattleContext(changed);
        preparedFor_ = preparedFor;
    }

    void replace(const SweepInput& input, std::int64_t value) {
        const std::size_t side = sideIndex(input.side);
        if (input.kind == SweepInputKind::Retreat) {
            context_.retreatThreshold[side] = static_cast<int>(value);
        } else if (input.kind == SweepInputKind::Count) {
            const ArmyInput& army = scenario_.army(input.side);
            SlotArray<std::int32_t>& counts = counts_[side];
            counts[static_cast<std::size_t>(input.index)] = static_cast<std::int32_t>(value);
            (side == 0 ? input_.attacker : input_.defender).slots[static_cast<std::size_t>(input.index)].count =
                static_cast<double>(value);
            context_.armyValue[side] = shownArmyValue(computeArmyCost(counts, army.levels, army.upkeepLevel).cost);
        }
    }

    const BattleScenario& scenario_;
    const std::vector<SweepAxis>& axes_;
    // The counts of both sides, with the count axes' values written in.
    std::array<SlotArray<std::int32_t>, 2> counts_{scenario_.attacker.counts, scenario_.defender.counts};
    std::optional<std::array<std::int64_t, 2>> preparedFor_;
    BattleInput input_{};
    BattleContext context_{};
};

// The order the cells are played in: all cells of one preparation together, so that each
// thread prepares as seldom as it can. Only a grid whose x alone changes the preparation is
// played column after column; every other map row after row.
struct PlayOrder {
    std::int64_t width = 1;
    std::int64_t height = 1;
    bool byColumns = false;

    std::array<std::int64_t, 2> cellAt(std::int64_t position) const {
        return byColumns ? std::array{position / height, position % height}
                         : std::array{position % width, position / width};
    }
};

} // namespace

OutcomeMap::OutcomeMap(std::vector<SweepAxis> axes)
    : axes_(std::move(axes)), width_(axes_.empty() ? 0 : axes_[0].valueCount()),
      height_(axes_.size() > 1 ? axes_[1].valueCount() : 1),
      cells_(static_cast<std::size_t>(width_ * height_)) {}

std::int64_t OutcomeMap::inputValue(std::size_t axis, std::int64_t x, std::int64_t y) const {
    return axes_[axis].value(axis == 0 ? x : y);
}

BattleScenario OutcomeMap::cellScenario(const BattleScenario& scenario, std::int64_t x, std::int64_t y) const {
    BattleScenario changed = scenario;
    for (std::size_t a = 0; a < axes_.size(); ++a) {
        setSweepInput(changed, axes_[a].input, inputValue(a, x, y));
    }
    return changed;
}

SweepCell sweepCellOf(const BattleResult& result, const BattleContext& context) {
    SweepCell cell;
    cell.lossValue = result.lossValue;
    cell.armyValue = context.armyValue;
    cell.outcome = result.outcome;
    cell.rounds = static_cast<std::uint8_t>(result.roundsPlayed);
    return cell;
}

SweepResult sweepOutcomes(const BattleScenario& scenario, const std::vector<SweepAxis>& axes,
                          const SweepOptions& options) {
    SweepResult result;
    result.error = checkSweepAxes(scenario, axes);
    if (!result.error.empty()) {
        return result;
    }
    result.map = OutcomeMap(axes);
    OutcomeMap& map = result.map;
    const PlayOrder order{map.width(), map.height(),
                          axes.size() == 2 && changesPreparation(axes[0].input) && !changesPreparation(axes[1].input)};
    const std::int64_t cellCount = map.cellCount();
    std::atomic<std::int64_t> nextBlock{0};
    std::atomic<std::int64_t> cellsDone{0};
    std::atomic<bool> stopping{false};
    std::atomic<bool> cancelled{false};
    std::mutex failureMutex;
    std::exception_ptr failure;

    // Each thread writes only the cells of the blocks it took.
    const auto playBlocks = [&](bool reports) {
        try {
            CellPlayer player(scenario, axes);
            while (!stopping.load(std::memory_order_relaxed)) {
                if (options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed)) {
                    cancelled = true;
                    stopping = true;
                    break;
                }
                const std::int64_t begin = nextBlock.fetch_add(kBlockCells, std::memory_order_relaxed);
                if (begin >= cellCount) {
                    break;
                }
                const std::int64_t end = std::min(begin + kBlockCells, cellCount);
                for (std::int64_t position = begin; position < end; ++position) {
                    const auto [x, y] = order.cellAt(position);
                    map.cell(x, y) = player.play({axes[0].value(x), axes.size() > 1 ? axes[1].value(y) : 0});
                }
                const std::int64_t done = cellsDone.fetch_add(end - begin, std::memory_order_relaxed) + (end - begin);
                if (reports && options.onProgress && !options.onProgress({done, cellCount})) {
                    cancelled = true;
                    stopping = true;
                }
            }
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            if (!failure) {
                failure = std::current_exception();
            }
            stopping = true;
        }
    };

    std::vector<std::thread> helpers;
    for (int i = 1; i < options.threads; ++i) {
        try {
            helpers.push_back(options.startThread([&playBlocks] { playBlocks(false); }));
        } catch (const std::exception&) {
            break; // the system gives no more threads: the map is played on those it gave
        }
    }
    result.threads = 1 + static_cast<int>(helpers.size());
    playBlocks(true);
    for (std::thread& helper : helpers) {
        helper.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    result.cancelled = cancelled;
    if (!result.cancelled && options.onProgress) {
        options.onProgress({cellCount, cellCount}); // the helpers may have played the last blocks
    }
    return result;
}

} // namespace torvik
