#include "app/numeric_input.h"

#include "app/main_window.h"
#include "army/widgets/army_panel.h"
#include "ui/controls.h"

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>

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

bool NumericInput::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const bool mainWindowActive = QApplication::activeWindow() == &window_;
        if (mainWindowActive && (press->button() == Qt::LeftButton || press->button() == Qt::RightButton)) {
            applySlotHoverRule(press->globalPosition().toPoint());
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace torvik
