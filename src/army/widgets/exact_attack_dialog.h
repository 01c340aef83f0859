#pragma once
// "Точные значения атаки юнитов": one attack value per unit slot and, for the defender, one per
// ordinary tower (at most two). Filled from the catalogue when the army enters exact mode,
// editable, and stored when the dialog closes.

#include "army/exact_value_text.h"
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

    // Closing, by any way, sends out the values in force (empty fields as "0").
    void done(int result) override;
    // Any press while the dialog is active leaves every field but the one pressed.
    void anyMousePress(QPoint globalPoint) override;

Q_SIGNALS:
    void closedWith(Side side, const ExactAttackValues& values);

protected:
    // Tab and Enter go round the ten fields; a press in a field selects all of it; leaving a
    // field takes its text in by the exact value rule, or shows the value in force again.
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void storeValues();
    // A field left: its text, if the rule takes it, is the value in force; else the value in
    // force is shown again. An empty field shows "0".
    void leaveField(int number);
    void leaveFieldsBut(const QLineEdit* staying);
    // While typing: the rule's refusal, if any, under the fields.
    void judgeTyped(int number);
    ExactValueReading reading(int number) const;
    void showInForce(int number);
    void showRefusal(const QString& message);

    const BattleScenario& scenario_;
    // Each field's value in force: what was shown or last taken in.
    ExactAttackValues inForce_{};
    bool showing_ = false;
    QDir pictureFolder_;
    Side side_ = Side::Attacker;
};

} // namespace torvik
