#pragma once
// The web edition's entry points: each takes a battle file's JSON text, as the CLI and the
// window read it, and returns what the page shows. A thin layer over the core: it reads the
// file, calls the same core functions as the CLI and the window, and writes with the CLI's
// output functions, so a report in the browser is byte for byte the CLI's.
// Knows nothing of JavaScript; bindings.cpp hands these functions to the page.

#include "army/army_input.h"
#include "data/game_types.h"
#include "fortifications/building_places.h"
#include "optimiser/count_search.h"
#include "optimiser/deep_search.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace torvik::web {

// The reader's message for a refused file ("attacker.counts[3]: must be ..."); empty if the
// file is a valid battle.
std::string validateBattle(const std::string& battleFile);

struct BattleOutput {
    std::string error;  // set when the file was refused; then nothing else is
    std::string report; // the report lines as `torvik-battle battle` prints them
    std::string json;   // what `torvik-battle battle --json` prints
};

BattleOutput fightBattleFile(const std::string& battleFile);

struct SideCost {
    double cost = 0;         // not rounded
    double upkeep = 0;       // not rounded
    std::string costText;    // the cost field's text ("5'000")
    std::string upkeepText;  // the upkeep field's text
};

struct CostOutput {
    std::string error;
    SideCost attacker;
    SideCost defender;
};

// One army's figures.
SideCost sideCost(const ArmyInput& army);

// Money value and upkeep of both armies, as the cost panels show them.
CostOutput armyCosts(const std::string& battleFile);

struct HintOutput {
    std::string error;
    std::array<SlotArray<std::string>, 2> units; // attacker, defender; slot 1..8
    std::array<std::string, kBuildingPlaceCount> places; // building places 1..9
};

// The hints of the unit pictures and building places; lines are separated by "\n\r" as in
// the window, numbers written with `decimalSeparator`.
HintOutput unitHints(const std::string& battleFile, char decimalSeparator);

struct OptimiserRequest {
    Side side = Side::Attacker;
    std::int32_t step = 100; // 1, 10, 100, 1000 or 10000
    std::int32_t minimum = 0;
    bool minimiseLosses = true;
    bool minimiseUpkeep = true;
    int deepStarts = 0; // a deep search from this many starts; 0 for the classic search
    std::int64_t progressEvery = 1000; // candidates between two progress calls
    // Gets how far the search has come; returning false cancels.
    std::function<bool(const SearchProgress&)> onProgress;
};

struct OptimiserOutput {
    std::string error;
    bool cancelled = false;
    std::int64_t battles = 0;
    SlotArray<std::int32_t> counts{};
    SlotArray<std::int32_t> startCounts{}; // the entered counts, slot 1 raised to the minimum
    bool offerStartCounts = false;         // "<" may show the start counts again
    int deepWinner = -1;                   // a deep search's start (from 0) whose best army is the answer
    std::string text; // what `torvik-battle optimise` prints
    std::string json; // what `torvik-battle optimise --json` prints
};

OptimiserOutput optimiseBattleFile(const std::string& battleFile, const OptimiserRequest& request);

// A deep search spread over the page's workers: each runs some of the starts, one at a time,
// and the page hands all their results back to be combined by the core's rule.
struct DeepStartOutput {
    std::string error;
    DeepStartResult start;
};
// Start `index` (from 0) of a deep search of the battle; `request.onProgress` hears how it stands.
DeepStartOutput deepStartOfBattleFile(const std::string& battleFile, const OptimiserRequest& request, int index);
// The deep search's output from its starts' results in start order, run on `workers` workers:
// what optimiseBattleFile gives with `deepStarts` set to their number.
OptimiserOutput deepSearchOfBattleFile(const std::string& battleFile, const OptimiserRequest& request,
                                       std::vector<DeepStartResult> starts, int workers);
// The progress line of a deep search whose starts stand as `starts` say (those not begun with
// no battles), the pass and step those running are at.
std::string deepProgressText(const OptimiserRequest& request, std::vector<DeepStartResult> starts, int pass,
                             std::int32_t passStep);

} // namespace torvik::web
