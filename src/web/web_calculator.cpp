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
#include "text/number_format.h"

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

OptimiserOutput optimiseBattleFile(const std::string& battleFile, const OptimiserRequest& request) {
    OptimiserOutput output;
    BattleFileResult parsed = readBattleText(battleFile);
    if (!parsed.scenario) {
        output.error = battleFileProblem(parsed.error);
        return output;
    }
    OptimiserOptions options;
    options.side = request.side;
    options.search.step = request.step;
    options.search.slotOneMinimum = request.minimum;
    options.search.ties = {request.minimiseLosses, request.minimiseUpkeep};
    if (request.onProgress) {
        const std::int64_t every = request.progressEvery > 0 ? request.progressEvery : 1;
        options.search.onCandidate = [&request, every](const SearchProgress& progress) {
            return progress.battles % every != 0 || request.onProgress(progress);
        };
    }
    const OptimiserResult result = optimise(*parsed.scenario, options);
    output.error = result.error;
    output.cancelled = result.cancelled;
    output.battles = result.battles;
    output.counts = result.counts;
    output.startCounts = result.startCounts;
    output.offerStartCounts = result.offerStartCounts;
    if (!result.error.empty() || result.cancelled) {
        return output;
    }
    BattleScenario& scenario = *parsed.scenario;
    scenario.army(request.side).counts = result.counts;
    Report report;
    fightBattle(scenario, report);
    // A cancelled search has returned above, so what is shown is always a finished one.
    constexpr bool kInterrupted = false;
    output.text = optimiserText(report, result, kInterrupted);
    output.json = optimiserJson(report, result, kInterrupted);
    return output;
}

} // namespace torvik::web
