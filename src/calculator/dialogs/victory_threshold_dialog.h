#pragma once
// "Что нужно для победы" for one side: per slot today's count, the count needed, what the
// change costs and the enemy's losses then, and the same for the whole army in percent.

#include "calculator/victory_threshold.h"

#include <QDialog>

class QTableWidget;

namespace torvik {

class VictoryThresholdDialog : public QDialog {
    Q_OBJECT
  public:
    VictoryThresholdDialog(const VictoryThreshold& threshold, QWidget* parent = nullptr);

    // The row of the whole army, after the eight slots.
    static constexpr int kArmyRow = kSlotCount;
    enum Column { Units, Today, Needed, Cost, EnemyLoss, ColumnCount };
};

} // namespace torvik
