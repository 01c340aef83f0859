/*
 * Lets the player type exact attack values, fields 1 to 8 for the unit slots and 9 and 10 for the
 * towers. prepareFor has to run before the dialog is shown: it copies a side's values into
 * inForce_, the working copy. Typing is only judged, and a message appears for a refused text;
 * leaving a field takes its value into inForce_. Closing the dialog in any way leaves all the
 * fields and sends the values out through closedWith, since the scenario itself is not written
 * here.
 */
#include "army/widgets/exact_attack_dialog.h"

#include "army/army_panel_rules.h"
#include "army/exact_value_text.h"
#include "data/unit_catalogue.h"
#include "calculator/exact_attack_fill.h"
#include "text/number_format.h"
#include "ui/controls.h"
#include "ui/form_builder.h"
#include "ui/picture_box.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace torvik {
namespace {

using ui::ControlRow;
using ui::Kind;
using ui::numbered;

// Field numbers run from 1 to this count, while inForce_ is indexed from 0, hence the "number - 1"
// throughout.
constexpr int kFieldCount = kExactAttackCount;
constexpr int kColumn = 62;

// Shown as plain digits with the system's decimal separator; typed with "," or ".".
QString shown(double value) {
    const QChar separator = QLocale::system().decimalPoint().at(0);
    // toLatin1 gives 0 for a separator outside Latin-1, such as the Arabic decimal sign, and a
    // point is used instead.
    return QString::fromStdString(exactValueText(value, separator.toLatin1() == 0 ? '.' : separator.toLatin1()));
}

// The field's name in a refusal: the unit class or the tower.
QString fieldName(int number) {
    // Numbers past the slots are towers: 9 becomes "башня 1" and 10 becomes "башня 2".
    return number <= kSlotCount ? QString::fromUtf8(className(static_cast<UnitClass>(number)))
                                : QStringLiteral("башня %1").arg(number - kSlotCount);
}

} // namespace

ExactAttackDialog::ExactAttackDialog(QWidget* parent, const BattleScenario& scenario, const QDir& pictureFolder)
    : QDialog(parent), scenario_(scenario), pictureFolder_(pictureFolder) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Точные значения атаки юнитов"));
    setFont(ui::arial(13));
    setFixedSize(651, 126);
    std::vector<ControlRow> rows = {{Kind::Image, "ImageFon", {}, 0, 0, 651, 126},
                                    {Kind::Image, "Image1", {}, 6, 53, 18, 18},
                                    {Kind::Label, "LabelRefusal", {}, 28, 80, 617, 42}};
    for (int number = 1; number <= kFieldCount; ++number) {
        // The picture panel is centred over its field: 9 + 42 + 9 makes the field's 60 pixels.
        // Field 10 starts at 586 and ends at 646, inside the window's 651.
        const int x = 28 + (number - 1) * kColumn;
        rows.push_back({Kind::Panel, numbered("Panela", number), {}, x + 9, 8, 42, 42});
        rows.push_back({Kind::Image, numbered("Imagea", number), numbered("Panela", number), 1, 1, 40, 40});
        rows.push_back({Kind::Edit, numbered("Edita", number), {}, x, 54, 60, 22, "0"});
    }
    ui::build(this, rows);
    ui::setFormBackground(this, QStringLiteral(":/png3"));
    ui::find<ui::PictureBox>(this, "Image1")->setPicture(ui::embeddedPicture(QStringLiteral(":/attack")));
    ui::setHint(ui::find<QWidget>(this, "Image1"), "Атака");
    auto* refusal = ui::find<QLabel>(this, "LabelRefusal");
    refusal->setWordWrap(true);
    refusal->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    refusal->setFont(ui::arial(12, true));
    refusal->setAutoFillBackground(true);
    ui::setColour(refusal, QPalette::WindowText, QColor(0x80, 0, 0));
    ui::setColour(refusal, QPalette::Window, QColor(0xFF, 0xF4, 0xD8));
    refusal->hide();
    for (int number = 1; number <= kFieldCount; ++number) {
        QLineEdit* edit = field(number);
        edit->setAlignment(Qt::AlignCenter);
        // No key is dropped: a text the rule refuses is said so under the fields.
        edit->setValidator(nullptr);
        connect(edit, &QLineEdit::textChanged, this, [this, number] { judgeTyped(number); });
        // One filter serves all the fields; the tag set next tells it which field an event belongs
        // to.
        edit->installEventFilter(this);
        ui::setTag(edit, number);
        auto* picture = ui::find<ui::PictureBox>(this, numbered("Imagea", number));
        ui::setTag(picture, number);
        connect(picture, &ui::PictureBox::clicked, this, [edit] {
            edit->setFocus();
            edit->selectAll();
        });
    }
}

QLineEdit* ExactAttackDialog::field(int number) const { return ui::find<QLineEdit>(this, numbered("Edita", number)); }

// Loads the side's values, pictures and tower rights afresh, so nothing typed for an earlier side
// remains. The side is kept because closedWith reports it later.
void ExactAttackDialog::prepareFor(Side side) {
    side_ = side;
    const ArmyInput& army = scenario_.army(side);
    inForce_ = army.exactAttack;
    for (int number = 1; number <= kFieldCount; ++number) {
        showInForce(number);
    }
    // Texts written by showInForce are not judged, so a message from the last use has to be
    // cleared here.
    showRefusal({});
    const EditableTowerFields editable = editableTowerFields(side, scenario_.buildings.total(BuildingKind::Tower));
    for (const auto& [number, canType] : {std::pair{9, editable.first}, std::pair{10, editable.second}}) {
        // Read-only stops typing alone; the program can still show a tower's value in the field.
        field(number)->setReadOnly(!canType);
        ui::setColour(field(number), QPalette::Base, canType ? QColor(Qt::white) : palette().color(QPalette::Midlight));
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        for (const std::string& file : slotPictureNames(army.faction, slot, army.level(slot))) {
            ui::find<ui::PictureBox>(this, numbered("Imagea", slot))
                ->loadFile(pictureFolder_.filePath(QString::fromStdString(file)));
        }
    }
    for (int number = 9; number <= 10; ++number) {
        ui::find<ui::PictureBox>(this, numbered("Imagea", number))->loadFile(pictureFolder_.filePath(QString::fromStdString(buildingPictureName(BuildingKind::Tower))));
    }
}

// Takes over the defender's two tower values and leaves unit values already typed as they are.
// Without the exact attack level the defender's stored values are not in use, and nothing changes.
void ExactAttackDialog::showDefenderTowerValues() {
    const ArmyInput& defender = scenario_.defender;
    if (defender.attackLevel != AttackLevel::Exact) {
        return;
    }
    for (int number = 9; number <= 10; ++number) {
        inForce_[static_cast<std::size_t>(number - 1)] = defender.exactAttack[static_cast<std::size_t>(number - 1)];
        showInForce(number);
    }
}

// The flag keeps judgeTyped out, so writing a value neither raises a refusal nor clears one that
// is showing.
void ExactAttackDialog::showInForce(int number) {
    showing_ = true;
    field(number)->setText(shown(inForce_[static_cast<std::size_t>(number - 1)]));
    showing_ = false;
}

void ExactAttackDialog::showRefusal(const QString& message) {
    auto* refusal = ui::find<QLabel>(this, "LabelRefusal");
    refusal->setText(message);
    refusal->setVisible(!message.isEmpty());
}

// Reads a field without changing anything. The value in force goes along as what a refused text
// falls back to.
ExactValueReading ExactAttackDialog::reading(int number) const {
    return readExactValueText(field(number)->text().toStdString(), inForce_[static_cast<std::size_t>(number - 1)]);
}

// Runs at each change of the text. It stores nothing, so a half-typed number cannot replace the
// value in force, and an acceptable text removes the message.
void ExactAttackDialog::judgeTyped(int number) {
    if (showing_) {
        return;
    }
    const ExactValueReading typed = reading(number);
    showRefusal(typed.refusal.empty() ? QString()
                                      : fieldName(number) + QStringLiteral(": ") + QString::fromStdString(typed.refusal));
}

void ExactAttackDialog::leaveField(int number) {
    const ExactValueReading typed = reading(number);
    inForce_[static_cast<std::size_t>(number - 1)] = typed.value;
    // A refused text gives way to the value in force (its message stays); an empty field is 0.
    if (!typed.refusal.empty() || field(number)->text().isEmpty()) {
        showInForce(number);
    }
}

// Null takes in every field, as no field compares equal to it.
void ExactAttackDialog::leaveFieldsBut(const QLineEdit* staying) {
    for (int number = 1; number <= kFieldCount; ++number) {
        if (field(number) != staying) {
            leaveField(number);
        }
    }
}

// A press on a spot that takes no focus sends no FocusOut, so the fields would keep unread text.
// Every field except the pressed one is therefore left here.
void ExactAttackDialog::anyMousePress(QPoint globalPoint) {
    const QLineEdit* pressed = nullptr;
    for (int number = 1; number <= kFieldCount; ++number) {
        if (ui::isInside(field(number), globalPoint)) {
            pressed = field(number);
        }
    }
    leaveFieldsBut(pressed);
}

void ExactAttackDialog::storeValues() {
    leaveFieldsBut(nullptr);
    Q_EMIT closedWith(side_, inForce_);
}

// Accepting, rejecting and closing the window all pass through done, so Escape keeps the values as
// well. They are sent before the base call, which hides the dialog and reports that it has
// finished.
void ExactAttackDialog::done(int result) {
    storeValues();
    QDialog::done(result);
}

bool ExactAttackDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == nullptr) {
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // The field handles the press first, taking focus and placing the cursor, which would undo
        // a selection made earlier. Returning true then stops the same press from being delivered
        // a second time.
        edit->event(event);
        edit->selectAll();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter moves on like Tab and is consumed, so it does not go on to the dialog's own
            // Enter handling.
            return focusNextPrevChild(true);
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // The event still goes on to the field below, which needs it to finish losing focus.
        leaveField(ui::tag(edit));
    }
    return QDialog::eventFilter(watched, event);
}

bool ExactAttackDialog::focusNextPrevChild(bool next) {
    // Tab and Enter go round the ten fields; a field left empty becomes "0".
    int current = 0;
    for (int number = 1; number <= kFieldCount; ++number) {
        if (field(number)->hasFocus()) {
            current = number;
        }
    }
    // With the focus outside the fields, Qt's usual order applies.
    if (current == 0) {
        return QDialog::focusNextPrevChild(next);
    }
    leaveField(current);
    // The remainder closes the ring: from 3 it goes to 4, and from 10 it goes to 10 % 10 + 1 = 1.
    QLineEdit* target = field(current % kFieldCount + 1);
    target->setFocus(Qt::TabFocusReason);
    target->selectAll();
    return true;
}

} // namespace torvik
