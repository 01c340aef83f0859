/*
 * Tidies the numeric fields of the main window in response to the mouse, the wheel and the arrow
 * keys. Events arrive through eventFilter, which drops repeated deliveries of one press and hands
 * the rest to the press, wheel and key handlers while the main window is active. Those handlers
 * reach the fields through the window's army, cost and optimiser panels and put them into one of
 * two states: settled (right-aligned, never blank) or grabbed (left-aligned, focused, all
 * selected). The only state kept between events is the mark of the last counted press.
 */
#include "app/numeric_input.h"

#include "app/main_window.h"
#include "army/widgets/army_panel.h"
#include "army/widgets/cost_panel.h"
#include "optimiser/count_search.h"
#include "optimiser/widgets/optimiser_panel.h"
#include "ui/controls.h"
#include "ui/press_listener.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace torvik {

using ui::isInside;

// An emptied field becomes "0", so a settled field always holds text. Moving the cursor to the end
// also drops the selection that grab made; the focus stays where it is.
void settle(QLineEdit* field) {
    if (field->text().isEmpty()) {
        field->setText(QStringLiteral("0"));
    }
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setCursorPosition(static_cast<int>(field->text().size()));
}

// With the whole text selected, the next digit typed replaces the old number instead of adding to
// it.
void grab(QLineEdit* field) {
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
}

NumericInput::NumericInput(MainWindow& window) : QObject(&window), window_(window) {}

// Fields away from the point are settled, and the one whose slot panel holds it is grabbed. A
// disabled or hidden field under the point is left as it is.
void NumericInput::applySlotHoverRule(QPoint globalPoint) const {
    for (Side side : {Side::Attacker, Side::Defender}) {
        const ArmyPanel& panel = window_.armyPanel(side);
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            QLineEdit* field = panel.countField(slot);
            if (!isInside(panel.slotPanel(slot), globalPoint)) {
                settle(field);
            } else if (isInside(panel.levelButton(slot), globalPoint)) {
                // The level button lies within the slot's area but has its own use, so pointing at
                // it must not pull the focus into the count.
                settle(field);
            } else if (field->isEnabled() && field->isVisible()) {
                grab(field);
            }
        }
    }
}

// Moves the focus from a count field to the next usable one of the same side, wrapping after the
// last slot. Returns false only when no count field has the focus, so the caller can tell that
// nothing was done here.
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
                // Slots count from 1, hence the shift down and up around the remainder: from slot
                // kSlotCount, step 1 gives slot 1. The last step comes back to the starting slot,
                // which is grabbed again if no other is usable.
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
    const auto* at = std::find_if(kSearchSteps.begin(), kSearchSteps.end(),
                                  [&step](std::int32_t searchStep) { return QString::number(searchStep) == step; });
    if (at == kSearchSteps.end()) {
        return step; // anything else (a Config.ini step of 100000, say) stays as it is
    }
    // The neighbour is read only after the check for the end of the list, so the first entry has
    // no finer step and the last no coarser one; both return the text unchanged.
    if (finer) {
        return at == kSearchSteps.begin() ? step : QString::number(*(at - 1));
    }
    return at + 1 == kSearchSteps.end() ? step : QString::number(*(at + 1));
}

// The order matters: the right-button reset writes its "0" before the fields are settled or
// grabbed, and the closing loop then grabs that same minimum field again.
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
    // A press applies the same rule as hovering, so pressing outside the slots settles all the
    // counts.
    applySlotHoverRule(globalPoint);
    for (Side side : {Side::Attacker, Side::Defender}) {
        // A press elsewhere leaves the retreat, upkeep and starts fields: they show what was taken in.
        if (!isInside(window_.armyPanel(side).retreatField(), globalPoint)) {
            window_.armyPanel(side).showRetreat();
        }
        if (!isInside(window_.costPanel(side).upkeepBox(), globalPoint)) {
            window_.costPanel(side).showUpkeepLevel();
        }
        if (!isInside(window_.optimiserPanel(side).startsField(), globalPoint)) {
            window_.optimiserPanel(side).showDeepStarts();
        }
    }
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

// Only an event delivered to the step field itself counts, so a wheel event passed on to its
// parents does not step twice. A negative delta picks the finer step.
void NumericInput::onWheel(const QObject* receiver, QPoint globalPoint, int delta) const {
    for (Side side : {Side::Attacker, Side::Defender}) {
        const OptimiserPanel& panel = window_.optimiserPanel(side);
        QLineEdit* step = panel.stepField();
        if (receiver == step && panel.panelVisible() && isInside(step, globalPoint)) {
            step->setFocus(Qt::MouseFocusReason);
            step->setText(steppedSearchStep(step->text(), delta < 0));
        }
    }
}

void NumericInput::onKeyRelease(const QObject* receiver, int key) const {
    if (key != Qt::Key_Up && key != Qt::Key_Down) {
        return;
    }
    for (Side side : {Side::Attacker, Side::Defender}) {
        QLineEdit* step = window_.optimiserPanel(side).stepField();
        if (receiver == step && step->hasFocus()) {
            step->setText(steppedSearchStep(step->text(), key == Qt::Key_Down));
        }
    }
}

// Remembers the press as well as testing it, so a second call with the same event returns false.
// Call it once per delivery.
bool NumericInput::isNewPress(const QMouseEvent& press) {
    // Qt hands a press that its widget ignores on to the parents as copies; they keep the
    // press's time and place, which tell them apart from the next real press.
    const PressMark mark{press.timestamp(), press.globalPosition(), press.button()};
    if (lastPress_ == mark) {
        return false;
    }
    lastPress_ = mark;
    return true;
}

// Acts beside the normal handling: each path ends in the base class filter, which returns false,
// so the widget still receives its event.
bool NumericInput::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) {
        return QObject::eventFilter(watched, event);
    }
    QWidget* active = QApplication::activeWindow();
    // The second press of a double click comes as a double click of its own.
    const bool pressed = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    const auto* press = pressed ? static_cast<QMouseEvent*>(event) : nullptr;
    // The button is tested first, so other buttons never replace the remembered press. The press
    // is recorded whichever window is active, so its copies are not counted again if the active
    // window changes meanwhile.
    const bool countedPress = press != nullptr &&
                              (press->button() == Qt::LeftButton || press->button() == Qt::RightButton) &&
                              isNewPress(*press);
    if (active != &window_) {
        // A dialog that tidies itself on any press gets it first; its control gets it after.
        if (auto* listener = dynamic_cast<ui::PressListener*>(active); listener != nullptr && countedPress) {
            listener->anyMousePress(press->globalPosition().toPoint());
        }
        return QObject::eventFilter(watched, event);
    }
    if (countedPress) {
        onMousePress(press->globalPosition().toPoint(), press->button());
    } else if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        onWheel(watched, wheel->globalPosition().toPoint(), wheel->angleDelta().y());
    } else if (event->type() == QEvent::KeyRelease) {
        onKeyRelease(watched, static_cast<QKeyEvent*>(event)->key());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace torvik
