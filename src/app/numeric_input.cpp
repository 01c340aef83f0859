#include "app/numeric_input.h"

#include "app/main_window.h"
#include "army/widgets/army_panel.h"
#include "optimiser/widgets/optimiser_panel.h"
#include "ui/controls.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace torvik {

void settle(QLineEdit* field) {
    if (field->text().isEmpty()) {
        field->setText(QStringLiteral("0"));
    }
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setCursorPosition(static_cast<int>(field->text().size()));
}

void grab(QLineEdit* field) {
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
}

bool isInside(const QWidget* control, QPoint globalPoint) {
    const QPoint local = control->mapFromGlobal(globalPoint);
    return control->isVisible() && local.x() >= 0 && local.y() >= 0 && local.x() <= control->width() &&
           local.y() <= control->height();
}

NumericInput::NumericInput(MainWindow& window) : QObject(&window), window_(window) {}

void NumericInput::applySlotHoverRule(QPoint globalPoint) const {
    for (Side side : {Side::Attacker, Side::Defender}) {
        const ArmyPanel& panel = window_.armyPanel(side);
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            QLineEdit* field = panel.countField(slot);
            if (!isInside(panel.slotPanel(slot), globalPoint)) {
                settle(field);
            } else if (isInside(panel.levelButton(slot), globalPoint)) {
                settle(field);
            } else if (field->isEnabled() && field->isVisible()) {
                grab(field);
            }
        }
    }
}

bool NumericInput::moveToNextCount() const {
    for (Side side : {Side::Attacker, Side::Defender}) {
        const ArmyPanel& panel = window_.armyPanel(side);
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            QLineEdit* field = panel.countField(slot);
            if (!field->hasFocus()) {
                continue;
            }
            settle(field);
            for (int step = 1; step <= kSlotCount; ++step) {
                QLineEdit* next = panel.countField((slot - 1 + step) % kSlotCount + 1);
                if (next->isEnabled() && next->isVisible()) {
                    grab(next);
                    return true;
                }
            }
            return true;
        }
    }
    return false;
}

static QString steppedSearchStep(const QString& step, bool finer) {
    static const QStringList kSteps = {"1", "10", "100", "1000", "10000"};
    const auto at = kSteps.indexOf(step);
    if (at < 0) {
        return step; // anything else (a Config.ini step of 100000, say) stays as it is
    }
    const auto next = finer ? at - 1 : at + 1;
    return next < 0 || next >= kSteps.size() ? step : kSteps.at(next);
}

void NumericInput::onMousePress(QPoint globalPoint, Qt::MouseButton button) const {
    if (button == Qt::RightButton) {
        for (Side side : {Side::Attacker, Side::Defender}) {
            const OptimiserPanel& panel = window_.optimiserPanel(side);
            if (panel.panelVisible() && isInside(panel.minimumPanel(), globalPoint) &&
                !isInside(panel.minimumField(), globalPoint)) {
                panel.minimumField()->setText(QStringLiteral("0"));
                grab(panel.minimumField());
            }
        }
    }
    applySlotHoverRule(globalPoint);
    for (Side side : {Side::Attacker, Side::Defender}) {
        const OptimiserPanel& panel = window_.optimiserPanel(side);
        if (!panel.panelVisible()) {
            continue;
        }
        if (isInside(panel.minimumPanel(), globalPoint)) {
            grab(panel.minimumField());
        } else {
            settle(panel.minimumField());
        }
    }
}

void NumericInput::onWheel(QPoint globalPoint, int delta) const {
    for (Side side : {Side::Attacker, Side::Defender}) {
        const OptimiserPanel& panel = window_.optimiserPanel(side);
        QLineEdit* step = panel.stepField();
        if (panel.panelVisible() && isInside(step, globalPoint)) {
            step->setFocus(Qt::MouseFocusReason);
            step->setText(steppedSearchStep(step->text(), delta < 0));
        }
    }
}

void NumericInput::onKeyRelease(int key) const {
    if (key != Qt::Key_Up && key != Qt::Key_Down) {
        return;
    }
    for (Side side : {Side::Attacker, Side::Defender}) {
        QLineEdit* step = window_.optimiserPanel(side).stepField();
        if (step->hasFocus()) {
            step->setText(steppedSearchStep(step->text(), key == Qt::Key_Down));
        }
    }
}

bool NumericInput::eventFilter(QObject* watched, QEvent* event) {
    // A message reaches the filter once for every widget it passes on its way up; only the
    // first widget's copy counts.
    if (!watched->isWidgetType() || QApplication::activeWindow() != &window_) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        if ((press->button() == Qt::LeftButton || press->button() == Qt::RightButton) && press != lastEvent_) {
            lastEvent_ = press;
            onMousePress(press->globalPosition().toPoint(), press->button());
        }
        break;
    }
    case QEvent::Wheel: {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel != lastEvent_) {
            lastEvent_ = wheel;
            onWheel(wheel->globalPosition().toPoint(), wheel->angleDelta().y());
        }
        break;
    }
    case QEvent::KeyRelease:
        if (event != lastEvent_) {
            lastEvent_ = event;
            onKeyRelease(static_cast<QKeyEvent*>(event)->key());
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace torvik
