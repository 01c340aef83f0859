#pragma once
// "Точные значения атаки юнитов": one attack value per unit slot and, for the defender, one per
// ordinary tower (at most two). Filled from the catalogue when the army enters exact mode,
// editable, and stored when the dialog closes.

#include "engine/battle_scenario.h"
#include "ui/press_listener.h"

#include <QDialog>
#include <QDir>

class QLineEdit;

namespace torvik {

class ExactAttackDialog : public QDialog, public ui::PressListener {
    Q_OBJECT
public:
    // Shows the values of `scenario`, which must outlive the dialog.
    ExactAttackDialog(QWidget* parent, const BattleScenario& scenario, const QDir& pictureFolder);

    // After the "точн." click of `side` (exact mode entered, the values filled): shows the
    // values, with one tower field for each of the defender's ordinary towers. Call `exec()`
    // (or `show()`) afterwards.
    void prepareFor(Side side);
    QLineEdit* field(int number) const;
    // While the defender is in exact mode, fields 9 and 10 show its tower values as the
    // buildings last set them.
    void showDefenderTowerValues();

    // Closing, by any way, sends out the values (empty fields as "0").
    void done(int result) override;
    // Any press while the dialog is active: empty fields become "0".
    void anyMousePress(QPoint) override { fillEmptyFields(); }

Q_SIGNALS:
    void closedWith(Side side, const ExactAttackValues& values);

protected:
    // Tab and Enter go round the ten fields; a press in a field selects all of it; keys that
    // are not digits are not typed.
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void storeValues();
    void fillEmptyFields();

    const BattleScenario& scenario_;
    QDir pictureFolder_;
    Side side_ = Side::Attacker;
};

} // namespace torvik
