/*
 * Turns battle file text into the results the page shows: costs, hints, fought battles and
 * optimiser runs. Each call that takes a file reads it afresh and, if it is refused, returns with
 * only the error filled in. Optimiser calls share two helpers, one turning the page's request into
 * search options and one turning a finished search into output. No state is kept here between
 * calls, so a deep search split over several calls needs its start results handed back in.
 */
#include "web/web_calculator.h"

#include "web/battle_text.h"

#include "army/army_cost.h"
#include "calculator/unit_hints.h"
#include "battle_file/battle_file.h"
#include "results/result_json.h"
#include "results/result_text.h"
#include "engine/battle_command.h"
#include "engine/prepare_battle.h"
#include "optimiser/optimiser.h"
#include "optimiser/progress_text.h"
#include "text/number_format.h"

#include <algorithm>
#include <cmath>

namespace torvik::web {

SideCost sideCost(const ArmyInput& army) {
    const ArmyCost figures = computeArmyCost(army.counts, army.levels, army.upkeepLevel);
    return {figures.cost, figures.upkeep, formatGrouped(figures.cost),
            formatGrouped(std::ceil(figures.upkeep))};
}

std::string validateBattle(const std::string& battleFile) {
    const BattleFileResult parsed = readBattleText(battleFile);
    return parsed.scenario ? std::string() : battleFileProblem(parsed.error);
}

BattleOutput fightBattleFile(const std::string& battleFile) {
    BattleOutput output;
    const BattleFileResult parsed = readBattleText(battleFile);
    if (!parsed.scenario) {
        output.error = battleFileProblem(parsed.error);
        return output;
    }
    Report report;
    const BattleResult result = fightBattle(*parsed.scenario, report);
    output.report = report.text();
    output.json = battleJson(report, result, makeBattleContext(*parsed.scenario));
    return output;
}

CostOutput armyCosts(const std::string& battleFile) {
    CostOutput output;
    const BattleFileResult parsed = readBattleText(battleFile);
    if (!parsed.scenario) {
        output.error = battleFileProblem(parsed.error);
        return output;
    }
    output.attacker = sideCost(parsed.scenario->attacker);
    output.defender = sideCost(parsed.scenario->defender);
    return output;
}

HintOutput unitHints(const std::string& battleFile, char decimalSeparator) {
    HintOutput output;
    const BattleFileResult parsed = readBattleText(battleFile);
    if (!parsed.scenario) {
        output.error = battleFileProblem(parsed.error);
        return output;
    }
    const BattleScenario& scenario = *parsed.scenario;
    const BattleInput prepared = prepareBattle(scenario, nullptr);
    const UnitHints hints =
        buildUnitHints(scenario, prepared, placesFor(scenario.buildings), decimalSeparator);
    output.units = hints.units;
    output.places = hints.places;
    return output;
}

namespace {

// The progress callback holds `request` by reference, so the options must not outlive it. The
// callers here use them only inside the call that received the request.
OptimiserOptions optionsOf(const OptimiserRequest& request) {
    OptimiserOptions options;
    options.side = request.side;
    options.search.step = request.step;
    options.search.slotOneMinimum = request.minimum;
    options.search.ties = {request.minimiseLosses, request.minimiseUpkeep};
    options.deepStarts = request.deepStarts;
    if (request.onProgress) {
        // An interval of zero or less becomes 1, which keeps the remainder below from dividing by
        // zero.
        const std::int64_t every = request.progressEvery > 0 ? request.progressEvery : 1;
        options.search.onCandidate = [&request, every](const SearchProgress& progress) {
            // True lets the search go on. With an interval of 1000, 1500 battles leave a remainder
            // of 500 and the page is not called; at 2000 the page is called and its answer
            // decides.
            return progress.battles % every != 0 || request.onProgress(progress);
        };
    }
    return options;
}

// What the page gets from a run: the counts, and for a finished run the optimised battle's
// report as torvik-battle prints it.
OptimiserOutput outputOf(BattleScenario& scenario, Side side, const OptimiserResult& result) {
    OptimiserOutput output;
    output.error = result.error;
    output.cancelled = result.cancelled;
    output.battles = result.battles;
    output.counts = result.counts;
    output.startCounts = result.startCounts;
    output.offerStartCounts = result.offerStartCounts;
    output.deepWinner = result.deepWinner;
    // A failed or cancelled run keeps its counts and flags but gets no text or JSON, and the
    // scenario is left as it was.
    if (!result.error.empty() || result.cancelled) {
        return output;
    }
    // The search result holds counts, not a report, so the best army is put into the caller's
    // scenario and fought once more to produce one. This changes the scenario, which is why the
    // callers keep a non-const one.
    scenario.army(side).counts = result.counts;
    Report report;
    fightBattle(scenario, report);
    // A cancelled search has returned above, so what is shown is always a finished one.
    constexpr bool kInterrupted = false;
    output.text = optimiserText(report, result, kInterrupted);
    output.json = optimiserJson(report, result, kInterrupted);
    return output;
}

} // namespace

OptimiserOutput optimiseBattleFile(const std::string& battleFile, const OptimiserRequest& request) {
    BattleFileResult parsed = readBattleText(battleFile);
    if (!parsed.scenario) {
        OptimiserOutput output;
        output.error = battleFileProblem(parsed.error);
        return output;
    }
    // The search has finished by the time outputOf runs, so the counts written into the same
    // scenario there cannot disturb it.
    return outputOf(*parsed.scenario, request.side, optimise(*parsed.scenario, optionsOf(request)));
}

DeepStartOutput deepStartOfBattleFile(const std::string& battleFile, const OptimiserRequest& request, int index) {
    DeepStartOutput output;
    const BattleFileResult parsed = readBattleText(battleFile);
    if (!parsed.scenario) {
        output.error = battleFileProblem(parsed.error);
        return output;
    }
    // Checked before any searching. The upper bound is exclusive, so the message names the last
    // accepted index, one below the constant.
    if (index < 0 || index >= kMostDeepStarts) {
        output.error = "номер старта глубокого поиска должен быть от 0 до " + std::to_string(kMostDeepStarts - 1);
        return output;
    }
    const DeepStartOutcome outcome = optimiseDeepStart(*parsed.scenario, optionsOf(request), index);
    output.error = outcome.error;
    output.start = outcome.start;
    return output;
}

OptimiserOutput deepSearchOfBattleFile(const std::string& battleFile, const OptimiserRequest& request,
                                       std::vector<DeepStartResult> starts, int workers) {
    BattleFileResult parsed = readBattleText(battleFile);
    if (!parsed.scenario) {
        OptimiserOutput output;
        output.error = battleFileProblem(parsed.error);
        return output;
    }
    // `starts` is moved from here and must not be read afterwards. The combined result then takes
    // the same path as a single-call search, including the replay for the report.
    const OptimiserResult result =
        combineDeepOptimisation(*parsed.scenario, optionsOf(request), std::move(starts), workers);
    return outputOf(*parsed.scenario, request.side, result);
}

std::string deepProgressText(const OptimiserRequest& request, std::vector<DeepStartResult> starts, int pass,
                             std::int32_t passStep) {
    SearchProgress progress;
    progress.starts = static_cast<int>(starts.size());
    // Must be counted before `starts` is moved into the combination below. With eight starts of
    // which three are finished, the line gets 3 done out of 8.
    progress.startsDone = static_cast<int>(
        std::count_if(starts.begin(), starts.end(), [](const DeepStartResult& start) { return start.finished; }));
    progress.pass = pass;
    progress.passStep = passStep;
    // Unfinished starts are passed in too, so battles, score and counts describe the search as it
    // stands and not just its finished part. The tie rules are the request's, the same two that
    // optionsOf gives the search.
    const DeepOutcome standing =
        combineDeepStarts(std::move(starts), {request.minimiseLosses, request.minimiseUpkeep}, 1);
    progress.battles = standing.battles;
    progress.best = standing.score;
    progress.bestCounts = standing.counts;
    return progressText(progress);
}

} // namespace torvik::web
