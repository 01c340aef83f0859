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
    // Edits the buildings, specialisation and pearl defence of `scenario`, which must outlive it,
    // as does `lastAttackLevel`: the defender's level to go back to when its exact mode ends.
    BuildingStrip(QWidget* form, BattleScenario& scenario, const AttackLevel& lastAttackLevel,
                  const QDir& pictureFolder);

    // Redraws the places from the building counts (and the specialisation and pearl choice).
    void showBuildings();
    // Sets the hint of place `place` (1..9).
    void setPlaceHint(int place, const QString& hint);

Q_SIGNALS:
    // Buildings, specialisation or pearl defence changed: hints and battle follow.
    void buildingsChanged();
    // A building was removed or the specialisation chosen: the defender has left exact mode.
    void unitsChanged();
    void addBuildingRequested();

protected:
    // A click on a place's level label removes a building too.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void removeAt(int place);
    void onSpecialisationButton(int level);

    QWidget* form_;
    BattleScenario& scenario_;
    const AttackLevel& lastAttackLevel_;
    QDir pictureFolder_;
};

} // namespace torvik
