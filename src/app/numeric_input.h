#pragma once
// The number fields' shared manners: a field never stays empty, a count field follows the
// mouse (the pointer over a slot takes its count, selected, ready to be overtyped), and Tab and
// Enter move round the counts of one army. One application-wide filter sees every mouse press
// before the control it is meant for, and never swallows it.

#include <QLineEdit>
#include <QObject>
#include <QPoint>

namespace torvik {

class MainWindow;

// An empty field becomes "0", right-justified, caret at the end.
void settle(QLineEdit* field);
// Left-justified, focused, all selected.
void grab(QLineEdit* field);

// True when `globalPoint` lies inside `control`, its edges included.
bool isInside(const QWidget* control, QPoint globalPoint);

class NumericInput : public QObject {
    Q_OBJECT
public:
    explicit NumericInput(MainWindow& window);

    // The slot hover rule for every slot of both sides, for a pointer at `globalPoint`.
    void applySlotHoverRule(QPoint globalPoint) const;
    // Tab or Enter in a count field: settles it and grabs the next enabled count of its army.
    // False when no count field has the focus (the key then does nothing at all).
    bool moveToNextCount() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onMousePress(QPoint globalPoint, Qt::MouseButton button) const;
    void onWheel(QPoint globalPoint, int delta) const;
    void onKeyRelease(int key) const;

    MainWindow& window_;
    const QEvent* lastEvent_ = nullptr;
};

} // namespace torvik
