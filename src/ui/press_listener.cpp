/*
 * Maps a screen point into the control's own coordinates and tests it there; with a width of 50, x
 * from 0 to 50 is inside, one pixel more than rect() covers.
 */
#include "ui/press_listener.h"

#include <QWidget>

namespace torvik::ui {

bool isInside(const QWidget* control, QPoint globalPoint) {
    const QPoint local = control->mapFromGlobal(globalPoint);
    return control->isVisible() && local.x() >= 0 && local.y() >= 0 && local.x() <= control->width() &&
           local.y() <= control->height();
}

} // namespace torvik::ui
