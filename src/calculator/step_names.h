#pragma once
// The name of each step undo and redo offer ("Отменить: численность"), by what the player
// did. The window's commands and the page's controls take their steps' names from here, so
// both front ends name a step alike.

#include <array>
#include <cstddef>
#include <string_view>

namespace torvik {

enum class StepKind {
    Count, Level, Faction, MonsterLevel, Retreat, Renegade, AttackLevel, ExactValues, Upkeep,
    Terrain, Buildings, Specialisation, PearlDefence, Magic, Siege, Settings, ResetCounts,
    ResetArmy, LoadArmy, LoadBattle, Fight, Optimise, NextWave, PreviousWave, ResetWaves, StartCounts,
    OptimisedCounts, WhatIf,
};

struct StepName {
    StepKind kind;
    std::string_view key; // how the page asks for it
    const char* name;     // what undo and redo show
};

inline constexpr std::array kStepNames = {
    StepName{StepKind::Count, "count", "численность"},
    StepName{StepKind::Level, "level", "уровень"},
    StepName{StepKind::Faction, "faction", "фракция"},
    StepName{StepKind::MonsterLevel, "monsterLevel", "уровень монстров"},
    StepName{StepKind::Retreat, "retreat", "отступать при потерях"},
    StepName{StepKind::Renegade, "renegade", "отступник"},
    StepName{StepKind::AttackLevel, "attackLevel", "уровень атаки"},
    StepName{StepKind::ExactValues, "exactValues", "точные значения"},
    StepName{StepKind::Upkeep, "upkeep", "уровень жалования"},
    StepName{StepKind::Terrain, "terrain", "террайн"},
    StepName{StepKind::Buildings, "buildings", "постройки"},
    StepName{StepKind::Specialisation, "specialisation", "защитник"},
    StepName{StepKind::PearlDefence, "pearlDefence", "защита за жемчуг"},
    StepName{StepKind::Magic, "magic", "магия"},
    StepName{StepKind::Siege, "siege", "осадные средства"},
    StepName{StepKind::Settings, "settings", "параметры"},
    StepName{StepKind::ResetCounts, "resetCounts", "обнуление численности"},
    StepName{StepKind::ResetArmy, "resetArmy", "сброс всей армии с магией"},
    StepName{StepKind::LoadArmy, "loadArmy", "загрузка армии"},
    StepName{StepKind::LoadBattle, "loadBattle", "загрузка боя"},
    StepName{StepKind::Fight, "fight", "расчет боя"},
    StepName{StepKind::Optimise, "optimise", "оптимизация"},
    StepName{StepKind::NextWave, "nextWave", "следующая волна"},
    StepName{StepKind::PreviousWave, "previousWave", "предыдущая волна"},
    StepName{StepKind::ResetWaves, "resetWaves", "сброс волн"},
    StepName{StepKind::StartCounts, "startCounts", "численность до оптимизации"},
    StepName{StepKind::OptimisedCounts, "optimisedCounts", "численность после оптимизации"},
    StepName{StepKind::WhatIf, "whatIf", "что если"},
};

// Each kind sits at its own index, so stepName is a plain look-up.
constexpr bool stepNamesInOrder() {
    for (std::size_t index = 0; index < kStepNames.size(); ++index) {
        if (static_cast<std::size_t>(kStepNames[index].kind) != index) {
            return false;
        }
    }
    return true;
}
static_assert(stepNamesInOrder());

constexpr const char* stepName(StepKind kind) {
    return kStepNames[static_cast<std::size_t>(kind)].name;
}

} // namespace torvik
