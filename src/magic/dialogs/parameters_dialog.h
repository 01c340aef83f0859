#pragma once
// "Параметры": for nine effect kinds, how several effects combine ("+" adds them up, ">" takes
// the largest) and their shown minimum and maximum. Changes go out at once, key by key, for the
// window to apply to the current settings for the run; "Сброс" restores the values read from
// Config.ini.

#include "magic/effect_settings.h"
#include "ui/press_listener.h"

#include <QDialog>

class QLineEdit;

namespace torvik {

class ParametersDialog : public QDialog, public ui::PressListener {
    Q_OBJECT
public:
    // Shows `current`, which must outlive the dialog.
    ParametersDialog(QWidget* parent, const EffectSettings& current);

    // Shows the current settings in the fields and radio buttons.
    void viewparam();
    // Any press while the dialog is active shows the settings again: a half-typed value that
    // was not taken in goes back to the one in force.
    void anyMousePress(QPoint) override { viewparam(); }
    QLineEdit* minimumField(EffectKind kind) const;
    QLineEdit* maximumField(EffectKind kind) const;

Q_SIGNALS:
    void stackingRuleClicked(EffectKind kind, StackingRule rule);
    // A limit typed: `minimum` tells its field; `value` as shown.
    void limitTyped(EffectKind kind, bool minimum, std::int32_t value);
    // "Сброс" of one kind's panel, or of all.
    void kindResetClicked(EffectKind kind);
    void allResetClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    const EffectSettings& current_;
};

} // namespace torvik
