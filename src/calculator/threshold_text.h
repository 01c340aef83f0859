#pragma once
// The words "Что нужно для победы" is shown in, shared by the window and torvik-battle.

#include "calculator/victory_threshold.h"

#include <string>
#include <string_view>

namespace torvik {

// "атакующий" or "защитник".
std::string_view thresholdSideWord(Side side);
// "Что нужно для победы: атакующий".
std::string thresholdTitle(Side side);
// Whether the side wins today and so what the numbers say.
std::string_view winsNowText(bool winsNow);
// The count (or "150 %" for the percentage), "недостижимо" or "не найдено".
std::string answerValueText(const ThresholdAnswer& answer, bool percent);
// A change of money: "+1'500", "-1'500" or "0"; empty when there is no answer.
std::string answerCostText(const ThresholdAnswer& answer);
// The enemy's losses grouped ("20'000"); empty when there is no answer.
std::string answerEnemyLossText(const ThresholdAnswer& answer);
// How the values were found and what they promise.
std::string_view thresholdNote();

// The whole answer as lines of text, each ending in LF.
std::string thresholdText(const VictoryThreshold& threshold);

} // namespace torvik
