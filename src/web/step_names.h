#pragma once
// The names of the page's undo steps, as the window names them ("Отменить: численность"): each
// is the name the calculator state's own command gives its step, read from the command itself,
// so the page never keeps a list of its own.

#include <string>

namespace torvik::web {

// JSON text: {"count": "численность", "level": ..., ...}, one name per change the page makes:
// the form's commands by their names (faction, monsterLevel, cycleLevel, allLevels, retreat,
// attackLevel, exact, addBuilding, removeBuilding, specialisation, settingMinimum,
// settingMaximum, settingRule, resetSetting, resetAllSettings, resetCounts, resetArmy) and
// count, level, renegade, exactValues, upkeep, terrain, pearlDefence, magic, siege, loadArmy,
// loadBattle, fight, optimise, nextWave, previousWave and resetWaves.
std::string stepNamesJson();

} // namespace torvik::web
