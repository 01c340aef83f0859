/*
 * Builds a small window from a table of control rows, lets the user pick a building kind and a
 * level, and sends the pair out as a signal. The constructor creates the controls by name and the
 * other methods look them up by the same names, so both sides must change together. `kind_` and
 * `level_` hold the current choice, with `kind_` 0 when nothing can be added. The scenario is only
 * read here: whoever handles `addClicked` changes the counts and then calls `showChoices` to
 * refresh the offer.
 */
#include "fortifications/widgets/building_dialog.h"

#include "fortifications/building_places.h"
#include "ui/controls.h"
#include "ui/form_builder.h"
#include "ui/picture_box.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace torvik {
namespace {

using ui::ControlRow;
using ui::Kind;
using ui::numbered;

// The window is wider than its controls need, so that the title bar shows the whole title;
// the controls stand in the middle.
constexpr int kWidth = 320;
constexpr int kShift = (kWidth - 243) / 2;
constexpr int kChoiceX[] = {37, 99, 161};
// Each 54-pixel frame starts 3 pixels before its 48-pixel panel, which leaves a 3-pixel border all
// round: 34..88 around 37..85 for the first kind.
constexpr int kFrameX[] = {34, 96, 158};
constexpr int kLevelX[] = {3, 34, 66, 98, 129, 160, 191};
// The lower-case z of the third name rules out `numbered()`, so creation, parent references and
// lookups all take the names from this array.
const char* const kChoicePanels[] = {"PanelZ1", "PanelZ2", "Panelz3"};
const char* const kChoiceHints[] = {"Укрепление", "Обычная башня", "Магическая башня"};

} // namespace

BuildingDialog::BuildingDialog(QWidget* parent, const BattleScenario& scenario, const QDir& pictureFolder)
    : QDialog(parent), scenario_(scenario) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Добавить защитн. здание"));
    setFont(ui::arial(13));
    setFixedSize(kWidth, 147);
    std::vector<ControlRow> rows = {{Kind::Image, "ImageFon", {}, 0, 0, kWidth, 147}};
    for (int kind = 1; kind <= kBuildingKindCount; ++kind) {
        rows.push_back({Kind::Panel, numbered("PanelZ0", kind), {}, kShift + kFrameX[kind - 1], 13, 54, 54});
        rows.push_back({Kind::Panel, kChoicePanels[kind - 1], {}, kShift + kChoiceX[kind - 1], 16, 48, 48});
        rows.push_back({Kind::Image, numbered("ImageZ", kind), kChoicePanels[kind - 1], 2, 2, 44, 44});
    }
    rows.push_back({Kind::Panel, "Panel6", {}, kShift + 8, 74, 225, 28});
    for (int level = 1; level <= kBuildingLevelCount; ++level) {
        rows.push_back({Kind::SpeedButton, numbered("SpeedButton", level), "Panel6", kLevelX[level - 1], 4, 30, 20,
                        QString::number(level)});
    }
    // Why something cannot be added: over the hidden choices.
    rows.push_back({Kind::Label, "LabelLimit", {}, kShift + 8, 12, 227, 58});
    // "Закрыть" on the line of "Добавить", as tall.
    rows.push_back({Kind::Button, "Button1", {}, kShift + 78, 104, 81, 26, "Добавить"});
    rows.push_back({Kind::Button, "Button2", {}, kShift + 177, 104, 56, 26, "Закрыть"});
    ui::build(this, rows);
    ui::setFormBackground(this, QStringLiteral(":/png2"));
    auto* limit = ui::find<QLabel>(this, "LabelLimit");
    limit->setWordWrap(true);
    limit->setFont(ui::arial(12, true));
    limit->setAlignment(Qt::AlignCenter);
    ui::setColour(limit, QPalette::WindowText, QColor(0x80, 0, 0));
    // The blue frames mark the selection: `showChoices` leaves visible only the one behind the
    // chosen kind.
    for (int kind = 1; kind <= kBuildingKindCount; ++kind) {
        auto* frame = ui::find<QFrame>(this, numbered("PanelZ0", kind));
        frame->setAutoFillBackground(true);
        ui::setColour(frame, QPalette::Window, QColor(0, 0, 255));
        auto* picture = ui::find<ui::PictureBox>(this, numbered("ImageZ", kind));
        picture->loadFile(pictureFolder.filePath(QString::fromStdString(buildingPictureName(static_cast<BuildingKind>(kind)))));
        ui::setHint(picture, kChoiceHints[kind - 1]);
        connect(picture, &ui::PictureBox::clicked, this, [this, kind] { chooseKind(kind); });
    }
    for (int level = 1; level <= kBuildingLevelCount; ++level) {
        auto* button = ui::find<ui::SpeedButton>(this, numbered("SpeedButton", level));
        ui::setTag(button, level);
        ui::setHint(button, "Уровень здания");
        connect(button, &ui::SpeedButton::clicked, this, [this, level] { chooseLevel(level); });
    }
    connect(ui::find<QPushButton>(this, "Button1"), &QPushButton::clicked, this, &BuildingDialog::add);
    connect(ui::find<QPushButton>(this, "Button2"), &QPushButton::clicked, this, &QDialog::close);
}

// The reset comes before `showChoices`, which may still correct the kind. A 0 left from a full
// strip would otherwise survive there once towers are allowed again.
void BuildingDialog::openForChoosing() {
    kind_ = 1;
    level_ = 1;
    showChoices();
    chooseLevel(1);
    show();
    raise();
    // `changeEvent` closes the dialog when it loses activation, so it has to gain it first.
    activateWindow();
}

void BuildingDialog::showChoices() {
    const BuildingDialogChoices choices = dialogChoicesFor(scenario_.buildings);
    // A kind that is still allowed stays chosen, so several buildings can be added in a row; a
    // tower choice gives way once two towers stand.
    if (choices.preselectedKind == 0 || (!choices.towers && kind_ != 1)) {
        kind_ = choices.preselectedKind;
    }
    auto* limit = ui::find<QLabel>(this, "LabelLimit");
    // Tested first because a full strip rules out towers too, and its message needs the width of
    // all three choices.
    if (!choices.fortification) {
        limit->setGeometry(kShift + 8, 12, 227, 58);
        limit->setText(QStringLiteral("Не больше 51 постройки: уберите одну с полосы зданий, чтобы добавить другую."));
    } else if (!choices.towers) {
        // Leaves the fortification choice uncovered: its frame ends at 34 + 54 = 88 before the
        // shift, and the label starts at 92.
        limit->setGeometry(kShift + 92, 8, 143, 64);
        limit->setText(QStringLiteral("Не больше двух башен вместе: можно добавить только укрепление."));
    }
    limit->setVisible(!choices.fortification || !choices.towers);
    ui::find<QWidget>(this, "Button1")->setEnabled(kind_ != 0);
    ui::find<QWidget>(this, kChoicePanels[0])->setVisible(choices.fortification);
    ui::find<QWidget>(this, kChoicePanels[1])->setVisible(choices.towers);
    ui::find<QWidget>(this, kChoicePanels[2])->setVisible(choices.towers);
    for (int kind = 1; kind <= kBuildingKindCount; ++kind) {
        // With `kind_` 0 no frame matches, so none is shown.
        ui::find<QWidget>(this, numbered("PanelZ0", kind))->setVisible(kind == kind_);
    }
}

void BuildingDialog::chooseKind(int kind) {
    kind_ = kind;
    showChoices();
}

void BuildingDialog::chooseLevel(int level) {
    level_ = level;
    for (int other = 1; other <= kBuildingLevelCount; ++other) {
        ui::find<ui::SpeedButton>(this, numbered("SpeedButton", other))->setChosen(other == level);
    }
}

void BuildingDialog::add() {
    // 0 is no `BuildingKind`, so it must not reach the cast below.
    if (kind_ == 0) {
        return;
    }
    Q_EMIT addClicked(static_cast<BuildingKind>(kind_), level_);
}

void BuildingDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event comes on gaining activation as well as on losing it, hence the `isActiveWindow`
    // test; the visibility test skips a dialog that is already hidden.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) {
        close();
    }
}

} // namespace torvik
