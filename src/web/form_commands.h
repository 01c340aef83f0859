#pragma once
// What the page's form does to a battle file: each control's action runs the same core rule
// as the window's handler (faction and monster level, level buttons, resets, the retreat
// field, "точн.", buildings, specialisation, the parameters), and the page gets back the whole
// battle file after it. The form keeps no rule of its own.

#include <string>

namespace torvik::web {

struct FormCommandOutput {
    std::string error;  // a refused battle file or command; then nothing else is set
    // JSON: {"battle": the complete battle file, "lastAttackLevel": 1..3, "step": the name of
    // the undo step the command makes, empty for "complete"}
    std::string result;
};

// `command` is JSON: {"command": name, "side": "attacker" | "defender", "value", "slot",
// "kind", "level", "index", "text", "lastAttackLevel"}; which keys a command reads is listed
// in form_commands.cpp. `lastAttackLevel` is the level both armies return to when they leave
// exact mode; the page keeps what the last command returned.
FormCommandOutput applyFormCommand(const std::string& battleFile, const std::string& command);

} // namespace torvik::web
