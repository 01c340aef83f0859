/*
 * Turns rows that describe controls into live widgets. build() walks the rows in order and
 * create() handles each one: it finds the parent by object name, lets makeControl() pick the
 * widget class, then sets name, font, geometry and visibility. Rows refer to each other only
 * through those names, so a parent's row has to come before its children's.
 */
#include "ui/form_builder.h"

#include "ui/choice_box.h"
#include "ui/controls.h"
#include "ui/picture_box.h"
#include "ui/up_down.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace torvik::ui {

// The result is what makeControl() splits again for a combo, so an item must not contain "|"
// itself. Items a, b, c with `skip` 1 give "b|c"; a `skip` at or past the end gives an empty text.
QString choiceItems(const std::vector<std::string_view>& items, std::size_t skip) {
    QStringList texts;
    for (std::size_t i = skip; i < items.size(); ++i) {
        texts << QString::fromUtf8(items[i].data(), static_cast<qsizetype>(items[i].size()));
    }
    return texts.join(QLatin1Char('|'));
}

QFont arial(int pixels, bool bold) {
    QFont font(QStringLiteral("Arial"));
    // Pixels rather than points, so the size does not follow the screen's DPI setting.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

namespace {

QWidget* makeControl(Kind kind, QWidget* parent, const QString& text) {
    switch (kind) {
    case Kind::Panel: {
        auto* panel = new QFrame(parent);
        panel->setFrameShape(QFrame::NoFrame);
        return panel;
    }
    case Kind::Label:
        return new QLabel(text, parent);
    case Kind::BoldLabel: {
        auto* label = new QLabel(text, parent);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        return label;
    }
    case Kind::Edit:
    case Kind::ReadOnlyEdit: {
        auto* edit = new QLineEdit(text, parent);
        if (kind == Kind::ReadOnlyEdit) {
            edit->setReadOnly(true);
            edit->setAlignment(Qt::AlignCenter);
        } else {
            // The pattern also accepts an empty field. The field is the validator's parent and
            // deletes it.
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        }
        return edit;
    }
    case Kind::Combo:
    case Kind::EditableCombo: {
        auto* combo = new ChoiceBox(parent);
        combo->setEditable(kind == Kind::EditableCombo);
        // Splitting an empty text would give one empty item, so a combo without items is left
        // alone.
        if (!text.isEmpty()) {
            combo->addItems(text.split(QLatin1Char('|')));
        }
        return combo;
    }
    case Kind::Check:
        return new QCheckBox(text, parent);
    case Kind::Radio:
        return new QRadioButton(text, parent);
    case Kind::SpeedButton: {
        auto* button = new SpeedButton(parent);
        button->setText(text);
        return button;
    }
    case Kind::Button: {
        auto* button = new QPushButton(text, parent);
        // Tab can reach the button, but a click leaves the focus where it was.
        button->setFocusPolicy(Qt::TabFocus);
        // No button answers Enter on its own: Enter belongs to whatever has the focus.
        button->setAutoDefault(false);
        return button;
    }
    case Kind::Image:
        return new PictureBox(parent);
    case Kind::Memo: {
        auto* memo = new QPlainTextEdit(parent);
        memo->setReadOnly(true);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        return memo;
    }
    case Kind::UpDown:
        return new UpDown(parent);
    case Kind::GroupBox:
        return new QGroupBox(text, parent);
    }
    // Every kind returns above; this serves only a value outside the enumeration.
    return new QWidget(parent);
}

} // namespace

QWidget* create(QWidget* form, const ControlRow& row, int fontPixels) {
    // The search covers all levels below the form, so a parent may itself be nested in another
    // control.
    QWidget* parent = row.parent.isEmpty() ? form : form->findChild<QWidget*>(row.parent);
    // A misspelt parent, or a row placed before its parent's, stops a debug build here with the
    // parent's name.
    Q_ASSERT_X(parent != nullptr, "torvik::ui::create", qPrintable(row.parent));
    QWidget* control = makeControl(row.kind, parent, row.text);
    control->setObjectName(row.name);
    if (fontPixels != 0) {
        // Starting from the control's own font keeps the bold face of a BoldLabel; only the size
        // changes.
        QFont font = control->font();
        font.setPixelSize(fontPixels);
        control->setFont(font);
    }
    control->setGeometry(row.x, row.y, row.width, row.height);
    // Qt keeps a child hidden when it is added to a window already on screen, so it is shown
    // explicitly.
    control->show();
    return control;
}

void build(QWidget* form, const std::vector<ControlRow>& rows, int fontPixels) {
    for (const ControlRow& row : rows) {
        create(form, row, fontPixels);
    }
}

} // namespace torvik::ui
