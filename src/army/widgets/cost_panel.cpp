/*
 * Shows an army's cost and upkeep in a panel that a click on a narrow strip opens and closes. The
 * figures come from the ArmyInput, which is only read here, and they change only when recompute is
 * called. A level picked or typed in the box is parsed and sent out as a signal; the receiver
 * stores it and calls recompute and showUpkeepLevel to bring the display up to date.
 */
#include "army/widgets/cost_panel.h"

#include "army/army_cost.h"
#include "text/number_format.h"
#include "ui/controls.h"
#include "ui/form_builder.h"
#include "ui/picture_box.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <cmath>

namespace torvik {
namespace {

using ui::ControlRow;
using ui::Kind;

// Indexed by side, attacker first. The cost panel starts 16 pixels further right, at 18 or 316,
// just past the strip's 14 pixels.
constexpr int kStripX[] = {2, 300};
// Each text stands at the index equal to its level.
const QStringList kUpkeepLevels = {"0", "1", "2", "3", "4", "5", "6", "7"};

// The labels and the group box are named per side as the window has always named them.
struct SideNames {
    const char* costCaption;
    const char* upkeepGroup;
    const char* upkeepImage;
    const char* coverTop;
    const char* coverBottom;
    const char* strip[3];
    const char* upkeepField;
};
// The order matches kStripX. The names follow no common pattern, and the last one even starts with
// a small letter, so lookups have to take them from this table and not compose them.
constexpr SideNames kNames[] = {
    {"Label17", "GroupBox2", "Image2", "Label22", "Label21", {"Label11", "Label15", "Label16"}, "EditS112"},
    {"Label13", "GroupBox3", "Image3", "Label14", "Label12", {"Label18", "Label19", "Label20"}, "editS212"},
};


} // namespace

// Builds both the strip and the panel. The strip hangs on the form and not inside the panel, so it
// stays there to open the panel again after it closes.
CostPanel::CostPanel(QWidget* form, Side side, const ArmyInput& army)
    : QObject(form), form_(form), side_(side), army_(army) {
    const int s = side == Side::Attacker ? 0 : 1;
    const SideNames& names = kNames[s];
    const QString strip = name("PanelS");
    const QString panel = name("PanelStoim");
    const QString group = names.upkeepGroup;
    const QString cover = name("PanelS", 1);
    // The cover takes the same rectangle as the upkeep group (4, 48, 142 by 84) and is listed
    // after it, so it can hide the whole group. The level box accepts typing on the second side
    // only.
    ui::build(form, {
        {Kind::Panel, strip, {}, kStripX[s], 282, 14, 136},
        {Kind::Label, names.strip[0], strip, 3, 20, 10, 16, ">"},
        {Kind::Label, names.strip[1], strip, 3, 60, 10, 16, ">"},
        {Kind::Label, names.strip[2], strip, 3, 100, 10, 16, ">"},
        {Kind::Panel, panel, {}, kStripX[s] + 16, 282, 150, 136},
        {Kind::Label, names.costCaption, panel, 6, 4, 120, 16, "Стоимость"},
        {Kind::ReadOnlyEdit, name("EditS", 1), panel, 6, 21, 138, 22, "0"},
        {Kind::GroupBox, group, panel, 4, 48, 142, 84, "Жалование"},
        {Kind::Image, names.upkeepImage, group, 8, 25, 16, 16},
        {s == 0 ? Kind::Combo : Kind::EditableCombo, name("ComboBoxS"), group, 30, 22, 56, 22,
         kUpkeepLevels.join('|')},
        {Kind::ReadOnlyEdit, names.upkeepField, group, 8, 52, 126, 22, "0"},
        {Kind::Panel, cover, panel, 4, 48, 142, 84},
        {Kind::BoldLabel, names.coverTop, cover, 0, 18, 142, 20, "и денег"},
        {Kind::BoldLabel, names.coverBottom, cover, 0, 42, 142, 20, "не берут!"},
    });
    for (const char* label : {names.coverTop, names.coverBottom}) {
        ui::find<QLabel>(form, label)->setAlignment(Qt::AlignCenter);
    }
    auto* coverPanel = ui::find<QFrame>(form, cover);
    coverPanel->setAutoFillBackground(true);
    coverPanel->setFrameShape(QFrame::Panel);
    coverPanel->setFrameShadow(QFrame::Raised);
    // Stays hidden until showRuinsCover is called with a faction that needs it.
    coverPanel->hide();
    auto* costPanel = ui::find<QFrame>(form, panel);
    costPanel->setFrameShape(QFrame::Panel);
    costPanel->setFrameShadow(QFrame::Raised);
    costPanel->setAutoFillBackground(true);
    costPanel->hide();
    ui::find<ui::PictureBox>(form, names.upkeepImage)->setPicture(ui::embeddedPicture(QStringLiteral(":/upkeep")));

    auto* stripPanel = ui::find<QFrame>(form, strip);
    stripPanel->setFrameShape(QFrame::Panel);
    stripPanel->setFrameShadow(QFrame::Raised);
    ui::setHint(stripPanel, "дополнительная панель стоимости");
    const int sideTag = ui::sideArmyTag(static_cast<int>(side));
    ui::setTag(stripPanel, sideTag);
    ui::onClick(stripPanel, [this] { toggle(); });
    // A click on an arrow reaches the strip too, so the strip alone toggles.
    for (const char* label : names.strip) {
        auto* arrow = ui::find<QLabel>(form, label);
        ui::setTag(arrow, sideTag);
        ui::setHint(arrow, "дополнительная панель стоимости");
    }
    ui::setTag(ui::findControl(form, name("ComboBoxS")), sideTag);
    ui::setTag(ui::findControl(form, name("EditS", 1)), ui::sideArmyTag(static_cast<int>(side), 1));
    ui::setTag(ui::findControl(form, names.upkeepField), ui::sideArmyTag(static_cast<int>(side), 2));
    auto* upkeepLevel = ui::find<QComboBox>(form, name("ComboBoxS"));
    // In an editable box a typed text may match no item, so the text has to be watched and not the
    // index. The fixed list reports its index, and both ways end in the same parser.
    if (upkeepLevel->isEditable()) {
        connect(upkeepLevel, &QComboBox::currentTextChanged, this, &CostPanel::onUpkeepLevelChanged);
        // Leaving the box shows the level taken in (a typed 300 is level 7).
        connect(upkeepLevel->lineEdit(), &QLineEdit::editingFinished, this, &CostPanel::showUpkeepLevel);
    } else {
        connect(upkeepLevel, &QComboBox::currentIndexChanged, this,
                [this, upkeepLevel] { onUpkeepLevelChanged(upkeepLevel->currentText()); });
    }
}

QString CostPanel::name(const char* prefix, int item) const {
    return ui::sideArmyName(prefix, static_cast<int>(side_), item);
}

// Has to be called after each change to counts, levels or upkeep level, as nothing here watches
// the army. Upkeep is rounded up to a whole number, so 12.1 is shown as 13; the cost is formatted
// as it comes.
void CostPanel::recompute() {
    const ArmyCost figures = computeArmyCost(army_.counts, army_.levels, army_.upkeepLevel);
    ui::find<QLineEdit>(form_, name("EditS", 1))->setText(QString::fromStdString(formatGrouped(figures.cost)));
    ui::find<QLineEdit>(form_, kNames[side_ == Side::Attacker ? 0 : 1].upkeepField)
        ->setText(QString::fromStdString(formatGrouped(std::ceil(figures.upkeep))));
}

void CostPanel::showUpkeepLevel() {
    auto* box = ui::find<QComboBox>(form_, name("ComboBoxS"));
    // Holds back the box's signals until the method returns, so the level shown is not sent out
    // again as a choice.
    const QSignalBlocker blocker(box);
    const QString level = QString::number(army_.upkeepLevel);
    // A level outside 0 to 7 finds no item; the index is then -1 and nothing is selected.
    box->setCurrentIndex(box->findText(level));
    if (box->isEditable()) {
        box->setEditText(level); // over whatever was typed
    }
}

QComboBox* CostPanel::upkeepBox() const { return ui::find<QComboBox>(form_, name("ComboBoxS")); }

// The level and upkeep controls stay as they are underneath and reappear unchanged when the
// faction is no longer Ruins.
void CostPanel::showRuinsCover() {
    ui::find<QWidget>(form_, name("PanelS", 1))->setVisible(army_.faction == Faction::Ruins);
}

// Spaces around the number are dropped, so " 5 " gives 5. The number goes out without a range
// check: a typed 300 is sent as 300, and limiting it is up to the receiver.
void CostPanel::onUpkeepLevelChanged(const QString& text) {
    bool isNumber = false;
    const int level = text.trimmed().toInt(&isNumber);
    if (!isNumber) {
        // An empty box or a lone "-" is a number still being typed and passes without a message. A
        // text like "abc" is refused, and the message names the level that stays in force.
        if (!text.isEmpty() && text != QStringLiteral("-")) {
            Q_EMIT upkeepLevelRefused(QStringLiteral("Уровень жалования должен быть целым числом; остаётся %1.")
                                        .arg(army_.upkeepLevel));
        }
        return;
    }
    Q_EMIT upkeepLevelChosen(level);
}

// isVisible also needs the form itself to be on screen, so this suits a click but not a call made
// before the window is shown.
void CostPanel::toggle() {
    auto* panel = ui::find<QWidget>(form_, name("PanelStoim"));
    panel->setVisible(!panel->isVisible());
}

} // namespace torvik
