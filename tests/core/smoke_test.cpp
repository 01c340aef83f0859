/*
 * Fights a default-constructed scenario and stops before front() if the report is empty.
 */
#include "engine/battle_command.h"

#include <gtest/gtest.h>

TEST(Smoke, EmptyBattleWritesTheHeading) {
    torvik::Report report;
    torvik::fightBattle(torvik::BattleScenario{}, report);
    ASSERT_FALSE(report.lines().empty());
    EXPECT_EQ(report.lines().front(), "Расчет боя");
}
