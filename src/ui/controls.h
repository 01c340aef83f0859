#pragma once
// A thin layer over Qt Widgets that gives the windows what their behaviour is written against:
// controls found by name, an integer Tag on every control, "speed buttons" that show a choice by
// looking pressed (bold blue) or flat (regular black), and hints with application-wide timing.

#include <QString>

#include <functional>
#include <QToolButton>
#include <QWidget>

namespace torvik::ui {

// The integer every handler decodes: side, army and slot or item digits.
void setTag(QObject* control, int tag);
int tag(const QObject* control);

// The window numbers its per-side controls by side digit (1 attacker, 2 defender), army digit
// (always 1 here) and, where a side has several, an item digit: "Edit218" carries the tag 218,
// "ComboBox11" the tag 11.
int sideArmyTag(int sideDigit, int item = 0);
QString sideArmyName(const char* prefix, int sideDigit, int item = 0);
// Gives one colour role of a control's palette a colour of its own.
void setColour(QWidget* control, QPalette::ColorRole role, const QColor& colour);

// prefix + number: numbered("Edita", 3) is "Edita3".
QString numbered(const char* prefix, int number);

// For an event filter: a press in a line edit (the second of a double click and a drag with the
// button held included) selects all of it, ready to be overtyped, and goes no further (it would
// put the caret down and undo the selection). True when it was one.
bool selectAllOnPress(QObject* watched, const QEvent* event);
// The same for a field whose owner has no event filter of its own.
void selectAllOnEveryPress(QWidget* field);

// The control named `name` below `root`, matched without regard to case; nullptr if none.
QWidget* findControl(const QWidget* root, const QString& name);

template <typename Control> Control* find(const QWidget* root, const QString& name) {
    auto* control = qobject_cast<Control*>(findControl(root, name));
    Q_ASSERT_X(control != nullptr, "torvik::ui::find", qPrintable(name));
    return control;
}

// A flat button that can show itself as the chosen one of a group.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr);

    // Chosen: raised, bold blue caption. Plain: flat, regular black caption.
    void setChosen(bool chosen);
    bool isChosen() const { return chosen_; }

Q_SIGNALS:
    void rightClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool chosen_ = false;
};

// Calls `action` whenever a mouse button is released over `control` (or over a child that
// passes the event on), for controls that have no click signal of their own.
void onClick(QWidget* control, std::function<void()> action);

// Hints: shown after the pointer rests 200 ms, hidden after 6000 ms. `install` once per
// application; `setHint` on every control that carries one.
void installHintTiming();
void setHint(QWidget* control, const QString& text);

} // namespace torvik::ui
