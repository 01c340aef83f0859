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
    // Offers what the buildings of `scenario` (which must outlive the dialog) leave room for;
    // "Добавить" goes out as a signal for the window to carry out.
    BuildingDialog(QWidget* parent, const BattleScenario& scenario, const QDir& pictureFolder);

    // Shows the dialog with the fortification and level 1 chosen, offering what the limits allow.
    void openForChoosing();
    int chosenKind() const { return kind_; }
    // Offers again what the limits allow now (after a building was added).
    void showChoices();

Q_SIGNALS:
    void addClicked(BuildingKind kind, int level);

protected:
    void changeEvent(QEvent* event) override;

private:
    void chooseKind(int kind);
    void chooseLevel(int level);
    void add();

    const BattleScenario& scenario_;
    int kind_ = 1;
    int level_ = 1;
};

} // namespace torvik
