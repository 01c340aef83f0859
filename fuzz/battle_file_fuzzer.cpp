// Any text as a battle file: it is refused with a clean one-line message, or it reads into a battle (and
// a history) that writes back to the same and plays without a NaN, an infinity or a negative count.

#include "battle_file/battle_file.h"
#include "engine/battle_command.h"
#include "fuzz_check.h"

#include <cmath>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    using namespace torvik;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // No base folder: file references name nothing that exists and are refused.
    const BattleFileResult read = parseBattleFile(text, builtInEffectSettings(), "/nonexistent");
    if (!read.scenario) {
        FUZZ_EXPECT(!read.error.message.empty() && fuzz::isOneCleanLine(read.error.message));
        FUZZ_EXPECT(fuzz::isOneCleanLine(read.error.path));
        return 0;
    }
    const BattleFileResult again =
        parseBattleFile(writeBattleFile(*read.scenario, read.history), builtInEffectSettings());
    FUZZ_EXPECT(again.scenario && *again.scenario == *read.scenario && again.history == read.history);

    Report report;
    const BattleResult result = fightBattle(*read.scenario, report);
    const std::string lines = report.text();
    FUZZ_EXPECT(lines.find("nan") == std::string::npos && lines.find("inf") == std::string::npos);
    for (const auto& side : result.survivors) {
        for (double count : side) {
            FUZZ_EXPECT(std::isfinite(count) && count >= 0);
        }
    }
    return 0;
}
