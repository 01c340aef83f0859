/*
 * Applies one control's command to a battle given as text and answers with the changed battle as
 * JSON text. applyFormCommand parses the battle, finds the command's handler in a table by name,
 * runs it on the parsed copy and only then asks CommandArguments whether a key was wrong, so the
 * handlers need no error path of their own. The battle and the last attack level come in with each
 * command and go back in the answer, beside the name of the undo step; nothing of them stays here
 * between calls.
 */
#include "web/form_commands.h"

#include "army/army_panel_rules.h"
#include "battle_file/battle_file.h"
#include "calculator/exact_attack_fill.h"
#include "calculator/step_names.h"
#include "magic/settings_editing.h"
#include "web/battle_text.h"

#include <functional>
#include <map>

namespace torvik::web {
namespace {

// A command's keys, checked as they are read: a page sending a wrong one learns which. A wrong
// key gives a value within its range, so the command still runs on the copy; its outcome is
// then dropped and the first problem reported.
class CommandArguments {
public:
    explicit CommandArguments(const JsonValue& command) : command_(command) {}

    // Both bounds are allowed. The comparison is made on the JSON number before it becomes an int,
    // so a value too large for an int is refused, not cut down. A fraction such as 2.5 is refused
    // as well.
    int number(const char* key, int lowest, int highest) const {
        const auto found = command_.find(key);
        if (found == command_.end() || !found->is_number_integer() || *found < lowest ||
            *found > highest) {
            refuse(std::string(key) + ": ожидалось целое число от " + std::to_string(lowest) +
                   " до " + std::to_string(highest));
            return lowest;
        }
        return found->get<int>();
    }
    std::string text(const char* key) const {
        const auto found = command_.find(key);
        if (found == command_.end() || !found->is_string()) {
            refuse(std::string(key) + ": ожидался текст");
            return {};
        }
        return found->get<std::string>();
    }
    // A missing side is refused twice, by text() and again here for the empty name; the first
    // message is the one kept. Until the command is dropped, the attacker stands in.
    Side side() const {
        const std::string name = text("side");
        if (name != "attacker" && name != "defender") {
            refuse("side: ожидалось \"attacker\" или \"defender\"");
        }
        return name == "defender" ? Side::Defender : Side::Attacker;
    }
    EffectKind effectKind() const {
        // Kinds count from 0, so the highest number taken is one below their count.
        return static_cast<EffectKind>(number("kind", 0, kEffectKindCount - 1));
    }
    const std::string& problem() const { return problem_; }

private:
    void refuse(const std::string& problem) const {
        if (problem_.empty()) {
            problem_ = problem;
        }
    }
    // Only a reference: the parsed command must outlive this object.
    const JsonValue& command_;
    // Mutable because the handlers get the arguments as const, yet reading a wrong key has to
    // leave its message here.
    mutable std::string problem_;
};

// Refers to applyFormCommand's own variables, so whatever a handler changes is already in place
// when the answer is written.
struct FormState {
    BattleScenario& scenario;
    AttackLevel& lastAttackLevel;
    // Reads "side" afresh at each call; a handler may call it repeatedly, since a repeated refusal
    // changes nothing.
    ArmyInput& army(const CommandArguments& arguments) { return scenario.army(arguments.side()); }
};

using Command = std::function<void(FormState&, const CommandArguments&)>;

// The window's handler of each control, by the name the page gives it.
const std::map<std::string, Command>& commands() {
    // Built at the first call and shared by later ones. A command that changes the battle needs a
    // row in commandSteps too, under the same name.
    static const std::map<std::string, Command> kCommands = {
        {"faction",
         [](FormState& state, const CommandArguments& arguments) {
             changeFaction(state.army(arguments),
                           static_cast<Faction>(arguments.number("value", 0, kFactionCount - 1)));
         }},
        {"monsterLevel",
         [](FormState& state, const CommandArguments& arguments) {
             chooseMonsterLevel(state.army(arguments),
                                arguments.number("value", 1, kMonsterLevelCount));
         }},
        {"cycleLevel",
         [](FormState& state, const CommandArguments& arguments) {
             cycleLevel(state.army(arguments), arguments.number("slot", 1, kSlotCount));
             leaveExactMode(state.army(arguments), state.lastAttackLevel);
         }},
        {"allLevels",
         [](FormState& state, const CommandArguments& arguments) {
             setAllLevelsByRightClick(state.army(arguments));
             leaveExactMode(state.army(arguments), state.lastAttackLevel);
         }},
        {"resetCounts",
         [](FormState& state, const CommandArguments& arguments) {
             resetCounts(state.army(arguments));
         }},
        {"resetArmy",
         [](FormState& state, const CommandArguments& arguments) {
             resetArmyFully(state.army(arguments), state.lastAttackLevel);
         }},
        {"retreat",
         [](FormState& state, const CommandArguments& arguments) {
             // Text that yields no threshold leaves the old one in force, and the command still
             // succeeds.
             if (const std::optional<int> threshold = clampRetreatOnEnter(arguments.text("text"))) {
                 state.army(arguments).retreatThreshold = *threshold;
             }
         }},
        {"attackLevel",
         [](FormState& state, const CommandArguments& arguments) {
             state.army(arguments).attackLevel =
                 static_cast<AttackLevel>(arguments.number("value", 1, 3));
         }},
        {"exact",
         [](FormState& state, const CommandArguments& arguments) {
             // The level returned replaces the last one, and so reaches the page in the answer.
             state.lastAttackLevel =
                 fillExactAttack(state.scenario, arguments.side(), state.lastAttackLevel);
         }},
        {"addBuilding",
         [](FormState& state, const CommandArguments& arguments) {
             // Buildings belong to the scenario, not to one army, so this command reads no "side".
             // Kind and level count from 1, while the place in removeBuilding counts from 0.
             addBuildingFromDialog(
                 state.scenario,
                 static_cast<BuildingKind>(arguments.number("kind", 1, kBuildingKindCount)),
                 arguments.number("level", 1, kBuildingLevelCount), state.lastAttackLevel);
         }},
        {"removeBuilding",
         [](FormState& state, const CommandArguments& arguments) {
             removeBuildingFromStrip(state.scenario,
                                     arguments.number("index", 0, kBuildingPlaceCount - 1),
                                     state.lastAttackLevel);
         }},
        {"specialisation",
         [](FormState& state, const CommandArguments& arguments) {
             chooseSpecialisation(state.scenario, arguments.number("value", 0, kMaxSpecialisation),
                                  state.lastAttackLevel);
         }},
        {"settingMinimum",
         [](FormState& state, const CommandArguments& arguments) {
             // Text that gives no value leaves the setting as it was, without a refusal.
             if (const auto value = takeInValue(arguments.text("text"))) {
                 setShownMinimum(state.scenario.settings, arguments.effectKind(), *value);
             }
         }},
        {"settingMaximum",
         [](FormState& state, const CommandArguments& arguments) {
             if (const auto value = takeInValue(arguments.text("text"))) {
                 setShownMaximum(state.scenario.settings, arguments.effectKind(), *value);
             }
         }},
        {"settingRule",
         [](FormState& state, const CommandArguments& arguments) {
             // The kind's number is the index into the rules; the page sends the rule itself as 1
             // or 2.
             state.scenario.settings.rules[static_cast<std::size_t>(arguments.effectKind())] =
                 static_cast<StackingRule>(arguments.number("value", 1, 2));
         }},
        {"resetSetting",
         [](FormState& state, const CommandArguments& arguments) {
             resetKind(state.scenario.settings, builtInEffectSettings(), arguments.effectKind());
         }},
        {"resetAllSettings",
         [](FormState& state, const CommandArguments&) {
             resetAllPanels(state.scenario.settings, builtInEffectSettings());
         }},
        // The battle file as it stands, with every key written out.
        {"complete", [](FormState&, const CommandArguments&) {}},
    };
    return kCommands;
}

// The undo step each command makes, named as the window's handler names it.
const std::map<std::string, StepKind>& commandSteps() {
    // "complete" has no row because its handler changes nothing; its answer carries an empty step.
    static const std::map<std::string, StepKind> kSteps = {
        {"faction", StepKind::Faction},
        {"monsterLevel", StepKind::MonsterLevel},
        {"cycleLevel", StepKind::Level},
        {"allLevels", StepKind::Level},
        {"resetCounts", StepKind::ResetCounts},
        {"resetArmy", StepKind::ResetArmy},
        {"retreat", StepKind::Retreat},
        {"attackLevel", StepKind::AttackLevel},
        {"exact", StepKind::ExactValues},
        {"addBuilding", StepKind::Buildings},
        {"removeBuilding", StepKind::Buildings},
        {"specialisation", StepKind::Specialisation},
        {"settingMinimum", StepKind::Settings},
        {"settingMaximum", StepKind::Settings},
        {"settingRule", StepKind::Settings},
        {"resetSetting", StepKind::Settings},
        {"resetAllSettings", StepKind::Settings},
    };
    return kSteps;
}

} // namespace

// Checks the battle first, then the command's form, its name and last its keys. Each failure
// returns with only the error filled in.
FormCommandOutput applyFormCommand(const std::string& battleFile, const std::string& commandText) {
    FormCommandOutput output;
    BattleFileResult parsed = readBattleText(battleFile);
    if (!parsed.scenario) {
        output.error = battleFileProblem(parsed.error);
        return output;
    }
    // With exceptions turned off, broken JSON gives a discarded value, which is no object and so
    // fails the next check.
    const JsonValue command = JsonValue::parse(commandText, nullptr, false);
    // The order matters: a const JSON object may be indexed only by a key it has, so contains()
    // comes before the brackets.
    if (!command.is_object() || !command.contains("command") || !command["command"].is_string()) {
        output.error = "command: ожидался объект с именем команды в \"command\"";
        return output;
    }
    const auto found = commands().find(command["command"].get<std::string>());
    if (found == commands().end()) {
        output.error = "command: неизвестная команда \"" + command["command"].get<std::string>() + "\"";
        return output;
    }
    const CommandArguments arguments(command);
    // A command without this key starts from 2. One that has it with a wrong value is refused like
    // any other key, even if its handler makes no use of the level.
    auto lastAttackLevel = static_cast<AttackLevel>(
        command.contains("lastAttackLevel") ? arguments.number("lastAttackLevel", 1, 3) : 2);
    FormState state{*parsed.scenario, lastAttackLevel};
    found->second(state, arguments);
    // Can't be asked earlier, as the handler itself reads most keys. For example, cycleLevel with
    // slot 0 notes the problem, runs with slot 1, and ends here with "cycleLevel: slot: ..." while
    // the changed copy is dropped.
    if (!arguments.problem().empty()) {
        output.error = found->first + ": " + arguments.problem();
        return output;
    }
    const auto step = commandSteps().find(found->first);
    // Written after the handler has run, so both the battle and the level are the changed ones.
    // The history goes through as it was read.
    output.result = JsonValue{{"battle", battleValue(*parsed.scenario, parsed.history)},
                              {"lastAttackLevel", static_cast<int>(lastAttackLevel)},
                              {"step", step == commandSteps().end() ? "" : stepName(step->second)}}
                        .dump();
    return output;
}

} // namespace torvik::web
