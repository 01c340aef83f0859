/*
 * Lets the player edit one side's attack values in a reusable dialog, units in fields 1 to 8 and
 * towers in 9 and 10. `prepareFor` must run before the dialog is shown: it remembers the side and
 * copies the scenario's values into the fields, whose texts are the working copy from then on.
 * Closing turns the texts back into numbers and sends them out with that side; storing them in the
 * scenario is left to the receiver. Key and mouse presses in the fields first pass an event
 * filter, which also moves the focus from field to field.
 */
#include "army/widgets/exact_attack_dialog.h"

#include "army/army_panel_rules.h"
#include "calculator/exact_attack_fill.h"
#include "text/number_format.h"
#include "ui/controls.h"
#include "ui/form_builder.h"
#include "ui/picture_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>

namespace torvik {
namespace {

using ui::ControlRow;
using ui::Kind;
using ui::numbered;

constexpr int kFieldCount = kExactAttackCount;
// A field is 60 pixels wide with a gap of 2. Field 10 starts at 28 + 9 * 62 = 586 and ends at 646,
// just inside the width of 651.
constexpr int kColumn = 62;

// Shown in the shortest form with the system's decimal separator, and read back the same way.
QString shown(double value) {
    QString text = QString::fromStdString(formatGeneral(value));
    return text.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

double readBack(QString text) {
    text.replace(QLocale::system().decimalPoint(), QStringLiteral("."));
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    return isNumber ? value : 0;
}

} // namespace

ExactAttackDialog::ExactAttackDialog(QWidget* parent, const BattleScenario& scenario, const QDir& pictureFolder)
    : QDialog(parent), scenario_(scenario), pictureFolder_(pictureFolder) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Точные значения атаки юнитов"));
    setFont(ui::arial(13));
    setFixedSize(651, 126);
    std::vector<ControlRow> rows = {{Kind::Image, "ImageFon", {}, 0, 0, 651, 126},
                                    {Kind::Image, "Image1", {}, 6, 53, 18, 18}};
    // Control names and tags count from 1 while the value arrays count from 0, hence the `number -
    // 1` wherever a field meets its value.
    for (int number = 1; number <= kFieldCount; ++number) {
        const int x = 28 + (number - 1) * kColumn;
        rows.push_back({Kind::Panel, numbered("Panela", number), {}, x + 9, 8, 42, 42});
        rows.push_back({Kind::Image, numbered("Imagea", number), numbered("Panela", number), 1, 1, 40, 40});
        rows.push_back({Kind::Edit, numbered("Edita", number), {}, x, 54, 60, 22, "0"});
    }
    ui::build(this, rows);
    ui::setFormBackground(this, QStringLiteral(":/png3"));
    ui::find<ui::PictureBox>(this, "Image1")->setPicture(ui::embeddedPicture(QStringLiteral(":/attack")));
    ui::setHint(ui::find<QWidget>(this, "Image1"), "Атака");
    for (int number = 1; number <= kFieldCount; ++number) {
        QLineEdit* edit = field(number);
        edit->setAlignment(Qt::AlignCenter);
        // The separator counts towards the seven characters.
        edit->setMaxLength(7);
        // Typing gives digits only (the key filter below); a pre-filled catalogue value such as
        // 2.5 keeps its separator and stays editable around it.
        const QString separator = QRegularExpression::escape(QLocale::system().decimalPoint());
        // Allows digits with at most one separator, so "12", "2,5" and an empty field all pass
        // where the comma is the separator. It also checks pasted text, which the key filter does
        // not see.
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]*(%1[0-9]*)?").arg(separator)), edit));
        edit->installEventFilter(this);
        ui::setTag(edit, number);
        auto* picture = ui::find<ui::PictureBox>(this, numbered("Imagea", number));
        ui::setTag(picture, number);
        // With the whole text selected, the next digit typed replaces the old value.
        connect(picture, &ui::PictureBox::clicked, this, [edit] {
            edit->setFocus();
            edit->selectAll();
        });
    }
}

QLineEdit* ExactAttackDialog::field(int number) const { return ui::find<QLineEdit>(this, numbered("Edita", number)); }

// All fields are filled, including tower fields that cannot be edited, since closing sends out
// every one of them.
void ExactAttackDialog::prepareFor(Side side) {
    side_ = side;
    const ArmyInput& army = scenario_.army(side);
    for (int number = 1; number <= kFieldCount; ++number) {
        field(number)->setText(shown(army.exactAttack[static_cast<std::size_t>(number - 1)]));
    }
    const EditableTowerFields editable = editableTowerFields(side, scenario_.buildings.total(BuildingKind::Tower));
    // A tower field the player may not type in turns grey and read-only but keeps its value.
    for (const auto& [number, canType] : {std::pair{9, editable.first}, std::pair{10, editable.second}}) {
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

// Rewrites the two tower fields alone, so unit values typed but not yet stored survive.
void ExactAttackDialog::showDefenderTowerValues() {
    const ArmyInput& defender = scenario_.defender;
    if (defender.attackLevel != AttackLevel::Exact) {
        return;
    }
    for (int number = 9; number <= 10; ++number) {
        field(number)->setText(shown(defender.exactAttack[static_cast<std::size_t>(number - 1)]));
    }
}

void ExactAttackDialog::fillEmptyFields() {
    for (int number = 1; number <= kFieldCount; ++number) {
        if (field(number)->text().isEmpty()) {
            field(number)->setText(QStringLiteral("0"));
        }
    }
}

// Empty fields are filled first, so that what the player sees agrees with the zeros sent out.
void ExactAttackDialog::storeValues() {
    fillEmptyFields();
    ExactAttackValues values{};
    for (int number = 1; number <= kFieldCount; ++number) {
        values[static_cast<std::size_t>(number - 1)] = readBack(field(number)->text());
    }
    Q_EMIT closedWith(side_, values);
}

// Accepting, rejecting and Escape all end here, so closing cannot discard the edits. The values go
// out before the base class hides the dialog and reports that it has finished.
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
        // The field handles the press first, which places the cursor, and then everything is
        // selected. Returning true stops a second delivery that would undo the selection.
        edit->event(event);
        edit->selectAll();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter is consumed here and acts as Tab, so it does not reach the dialog's own handling
        // of that key.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            return focusNextPrevChild(true);
        }
        const QString typed = key->text();
        // Swallows a single printable character that is no digit, the separator and the space
        // included. Backspace, arrows and shortcuts such as Ctrl+C carry no printable text and
        // pass.
        if (typed.size() == 1 && typed.at(0).isPrint() && !typed.at(0).isDigit()) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// `next` counts only when no field has the focus; between the fields Shift+Tab goes forwards too.
bool ExactAttackDialog::focusNextPrevChild(bool next) {
    // Tab and Enter go round the ten fields; a field left empty becomes "0".
    int current = 0;
    for (int number = 1; number <= kFieldCount; ++number) {
        if (field(number)->hasFocus()) {
            current = number;
        }
    }
    if (current == 0) {
        return QDialog::focusNextPrevChild(next);
    }
    if (field(current)->text().isEmpty()) {
        field(current)->setText(QStringLiteral("0"));
    }
    // The remainder closes the ring: from field 3 to 4, from field 10 to 10 % 10 + 1 = 1.
    QLineEdit* target = field(current % kFieldCount + 1);
    target->setFocus(Qt::TabFocusReason);
    target->selectAll();
    return true;
}

} // namespace torvik
