#pragma once
// An up-down control bound to a field: two small arrow buttons that step a position within
// a range and write it into the field.

#include <QLineEdit>
#include <QWidget>

namespace torvik::ui {

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    void setBuddy(QLineEdit* field) { buddy_ = field; }
    int position() const { return position_; }
    // Moves within the range without touching the field.
    void setPosition(int position);

private:
    void step(int delta);

    QLineEdit* buddy_ = nullptr;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
};

} // namespace torvik::ui
