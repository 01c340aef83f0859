#pragma once
// The defender's building strip in the main window: the "Защитник" specialisation buttons,
// "Защита за жемчуг", the button that opens the building dialog and nine places that show the
// buildings (a click on one removes a building of that place).

#include "engine/battle_scenario.h"

#include <QDir>
#include <QObject>

class QWidget;

namespace torvik {

class BuildingStrip : public QObject {
    Q_OBJECT
public:
    // Shows the buildings, specialisation and pearl defence of `scenario`, which must outlive
    // it; the player's clicks go out as signals for the window to carry out.
    BuildingStrip(QWidget* form, const BattleScenario& scenario, const QDir& pictureFolder);

    // Redraws the places from the building counts (and the specialisation and pearl choice).
    void showBuildings();
    // Sets the hint of place `place` (1..9).
    void setPlaceHint(int place, const QString& hint);

Q_SIGNALS:
    // A place clicked: one building of it to go (`placeIndex` from 0).
    void removeClicked(int placeIndex);
    void specialisationClicked(int level);
    void pearlDefenceClicked(bool on);
    void addBuildingRequested();

protected:
    // A click on a place's level label removes a building too.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* form_;
    const BattleScenario& scenario_;
    QDir pictureFolder_;
};

} // namespace torvik
