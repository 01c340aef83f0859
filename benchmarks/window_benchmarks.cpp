// How quickly the window answers a player: one count typed refreshes the cost panel, every
// unit hint and the report's preamble; and what an optimisation started from the window loses
// to keeping the window alive, against the same search run as the headless calculator runs it.
//
// Offscreen by default; under a real display (QT_QPA_PLATFORM=xcb with Xvfb, say) the
// optimiser figures include real repaints.

#include "app/main_window.h"
#include "army/widgets/army_panel.h"
#include "battle_file/battle_file.h"
#include "optimiser/optimiser.h"
#include "optimiser/widgets/optimiser_panel.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>
#include <stdexcept>

namespace torvik {
namespace {

// A defender's optimisation at step 1 of about 300 000 battles: long enough for the window to
// take in its events several times while it runs.
BattleScenario defenderOptimisation() {
    const BattleFileResult read = loadBattleFile(TORVIK_BENCHMARK_DATA "/defender-optimisation.json",
                                                 builtInEffectSettings());
    if (!read.scenario) {
        throw std::runtime_error("cannot read the benchmark battle: " + read.error.message);
    }
    return *read.scenario;
}

ProgramFolder scratchFolder(const QTemporaryDir& folder) {
    return ProgramFolder{QDir(folder.path()), folder.filePath(QStringLiteral("Config.ini")), folder.path(),
                         folder.filePath(QStringLiteral("cache"))};
}

void CountChangeRefreshesCostHintsAndPreamble(benchmark::State& state) {
    QTemporaryDir folder;
    MainWindow window(scratchFolder(folder), ConfigValues{});
    window.show();
    QLineEdit* field = window.armyPanel(Side::Attacker).countField(5);
    int count = 0;
    for (auto _ : state) {
        field->setText(QString::number(1000 + (count++ % 500)));
    }
}
BENCHMARK(CountChangeRefreshesCostHintsAndPreamble)->Unit(benchmark::kMicrosecond);

double milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each iteration runs the search twice, as the headless calculator runs it and from the
// window's "оптимизировать" (progress shown and events taken in at the window's steady rate,
// then the closing battle, its report and the wave store). This machine's speed drifts by tens
// of percent over minutes, so the two are compared run by run rather than benchmark by benchmark.
void DefenderOptimisationFromTheWindowAgainstHeadless(benchmark::State& state) {
    const BattleScenario scenario = defenderOptimisation();
    OptimiserOptions options;
    options.side = Side::Defender;
    options.search.step = 1;
    QTemporaryDir folder;
    MainWindow window(scratchFolder(folder), ConfigValues{});
    window.show();
    QApplication::processEvents();
    std::vector<double> headless;
    std::vector<double> fromWindow;
    std::vector<double> ratios;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(optimise(scenario, options).battles);
        const auto headlessEnd = std::chrono::steady_clock::now();
        window.loadScenario(scenario);
        window.optimiserPanel(Side::Defender).stepField()->setText(QStringLiteral("1"));
        const auto windowStart = std::chrono::steady_clock::now();
        window.runOptimiser(Side::Defender);
        const auto windowEnd = std::chrono::steady_clock::now();
        headless.push_back(milliseconds(headlessEnd - start));
        fromWindow.push_back(milliseconds(windowEnd - windowStart));
        ratios.push_back(fromWindow.back() / headless.back());
    }
    state.counters["headless_ms"] = median(headless);
    state.counters["window_ms"] = median(fromWindow);
    state.counters["loss_percent"] = (median(ratios) - 1.0) * 100.0;
}
BENCHMARK(DefenderOptimisationFromTheWindowAgainstHeadless)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace
} // namespace torvik

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
