/*
 * Words a VictoryThreshold for display, both as separate cell texts and, through thresholdText, as
 * one block of lines. The answer functions look at the status first, and cost and enemy loss give
 * text only for Found. The string_view results point to string literals, so they stay valid for
 * the whole run.
 */
#include "calculator/threshold_text.h"

#include "data/unit_catalogue.h"
#include "text/number_format.h"

#include <cmath>

namespace torvik {

std::string_view thresholdSideWord(Side side) {
    return side == Side::Attacker ? "атакующий" : "защитник";
}

std::string thresholdTitle(Side side) {
    return "Что нужно для победы: " + std::string(thresholdSideWord(side));
}

std::string_view winsNowText(bool winsNow) {
    return winsNow ? "Сейчас сторона побеждает: сколько войск хватит для победы."
                   : "Сейчас сторона не побеждает: сколько войск нужно для победы.";
}

std::string answerValueText(const ThresholdAnswer& answer, bool percent) {
    switch (answer.status) {
    case ThresholdStatus::Found:
        return formatInteger(answer.value) + (percent ? " %" : "");
    case ThresholdStatus::Unreachable:
        return "недостижимо";
    // Leaves the switch for the shared return below, which also catches a status outside the
    // listed ones.
    case ThresholdStatus::Unconfirmed:
        break;
    }
    return "не найдено";
}

std::string answerCostText(const ThresholdAnswer& answer) {
    if (answer.status != ThresholdStatus::Found) {
        return {};
    }
    // Handled before the sign is chosen, so that zero carries neither plus nor minus.
    if (answer.cost == 0) {
        return "0";
    }
    // The sign is written here and the grouping gets the magnitude: -1500 becomes "-" followed by
    // "1'500".
    return (answer.cost > 0 ? "+" : "-") + formatGrouped(std::fabs(answer.cost));
}

std::string answerEnemyLossText(const ThresholdAnswer& answer) {
    return answer.status == ThresholdStatus::Found ? formatGrouped(answer.enemyLossValue)
                                                   : std::string();
}

std::string_view thresholdNote() {
    return "Каждое значение — граница, найденная поиском и подтверждённая боями: с ним "
           "сторона побеждает, с числом на единицу меньше (для всей армии — на один процент) — "
           "нет. Исход зависит от численности не всегда монотонно (террор, отступление), "
           "поэтому граница может быть не единственной.";
}

std::string thresholdText(const VictoryThreshold& threshold) {
    std::string text =
        thresholdTitle(threshold.side) + "\n" + std::string(winsNowText(threshold.winsNow)) + "\n";
    for (int k = 1; k <= kSlotCount; ++k) {
        const SlotThreshold& slot = threshold.slots[static_cast<std::size_t>(k - 1)];
        if (!slot.holdsTroops) {
            continue;
        }
        text += std::to_string(k) + " " + std::string(className(static_cast<UnitClass>(k))) +
                ": сейчас " + formatInteger(slot.count) + ", нужно " +
                answerValueText(slot.answer, false);
        // For any other status the cost and loss texts are empty, and their captions would stand
        // without a value.
        if (slot.answer.status == ThresholdStatus::Found) {
            text += ", стоимость " + answerCostText(slot.answer) + ", потери врага " +
                    answerEnemyLossText(slot.answer);
        }
        text += "\n";
    }
    text += "вся армия: нужно " + answerValueText(threshold.percent, true);
    if (threshold.percent.status == ThresholdStatus::Found) {
        text += ", стоимость " + answerCostText(threshold.percent) + ", потери врага " +
                answerEnemyLossText(threshold.percent);
    }
    // The army line gets its LF here, whether or not the cost part was added.
    return text + "\n" + std::string(thresholdNote()) + "\n";
}

} // namespace torvik
