#pragma once
// The number fields' shared manners: a field never stays empty, a count field follows the
// mouse (the pointer over a slot takes its count, selected, ready to be overtyped), and Tab and
// Enter move round the counts of one army. One application-wide filter sees every mouse press
// before the control it is meant for, and never swallows it.

#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>
#include <QPoint>

namespace torvik {

class MainWindow;

// An empty field becomes "0", right-justified, caret at the end.
void settle(QLineEdit* field);
// Left-justified, focused, all selected.
void grab(QLineEdit* field);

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
    // A wheel turn or key release counts once, where it is first delivered: at the step field.
    void onWheel(const QObject* receiver, QPoint globalPoint, int delta) const;
    void onKeyRelease(const QObject* receiver, int key) const;
    bool isNewPress(const QMouseEvent& press);

    struct PressMark {
        quint64 timestamp = 0;
        QPointF globalPosition;
        Qt::MouseButton button = Qt::NoButton;
        bool operator==(const PressMark&) const = default;
    };

    MainWindow& window_;
    PressMark lastPress_;
};

} // namespace torvik
