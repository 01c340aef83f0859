#pragma once
// One side's cost panel: the army's money value ("Стоимость") and its upkeep ("Жалование")
// under the chosen upkeep level, with the strip that opens and closes it and the cover a
// "Руины" army shows over the upkeep.

#include "army/army_input.h"

#include <QObject>

class QWidget;

class QComboBox;

namespace torvik {

class CostPanel : public QObject {
    Q_OBJECT
public:
    // Shows `army`, which must outlive the panel.
    CostPanel(QWidget* form, Side side, const ArmyInput& army);

    // Recomputes both figures from the army's counts and levels and shows them.
    void recompute();
    // Shows the upkeep level in force in its box (after a battle file, say), without taking it
    // in again as a player's choice.
    void showUpkeepLevel();
    QComboBox* upkeepBox() const;
    // Shows or hides the "и денег" / "не берут!" cover by the army's faction.
    void showRuinsCover();

Q_SIGNALS:
    // An upkeep level was chosen or typed.
    void upkeepLevelChosen(int level);
    void upkeepLevelRefused(const QString& message);

private:
    QString name(const char* prefix, int item = 0) const;
    void onUpkeepLevelChanged(const QString& text);
    void toggle();

    QWidget* form_;
    Side side_;
    const ArmyInput& army_;
};

} // namespace torvik
