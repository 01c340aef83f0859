#pragma once
// "Добавить защитн. здание": choose a kind (fortification, ordinary tower, magic tower) and a
// level 1..7, then "Добавить". Not modal; it closes when it loses the focus.

#include "engine/battle_scenario.h"

#include <QDialog>
#include <QDir>

namespace torvik {

class BuildingDialog : public QDialog {
    Q_OBJECT
public:
    // Adds to the buildings of `scenario`; a new ordinary tower ends the defender's exact mode
    // for `lastAttackLevel`. Both must outlive the dialog.
    BuildingDialog(QWidget* parent, BattleScenario& scenario, const AttackLevel& lastAttackLevel,
                   const QDir& pictureFolder);

    // Shows the dialog with the fortification and level 1 chosen, offering what the limits allow.
    void openForChoosing();
    int chosenKind() const { return kind_; }

Q_SIGNALS:
    // A building was added (and the defender's exact tower values follow, or its exact mode
    // ended for a new ordinary tower).
    void buildingAdded();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showChoices();
    void chooseKind(int kind);
    void chooseLevel(int level);
    void add();

    BattleScenario& scenario_;
    const AttackLevel& lastAttackLevel_;
    int kind_ = 1;
    int level_ = 1;
};

} // namespace torvik
