/*
 * Builds nine limit panels from one table and keeps their controls in step with the settings
 * behind current_. Those settings are read but not written here: clicks and typed numbers leave as
 * signals, and viewparam shows what came of them. A panel's stem leads from an effect kind to its
 * controls by object name, while a tag on the controls leads back from a field to its kind. Keys
 * in the edit fields pass through eventFilter first: the press is screened, and the release reads
 * the changed text and may send a limit. Text not taken in stays in its field until viewparam
 * overwrites it.
 */
#include "magic/dialogs/parameters_dialog.h"

#include "magic/settings_editing.h"
#include "ui/controls.h"
#include "ui/form_builder.h"
#include "ui/picture_box.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace torvik {
namespace {

using ui::ControlRow;
using ui::Kind;

// One row describes a whole panel: the constructor, the field lookups and viewparam all derive
// their object names from it. The stem must be unique, since a shared one would give two panels
// controls of the same name.
struct KindPanel {
    EffectKind kind;
    const char* panel;
    const char* caption;
    const char* stem; // EditU1 / EditU2 / ButtonU / RadioButtonU1 / RadioButtonU2
    int x;
    int y;
};

// MaxDefence has no row, so it cannot be edited in this dialog. Another row here is enough to get
// a panel with its controls, connections and refresh, as each loop runs over this table.
constexpr KindPanel kPanels[] = {
    {EffectKind::Attack, "Panel1", "Атака (%)", "A", 24, 23},
    {EffectKind::Defence, "Panel6", "Защита (ед.)", "Z", 24, 79},
    {EffectKind::Health, "Panel39", "Здоровье (%)", "Zd", 24, 134},
    {EffectKind::MageAbsorbTower, "Panel9", "Маги поглощают урон башен (ед.)", "Mb", 24, 189},
    {EffectKind::MageAbsorbMain, "Panel12", "Маги поглощают осн. урон (ед.)", "Mo", 24, 244},
    {EffectKind::Healing, "Panel3", "Лекари лечат (%)", "Lo", 336, 23},
    {EffectKind::NoResurrect, "Panel8", "Лекари не могут воскресить (%)", "Ld", 336, 79},
    {EffectKind::Pursuit, "Panel17", "Преследователи преследуют (%)", "P", 336, 134},
    {EffectKind::Terror, "Panel20", "Ужас (войска отступают до боя) (%)", "U", 336, 189},
};

QString named(const char* prefix, const char* stem, const char* suffix = "") {
    return QString::fromLatin1(prefix) + QString::fromLatin1(stem) + QString::fromLatin1(suffix);
}

// A kind without a row gets the first panel, so minimumField(EffectKind::MaxDefence) returns the
// Attack field "EditA1" rather than null.
const KindPanel& panelOf(EffectKind kind) {
    for (const KindPanel& panel : kPanels) {
        if (panel.kind == kind) {
            return panel;
        }
    }
    return kPanels[0];
}

} // namespace

ParametersDialog::ParametersDialog(QWidget* parent, const EffectSettings& current)
    : QDialog(parent), current_(current) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Параметры"));
    setFont(ui::arial(13));
    setFixedSize(668, 314);
    std::vector<ControlRow> rows = {{Kind::Image, "ImageFon", {}, 0, 0, 668, 314}};
    for (const KindPanel& p : kPanels) {
        rows.push_back({Kind::Panel, p.panel, {}, p.x, p.y, 306, 47});
        rows.push_back({Kind::BoldLabel, named("Label", p.stem), p.panel, 14, 1, 236, 16, p.caption});
        rows.push_back({Kind::Radio, named("RadioButton", p.stem, "1"), p.panel, 253, 1, 24, 16, "+"});
        rows.push_back({Kind::Radio, named("RadioButton", p.stem, "2"), p.panel, 278, 1, 26, 16, ">"});
        rows.push_back({Kind::Edit, named("Edit", p.stem, "1"), p.panel, 9, 18, 110, 22, "+100"});
        rows.push_back({Kind::Edit, named("Edit", p.stem, "2"), p.panel, 126, 18, 110, 22, "+100"});
        rows.push_back({Kind::Button, named("Button", p.stem), p.panel, 249, 19, 54, 24, "Сброс"});
    }
    rows.push_back({Kind::Button, "ButtonDef", {}, 463, 257, 171, 23, "Сбросить все по умолчанию"});
    ui::build(this, rows);
    ui::setFormBackground(this, QStringLiteral(":/png1"));
    // The "+" and ">" radios stand 25 pixels apart: a small indicator keeps their signs whole.
    setStyleSheet(QStringLiteral("QRadioButton { spacing: 2px; } "
                                 "QRadioButton::indicator { width: 11px; height: 11px; }"));
    ui::find<QPushButton>(this, "ButtonDef")->setFont(ui::arial(12));
    for (const KindPanel& p : kPanels) {
        // Tags start at 1; eventFilter takes the 1 off again to recover the kind, so the two
        // places must change together.
        const int tag = kindIndex(p.kind) + 1;
        auto* panel = ui::find<QFrame>(this, p.panel);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        // Each panel's "+" / ">" pair is a group of its own.
        auto* sum = ui::find<QRadioButton>(this, named("RadioButton", p.stem, "1"));
        auto* largest = ui::find<QRadioButton>(this, named("RadioButton", p.stem, "2"));
        ui::setHint(sum, "заклинания складываются");
        ui::setHint(largest, "из заклинаний выбирается большее");
        // The search covers the label, radios, edits and button alike, so the tag reaches each
        // control in the panel and not just the two fields that eventFilter asks about.
        for (QWidget* control : panel->findChildren<QWidget*>()) {
            ui::setTag(control, tag);
        }
        ui::setTag(panel, tag);
        // The fields are looked up by name, which works only after ui::build has created them.
        for (QLineEdit* field : {minimumField(p.kind), maximumField(p.kind)}) {
            field->setValidator(nullptr); // the key filter below decides
            field->setAlignment(Qt::AlignCenter);
            // Five characters leave room for a sign and four digits, as in "-1000".
            field->setMaxLength(5);
            field->installEventFilter(this);
        }
        const EffectKind kind = p.kind;
        // clicked answers the user alone: the setChecked call in viewparam does not raise it, so
        // showing the settings sends no rule change back.
        connect(sum, &QRadioButton::clicked, this, [this, kind] {
            Q_EMIT stackingRuleClicked(kind, StackingRule::Sum);
        });
        connect(largest, &QRadioButton::clicked, this, [this, kind] {
            Q_EMIT stackingRuleClicked(kind, StackingRule::Max);
        });
        // The signal goes first: a directly connected receiver has finished the reset by the time
        // viewparam reads current_. In the other order the fields would show the values from
        // before the reset.
        connect(ui::find<QPushButton>(this, named("Button", p.stem)), &QPushButton::clicked, this, [this, kind] {
            Q_EMIT kindResetClicked(kind);
            viewparam();
        });
    }
    connect(ui::find<QPushButton>(this, "ButtonDef"), &QPushButton::clicked, this, [this] {
        Q_EMIT allResetClicked();
        viewparam();
    });
    // The form swallows the dialog keys: nothing but the edits takes the focus, so neither
    // Tab nor the arrows can move it or flip a "+" / ">" choice.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setFocusPolicy(Qt::NoFocus);
    }
    for (QRadioButton* choice : findChildren<QRadioButton*>()) {
        choice->setFocusPolicy(Qt::NoFocus);
    }
}

QLineEdit* ParametersDialog::minimumField(EffectKind kind) const {
    return ui::find<QLineEdit>(this, named("Edit", panelOf(kind).stem, "1"));
}

QLineEdit* ParametersDialog::maximumField(EffectKind kind) const {
    return ui::find<QLineEdit>(this, named("Edit", panelOf(kind).stem, "2"));
}

// Limits pass through toShown because the fields may show them differently from how the settings
// hold them. Setting the text here sends no limitTyped, since that signal comes from key releases
// alone.
void ParametersDialog::viewparam() {
    for (const KindPanel& p : kPanels) {
        const ShownLimits shown = toShown(p.kind, current_.limit(p.kind));
        minimumField(p.kind)->setText(QString::number(shown.minimum));
        maximumField(p.kind)->setText(QString::number(shown.maximum));
        const bool sum = current_.rule(p.kind) == StackingRule::Sum;
        // Checking one button of the pair clears the other through Qt's exclusive grouping. A rule
        // other than Sum is shown as ">".
        ui::find<QRadioButton>(this, named("RadioButton", p.stem, sum ? "1" : "2"))->setChecked(true);
    }
}

// Where a typed character lands: the start of the selection when there is one (it replaces the
// selection), else the caret.
static int caretForTyping(const QLineEdit& field) {
    return field.hasSelectedText() ? field.selectionStart() : field.cursorPosition();
}

// Returning true stops an event before the field sees it; returning false lets the field handle it
// as usual. The filter is installed on the edit fields, and whatever is not an edit goes straight
// to QDialog.
bool ParametersDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field == nullptr) {
        return QDialog::eventFilter(watched, event);
    }
    const auto kind = static_cast<EffectKind>(ui::tag(field) - 1);
    // The last character of the object name tells the two fields of a panel apart: "EditA1" is the
    // minimum, "EditA2" the maximum.
    const bool minimum = field->objectName().endsWith(QLatin1Char('1'));
    if (ui::selectAllOnPress(watched, event)) {
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Backspace carries a control character as its text, so it is let through before that
        // character can reach fieldAcceptsKey.
        if (key->key() == Qt::Key_Backspace) {
            return false;
        }
        // Left to Qt, Tab would move the focus and Escape would close the dialog.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            key->key() == Qt::Key_Escape || key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            return true; // dialog keys do nothing here
        }
        // Arrows, Home and End carry no text, so without this exception the length test below
        // would swallow them.
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Delete ||
            key->key() == Qt::Key_Home || key->key() == Qt::Key_End) {
            return false;
        }
        // The length test must come first, because at(0) needs a character to read. A character
        // outside Latin-1, such as a Cyrillic letter, reaches fieldAcceptsKey as 0.
        if (typed.size() != 1 ||
            !fieldAcceptsKey(field->text().toStdString(), caretForTyping(*field), typed.at(0).toLatin1())) {
            return true;
        }
        return false;
    }
    // By the release the field already holds the result of the press, so its whole text can be
    // judged. The release arrives even for keys whose press was swallowed, which is how Enter and
    // Tab get to restore the settings in force.
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            viewparam();
            return true;
        }
        // Text that yields no value sends nothing and stays as typed. Releasing an arrow key also
        // comes through here, so receivers must accept the same limit more than once.
        if (const std::optional<std::int32_t> value = takeInValue(field->text().toStdString())) {
            Q_EMIT limitTyped(kind, minimum, *value);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Covers keys that arrive at the dialog itself, for instance when no edit has the focus. Escape is
// held back here too, as QDialog would close on it.
void ParametersDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return; // swallowed: no focus move, no default button
    default:
        QDialog::keyPressEvent(event);
    }
}

// The event comes on both gaining and losing activation; the second test keeps the gain. Settings
// changed while another window was active therefore appear on return.
void ParametersDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        viewparam();
    }
}

// Leftover text is replaced before closing, so the same dialog object does not reopen with a
// number that was never in force.
void ParametersDialog::closeEvent(QCloseEvent* event) {
    viewparam();
    QDialog::closeEvent(event);
}

} // namespace torvik
