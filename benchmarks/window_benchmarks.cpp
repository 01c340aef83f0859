// How quickly the window answers a player: one count typed refreshes the cost panel, every
// unit hint and the report's preamble.

#include "app/main_window.h"
#include "army/widgets/army_panel.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace torvik {
namespace {

void CountChangeRefreshesCostHintsAndPreamble(benchmark::State& state) {
    QTemporaryDir folder;
    MainWindow window(ProgramFolder{QDir(folder.path()), folder.filePath(QStringLiteral("Config.ini"))},
                      ConfigValues{});
    window.show();
    QLineEdit* field = window.armyPanel(Side::Attacker).countField(5);
    int count = 0;
    for (auto _ : state) {
        field->setText(QString::number(1000 + (count++ % 500)));
    }
}
BENCHMARK(CountChangeRefreshesCostHintsAndPreamble)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace torvik

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
