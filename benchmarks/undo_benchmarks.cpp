// What the undo history costs: the memory held by a full history of 200 steps, counted by
// the allocator, on a heavy case (both magic lists full, a battle with its report stored in a
// wave every few steps), and the time one recorded change takes.

#include "calculator/calculator_state.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> liveBytes{0};

} // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    liveBytes += static_cast<long long>(malloc_usable_size(block));
    return block;
}

void operator delete(void* block) noexcept {
    if (block != nullptr) {
        liveBytes -= static_cast<long long>(malloc_usable_size(block));
        std::free(block);
    }
}

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}

namespace torvik {
namespace {

CalculatorState heavyState() {
    CalculatorState state(builtInEffectSettings());
    BattleScenario battle = state.scenario();
    for (Side side : {Side::Attacker, Side::Defender}) {
        ArmyInput& army = battle.army(side);
        army.counts = {100, 300, 200, 150, 120, 80, 60, 40};
        while (!army.magic.full()) {
            army.magic.add({0, 1, static_cast<std::uint8_t>(army.magic.count % 9), 1, 0,
                            5 + army.magic.count, 0});
        }
    }
    state.loadBattle(battle);
    state.startHistory();
    return state;
}

// One more change of a player: a count, a battle, or the next wave.
void change(CalculatorState& state, int step) {
    switch (step % 3) {
    case 0:
        state.setCount(Side::Attacker, 1 + step % 8, 100 + step);
        break;
    case 1:
        state.fightBattle();
        break;
    default:
        if (state.waves().waveNumber() < kWaveCount) {
            state.nextWave();
        } else {
            state.resetWaves();
        }
    }
}

void FullUndoHistoryMemory(benchmark::State& bench) {
    for (auto _ : bench) {
        CalculatorState state = heavyState();
        const long long before = liveBytes.load();
        for (int step = 0;
             state.history().undoCount() < kUndoStepCount || step < 3 * kWaveCount * 10; ++step) {
            change(state, step);
        }
        bench.counters["steps"] = static_cast<double>(state.history().undoCount());
        bench.counters["history_MB"] =
            static_cast<double>(liveBytes.load() - before) / (1024.0 * 1024.0);
    }
}
BENCHMARK(FullUndoHistoryMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void RecordingACountChange(benchmark::State& bench) {
    CalculatorState state = heavyState();
    for (int step = 0; step < 2 * static_cast<int>(kUndoStepCount); ++step) {
        change(state, step);
    }
    int count = 0;
    for (auto _ : bench) {
        state.setCount(Side::Defender, 1 + count % 8, 1000 + count);
        ++count;
    }
}
BENCHMARK(RecordingACountChange)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace torvik
