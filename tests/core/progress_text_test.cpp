/*
 * Pins the progress line for two hand-filled searches: step, battle count and enemy loss take an
 * apostrophe between thousands, so 56700 reads 56'700, while values below 1000 stay bare.
 */
#include "optimiser/progress_text.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

TEST(ProgressText, NamesThePassItsStepTheBattlesAndTheEnemyLossGrouped) {
    SearchProgress progress;
    progress.pass = 2;
    progress.passStep = 1000;
    progress.battles = 1234;
    progress.best.enemyLoss = 56700;
    EXPECT_EQ(progressText(progress), "проход 2 (шаг 1'000): боёв 1'234, потери врага 56'700");
    progress.pass = 5;
    progress.passStep = 1;
    progress.battles = 7;
    progress.best.enemyLoss = 0;
    EXPECT_EQ(progressText(progress), "проход 5 (шаг 1): боёв 7, потери врага 0");
}

} // namespace
} // namespace torvik
