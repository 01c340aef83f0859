/*
 * Adds to Qt widgets what the windows rely on: integer tags, lookup by name, click and select-all
 * behaviour, two-state buttons and hint timing. Mouse behaviour is added through event filters
 * that are children of the control they watch, so they are freed with it. Tags live in a dynamic
 * property, so any QObject can carry one. Hint timing is split: the application style sets the
 * delays before a hint, and setHint() sets how long it stays.
 */
#include "ui/controls.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProxyStyle>

namespace torvik::ui {
namespace {

constexpr const char* kTagProperty = "Tag";
constexpr int kHintDelayMs = 200;
constexpr int kHintDurationMs = 6000;

class HintTimingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay) {
            return kHintDelayMs;
        }
        // With no grace period after a hint, moving on to the next control waits the full wake-up
        // delay again instead of showing its hint almost at once.
        if (hint == QStyle::SH_ToolTip_FallAsleepDelay) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Any button counts. The action runs before the control sees the release, and the event
        // then goes on as usual.
        if (event->type() == QEvent::MouseButtonRelease) {
            action_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

class SelectAllFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return selectAllOnPress(watched, event) || QObject::eventFilter(watched, event);
    }
};

} // namespace

// Each call adds another filter, so calling this twice for one control runs both actions.
void onClick(QWidget* control, std::function<void()> action) {
    control->installEventFilter(new ClickFilter(control, std::move(action)));
}

void setTag(QObject* control, int value) { control->setProperty(kTagProperty, value); }

// A control without a tag reads as 0, the same as one tagged 0.
int tag(const QObject* control) { return control->property(kTagProperty).toInt(); }

// Side 2 alone gives 21, and with item 8 it gives 21 * 10 + 8 = 218. Items must stay within 1 to
// 9: item 10 of side 1 would give 120 and carry into the army digit.
int sideArmyTag(int sideDigit, int item) {
    constexpr int kArmyDigit = 1;
    const int sideArmy = sideDigit * 10 + kArmyDigit;
    return item == 0 ? sideArmy : sideArmy * 10 + item;
}

QString sideArmyName(const char* prefix, int sideDigit, int item) {
    return QString::fromLatin1(prefix) + QString::number(sideArmyTag(sideDigit, item));
}

void setColour(QWidget* control, QPalette::ColorRole role, const QColor& colour) {
    QPalette colours = control->palette();
    colours.setColor(role, colour);
    control->setPalette(colours);
}

QString numbered(const char* prefix, int number) { return QString::fromLatin1(prefix) + QString::number(number); }

bool selectAllOnPress(QObject* watched, const QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == nullptr || !edit->isEnabled()) {
        return false; // a field out of reach shows no selection it could not take
    }
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // The type is tested first because only then is the cast to QMouseEvent valid. Moves without
    // the left button pass through untouched.
    const bool drag = event->type() == QEvent::MouseMove &&
                      (static_cast<const QMouseEvent*>(event)->buttons() & Qt::LeftButton) != 0;
    if (!press && !drag) {
        return false;
    }
    edit->selectAll();
    return true;
}

void selectAllOnEveryPress(QWidget* field) { field->installEventFilter(new SelectAllFilter(field)); }

// The exact name wins, so two controls whose names differ only in case can both be reached. The
// search covers all descendants but not `root` itself.
QWidget* findControl(const QWidget* root, const QString& name) {
    if (auto* exact = root->findChild<QWidget*>(name)) {
        return exact;
    }
    for (QWidget* control : root->findChildren<QWidget*>()) {
        if (control->objectName().compare(name, Qt::CaseInsensitive) == 0) {
            return control;
        }
    }
    return nullptr;
}

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    // A click leaves the keyboard focus in the field being edited.
    setFocusPolicy(Qt::NoFocus);
}

void SpeedButton::setChosen(bool chosen) {
    chosen_ = chosen;
    setAutoRaise(!chosen);
    QFont buttonFont = font();
    buttonFont.setBold(chosen);
    setFont(buttonFont);
    QPalette colours = palette();
    colours.setColor(QPalette::ButtonText, chosen ? QColor(0, 0, 255) : QColor(0, 0, 0));
    // This must follow the line above, which sets the caption colour for every colour group, the
    // disabled one included.
    colours.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0xA0, 0xA0, 0xA0));
    setPalette(colours);
    // A raised look needs a frame even under styles that draw tool buttons flat. Out of reach
    // (an optimiser run), the caption greys as every other control's does.
    setStyleSheet(chosen ? QStringLiteral("QToolButton { border: 1px solid #7a7a7a; border-radius: 2px;"
                                          " background: #e8e8e8; color: #0000ff; font-weight: bold; }"
                                          " QToolButton:disabled { border-color: #c4c4c4; color: #9a9aca; }")
                         : QStringLiteral("QToolButton { color: #000000; } QToolButton:disabled { color: #a0a0a0; }"));
}

void SpeedButton::mousePressEvent(QMouseEvent* event) {
    // The signal comes on the press, not the release, and the base class still handles the event
    // afterwards.
    if (event->button() == Qt::RightButton) {
        Q_EMIT rightClicked();
    }
    QToolButton::mousePressEvent(event);
}

// The application takes ownership of the style. This also makes Fusion the look of the whole
// program, replacing any style set before.
void installHintTiming() { QApplication::setStyle(new HintTimingStyle(QStringLiteral("Fusion"))); }

void setHint(QWidget* control, const QString& text) {
    // The game's hints end their lines in LF CR; a hint window would show the CR as a blank
    // at the start of the next line.
    QString shown = text;
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    control->setToolTip(shown);
    control->setToolTipDuration(kHintDurationMs);
}

} // namespace torvik::ui
