#pragma once
// "Параметры": for nine effect kinds, how several effects combine ("+" adds them up, ">" takes
// the largest) and their shown minimum and maximum. Changes apply to the current settings at
// once, key by key, and last for the run; "Сброс" restores the values read from Config.ini.

#include "magic/effect_settings.h"
#include "ui/press_listener.h"

#include <QDialog>

class QLineEdit;

namespace torvik {

class ParametersDialog : public QDialog, public ui::PressListener {
    Q_OBJECT
public:
    ParametersDialog(QWidget* parent, EffectSettings& current, const EffectSettings& defaults);

    // Shows the current settings in the fields and radio buttons.
    void viewparam();
    // Any press while the dialog is active shows the settings again: a half-typed value that
    // was not taken in goes back to the one in force.
    void anyMousePress(QPoint) override { viewparam(); }
    QLineEdit* minimumField(EffectKind kind) const;
    QLineEdit* maximumField(EffectKind kind) const;

Q_SIGNALS:
    void settingsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    EffectSettings& current_;
    const EffectSettings& defaults_;
};

} // namespace torvik
