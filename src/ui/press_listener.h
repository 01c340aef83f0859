#pragma once
// A window with manners of its own for every mouse press made anywhere in the program while it
// is the active window: tidying its empty fields, say, before the press reaches its control.
// The application-wide filter calls it; the press still goes on to its control afterwards.

#include <QPoint>

class QWidget;

namespace torvik::ui {

// True when `globalPoint` lies inside the visible `control`, its edges included.
bool isInside(const QWidget* control, QPoint globalPoint);

class PressListener {
public:
    virtual ~PressListener() = default;
    // A left or right button press at `globalPoint` (screen coordinates).
    virtual void anyMousePress(QPoint globalPoint) = 0;

protected:
    PressListener() = default;
    PressListener(const PressListener&) = default;
    PressListener& operator=(const PressListener&) = default;
};

} // namespace torvik::ui
