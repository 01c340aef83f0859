// Plays one battle file quietly many times, for counting the instructions one quiet battle takes:
//
//   valgrind --tool=callgrind --toggle-collect='torvik::runBattle*'
//       build/ci/benchmarks/quiet_battle_driver benchmarks/data/quiet-one-round.json 1000
//
// (one command line)
//
// The battle is prepared once; only runBattle plays it again and again, so the count inside it
// divided by the repetitions is the cost of one battle. The printed result lets two builds be
// checked for giving the same battle to the last bit.

#include "battle_file/battle_file.h"
#include "engine/prepare_battle.h"
#include "engine/run_battle.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace torvik {
namespace {

// The bits of every figure of the result, folded into one number.
unsigned long long resultDigest(const BattleResult& result) {
    unsigned long long digest = 1469598103934665603ULL;
    const auto mix = [&digest](double value) {
        unsigned long long bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        digest = (digest ^ bits) * 1099511628211ULL;
        digest ^= digest >> 29;
    };
    for (const SlotArray<double>& side : result.survivors) {
        for (double count : side) {
            mix(count);
        }
    }
    for (std::size_t side = 0; side < 2; ++side) {
        mix(result.survivorValue[side]);
        mix(result.lossValue[side]);
        mix(static_cast<double>(result.outcome[side]));
    }
    mix(result.roundsPlayed);
    return digest;
}

int play(const char* path, long repetitions) {
    const BattleFileResult read = loadBattleFile(path, builtInEffectSettings());
    if (!read.scenario) {
        std::fprintf(stderr, "%s: %s\n", path, read.error.message.c_str());
        return 1;
    }
    const BattleInput input = prepareBattle(*read.scenario, nullptr);
    const BattleContext context = makeBattleContext(*read.scenario);
    BattleResult result;
    unsigned long long digest = 0;
    for (long i = 0; i < repetitions; ++i) {
        result = runBattle(input, context, nullptr);
        digest ^= resultDigest(result) + static_cast<unsigned long long>(i);
    }
    std::printf("%s: %ld battles of %d rounds; survivors %.0f / %.0f; result digest %016llx\n", path,
                repetitions, result.roundsPlayed, result.survivorValue[0], result.survivorValue[1],
                resultDigest(result));
    return digest == 0 ? 2 : 0; // keeps the loop's work observable
}

} // namespace
} // namespace torvik

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s BATTLE_FILE [REPETITIONS]\n", argv[0]);
        return 1;
    }
    const long repetitions = argc == 3 ? std::atol(argv[2]) : 1000;
    if (repetitions < 1) {
        std::fprintf(stderr, "repetitions must be a positive number\n");
        return 1;
    }
    return torvik::play(argv[1], repetitions);
}
