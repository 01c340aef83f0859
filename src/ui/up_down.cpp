/*
 * Builds two auto-repeating arrow buttons that call step() with +1 or -1. A step starts from the
 * number in the bound field, or from the stored position when there is none, keeps the result
 * within the range and writes it back.
 */
#include "ui/up_down.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace torvik::ui {

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const auto& [arrow, delta] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, delta = delta] { step(delta); });
    }
}

void UpDown::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    // Pulls the old position into the new range: 5 becomes 10 when the range turns to 10..20. The
    // field is not rewritten.
    setPosition(position_);
}

void UpDown::setPosition(int position) { position_ = qBound(minimum_, position, maximum_); }

void UpDown::step(int delta) {
    // Like the classic control: start from what the field shows when it holds a number.
    bool isNumber = false;
    const int shown = buddy_ != nullptr ? buddy_->text().toInt(&isNumber) : position_;
    // With the range 0..100, a field showing 250 counts as 100, so down gives 99 and up stays at
    // 100. An empty field or no field at all leaves isNumber false, and the stored position is
    // used.
    setPosition((isNumber ? qBound(minimum_, shown, maximum_) : position_) + delta);
    if (buddy_ != nullptr) {
        buddy_->setText(QString::number(position_));
    }
}

} // namespace torvik::ui
