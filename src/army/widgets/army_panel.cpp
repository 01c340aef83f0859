/*
 * Builds one side's army controls on the form and keeps them in step with an ArmyInput that it
 * only reads. Edits travel outwards: a widget's signal reaches a handler here, the handler sends a
 * panel signal, and the receiver changes the model and calls the show methods to copy it back into
 * the widgets. Controls are looked up by a name made from prefix, side and item, so building has
 * to come before connecting and showing. The showing_ flag marks the program's own changes to the
 * faction and retreat controls, so that they do not go out as the player's edits.
 */
#include "army/widgets/army_panel.h"

#include "army/army_file.h"
#include "army/army_panel_rules.h"
#include "data/unit_catalogue.h"
#include "ui/file_dialogs.h"
#include "ui/controls.h"
#include "ui/form_builder.h"
#include "ui/picture_box.h"
#include "ui/up_down.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace torvik {
namespace {

// The faction combo's items, in the catalogue's order.
QString factionItems() {
    QStringList items;
    for (int faction = 0; faction < kFactionCount; ++faction) {
        // The item's position equals the enum value, which lets the combo's index be cast straight
        // to Faction and back.
        items << QString::fromUtf8(factionName(static_cast<Faction>(faction)));
    }
    // The combo row takes its items as one text split at '|', so a faction name must not contain
    // that character.
    return items.join(QLatin1Char('|'));
}

using ui::ControlRow;
using ui::Kind;


// Panel places in the main window and the panels' colours (light rose and light green).
constexpr int kPanelX[] = {2, 300};
const QColor kPanelColour[] = {QColor(0xFF, 0xD7, 0xD7), QColor(0xB0, 0xFF, 0xB0)};

// Slots stand in two columns of four: picture, level button, count field.
QPoint slotPlace(int slot) { return {4 + (slot - 1) / 4 * 104, 26 + (slot - 1) % 4 * 26}; }

// Forwards the events a line edit does not signal: key release and Enter.
class FieldKeys : public QObject {
public:
    // Either callback may be empty, and its event is then ignored. The parent is the watched
    // field, so the filter is destroyed together with it.
    FieldKeys(QObject* parent, std::function<void(QKeyEvent*)> onRelease, std::function<void()> onEnter)
        : QObject(parent), onRelease_(std::move(onRelease)), onEnter_(std::move(onEnter)) {}

protected:
    // A filter sees the event before the field does. The callback therefore runs first, and the
    // base call's false result then lets the field handle the key as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease && onRelease_) {
            onRelease_(static_cast<QKeyEvent*>(event));
        }
        if (event->type() == QEvent::KeyPress && onEnter_) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                onEnter_();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QKeyEvent*)> onRelease_;
    std::function<void()> onEnter_;
};

} // namespace

// The order matters: connectHandlers looks up the controls that buildControls makes, and texts set
// while building raise no panel signals because nothing is connected yet. The hero needs its own
// call, since showArmy leaves that picture alone.
ArmyPanel::ArmyPanel(QWidget* form, Side side, const ArmyInput& army, const QDir& pictureFolder)
    : QObject(form), form_(form), side_(side), army_(army), pictureFolder_(pictureFolder) {
    buildControls(form);
    connectHandlers();
    showArmy();
    showHero();
}

// Item 0 stands for a control the army has only once; slots, levels and numbered buttons count
// from 1. Building and lookup both go through here, so a changed prefix has to change in both
// places.
QString ArmyPanel::name(const char* prefix, int item) const {
    return ui::sideArmyName(prefix, static_cast<int>(side_), item);
}

// Lays out the controls from a table, then sets what the table cannot express: fonts, colours,
// tags, hints and limits. A row that names a parent comes after that parent's row.
void ArmyPanel::buildControls(QWidget* form) {
    const int s = side_ == Side::Attacker ? 0 : 1;
    const QString panel = name("Panel");
    std::vector<ControlRow> rows = {
        {Kind::Panel, panel, {}, kPanelX[s], 36, 294, 156},
        {Kind::BoldLabel, name("LabelSide"), panel, 6, 5, 96, 16, s == 0 ? "Атакующий" : "Гл. защитник"},
        {Kind::Combo, name("ComboBox"), panel, 104, 2, 92, 22, factionItems()},
        {Kind::SpeedButton, name("SpeedButton"), panel, 268, 2, 22, 22},
        {Kind::Image, name("Image"), panel, 230, 26, 44, 40},
        {Kind::Check, name("CheckBox"), panel, 212, 67, 82, 18, "отступник"},
        {Kind::Panel, name("PanelP"), panel, 212, 85, 80, 46},
        {Kind::Label, name("LabelRetreat"), name("PanelP"), 0, 0, 80, 26, "Отступать при потерях"},
        {Kind::Edit, name("Edit"), name("PanelP"), 2, 26, 36, 19, "100"},
        {Kind::UpDown, name("UpDown"), name("PanelP"), 38, 26, 14, 19},
        {Kind::Label, name("LabelPercent"), name("PanelP"), 56, 28, 14, 16, "%"},
        {Kind::Panel, name("PanelM"), panel, 212, 67, 80, 64},
        {Kind::Label, name("LabelMonsters"), name("PanelM"), 0, 0, 80, 28, "Монстры не отступают!"},
        {Kind::SpeedButton, name("SpeedButtonA", 1), panel, 4, 132, 34, 20, "мин"},
        {Kind::SpeedButton, name("SpeedButtonA", 2), panel, 39, 132, 44, 20, "средн"},
        {Kind::SpeedButton, name("SpeedButtonA", 3), panel, 84, 132, 38, 20, "макс"},
        {Kind::Panel, name("Panela"), panel, 123, 131, 42, 22},
        {Kind::SpeedButton, name("SpeedButtona", 4), name("Panela"), 1, 1, 40, 20, "точн."},
    };
    // The level buttons stand edge to edge, 11 pixels each: level 1 at x = 1, level 2 at 12, level
    // 3 at 23.
    for (int level = 1; level <= kMonsterLevelCount; ++level) {
        rows.push_back({Kind::SpeedButton, name("SpeedButtonM", level), name("PanelM"),
                        1 + (level - 1) * 11, 36, 11, 20, QString::number(level)});
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        // Slot 1 lands at (4, 26) and slot 4 at (4, 104); slot 5 starts the second column at (108,
        // 26).
        const QPoint at = slotPlace(slot);
        const QString slotPanelName = name("Panel", slot);
        rows.push_back({Kind::Panel, slotPanelName, panel, at.x(), at.y(), 102, 25});
        rows.push_back({Kind::Image, name("Image", slot), slotPanelName, 0, 0, 25, 25});
        // The count field is as wide as seven digits need.
        rows.push_back({Kind::SpeedButton, name("SpeedButton", slot), slotPanelName, 26, 3, 18, 19, "1"});
        rows.push_back({Kind::Edit, name("Edit", slot), slotPanelName, 44, 2, 58, 21, "0"});
        rows.push_back({Kind::Label, name("Label", slot), slotPanelName, 0, 0, 0, 0, "0"});
    }
    ui::build(form, rows);
    ui::build(form, {{Kind::Button, name("ButtonSave"), panel, 168, 132, 62, 20, "сохранить"},
                     {Kind::Button, name("ButtonOpen"), panel, 230, 132, 62, 20, "загрузить"}},
              11);
    // Both texts are too long for one line in a label 80 pixels wide, hence the wrapping and the
    // small font.
    for (const char* small : {"LabelRetreat", "LabelMonsters"}) {
        auto* label = ui::find<QLabel>(form, name(small));
        label->setWordWrap(true);
        QFont font = label->font();
        font.setPixelSize(11);
        label->setFont(font);
    }

    auto* panelFrame = ui::find<QFrame>(form, panel);
    panelFrame->setFrameShape(QFrame::Panel);
    panelFrame->setFrameShadow(QFrame::Raised);
    // A child widget does not paint its Window colour unless this is on, so the side's rose or
    // green would not show.
    panelFrame->setAutoFillBackground(true);
    ui::setColour(panelFrame, QPalette::Window, kPanelColour[s]);

    const int sideDigit = static_cast<int>(side_);
    // These controls exist once per army, so their tag is built from the side alone; the loops
    // below add the slot, level or button number.
    for (const char* perArmy : {"ComboBox", "Image", "Edit", "UpDown", "CheckBox", "SpeedButton", "Panela"}) {
        ui::setTag(ui::findControl(form, name(perArmy)), ui::sideArmyTag(sideDigit));
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        for (const char* perSlot : {"Panel", "SpeedButton", "Image", "Edit", "Label"}) {
            ui::setTag(ui::findControl(form, name(perSlot, slot)), ui::sideArmyTag(sideDigit, slot));
        }
        ui::find<QLabel>(form, name("Label", slot))->hide(); // the field beside it shows the count
        // Seven characters also keep a typed count far inside 32 bits: the largest is 9999999.
        countField(slot)->setMaxLength(7);
        // The hover rule selects the count on a press; the field's own press must not undo it.
        ui::selectAllOnEveryPress(countField(slot));
        countField(slot)->setAlignment(Qt::AlignRight);
    }
    for (int level = 1; level <= kMonsterLevelCount; ++level) {
        ui::setTag(ui::findControl(form, name("SpeedButtonM", level)), ui::sideArmyTag(sideDigit, level));
    }
    ui::setTag(ui::findControl(form, name("ButtonSave")), ui::sideArmyTag(sideDigit, 1));
    ui::setTag(ui::findControl(form, name("ButtonOpen")), ui::sideArmyTag(sideDigit, 2));
    // The fourth button's name ends in a small "a", unlike the first three, and it sits in the
    // holder panel that showAttackLevel colours.
    for (int number = 1; number <= 4; ++number) {
        ui::setTag(ui::findControl(form, name(number == 4 ? "SpeedButtona" : "SpeedButtonA", number)),
                   ui::sideArmyTag(sideDigit, number));
    }
    ui::setHint(ui::find<QWidget>(form, name("Image")), "Добавить навык, заклинание");
    for (int number = 1; number <= 3; ++number) {
        ui::setHint(ui::find<QWidget>(form, name("SpeedButtonA", number)), "Уровень атаки войск");
    }
    ui::setHint(ui::find<QWidget>(form, name("SpeedButtona", 4)), "Точные значения атаки юнитов");
    auto* reset = ui::find<ui::SpeedButton>(form, name("SpeedButton"));
    reset->setIcon(QIcon(QPixmap(QStringLiteral(":/reset"))));
    reset->setIconSize(QSize(16, 16));
    ui::setHint(reset, "Обнулить численность войск (правой кнопкой: сбросить всю армию с магией)");
    auto* retreat = ui::find<QLineEdit>(form, name("Edit"));
    auto* upDown = ui::find<ui::UpDown>(form, name("UpDown"));
    retreat->setMaxLength(3); // 100 at most
    upDown->setRange(kMinRetreat, kMaxRetreat);
    upDown->setBuddy(retreat);
    // Hidden only as a starting state; showFactionLayout decides for the army's faction.
    ui::find<QWidget>(form, name("PanelM"))->hide();
}

// These accessors search by name on each call and keep no pointer. Slots run from 1 to kSlotCount.
QLineEdit* ArmyPanel::countField(int slot) const { return ui::find<QLineEdit>(form_, name("Edit", slot)); }
QFrame* ArmyPanel::slotPanel(int slot) const { return ui::find<QFrame>(form_, name("Panel", slot)); }
ui::SpeedButton* ArmyPanel::levelButton(int slot) const {
    return ui::find<ui::SpeedButton>(form_, name("SpeedButton", slot));
}
ui::PictureBox* ArmyPanel::slotPicture(int slot) const {
    return ui::find<ui::PictureBox>(form_, name("Image", slot));
}

void ArmyPanel::setSlotHint(int slot, const QString& hint) { ui::setHint(slotPicture(slot), hint); }

// Turns widget signals into panel signals. Nothing here writes the army: the panel holds it by
// const reference, so each change has to be made by the receiver of a signal.
void ArmyPanel::connectHandlers() {
    connect(ui::find<QComboBox>(form_, name("ComboBox")), &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1 means that the combo has no current item, which is not a faction. The flag
        // stops showArmy's own setCurrentIndex from coming back as a player's choice.
        if (!showing_ && index >= 0) {
            Q_EMIT factionChosen(static_cast<Faction>(index));
        }
    });
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        ui::SpeedButton* level = levelButton(slot);
        connect(level, &ui::SpeedButton::clicked, this, [this, slot] { Q_EMIT levelClicked(slot); });
        connect(level, &ui::SpeedButton::rightClicked, this, &ArmyPanel::levelRightClicked);
        QLineEdit* field = countField(slot);
        // textChanged also fires for setText, so a count written by setCountText takes the same
        // road as a typed one.
        connect(field, &QLineEdit::textChanged, this,
                [this, slot](const QString& text) { onCountEdited(slot, text); });
        // Only a released key sends countTyped from here. A count set by the program changes the
        // text without it, which keeps the two cases apart for the receiver.
        field->installEventFilter(new FieldKeys(
            field, [this](QKeyEvent*) { Q_EMIT countTyped(); }, {}));
        connect(slotPicture(slot), &ui::PictureBox::released, this,
                [this, slot](Qt::MouseButton button) { onSlotPictureReleased(slot, button); });
    }
    auto* retreat = ui::find<QLineEdit>(form_, name("Edit"));
    // The filter runs ahead of the field's own Enter handling, so the typed text goes out before
    // editingFinished makes showRetreat overwrite it with the threshold in force.
    retreat->installEventFilter(new FieldKeys(retreat, {}, [this, retreat] { Q_EMIT retreatEnterPressed(retreat->text()); }));
    // Typing takes the threshold in as Enter would; leaving the field shows what was taken.
    connect(retreat, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!showing_) {
            Q_EMIT retreatTyped(text);
        }
    });
    connect(retreat, &QLineEdit::editingFinished, this, &ArmyPanel::showRetreat);
    // clicked, unlike toggled, is not sent by setChecked, so showing the model cannot look like a
    // click on the box.
    connect(ui::find<QCheckBox>(form_, name("CheckBox")), &QCheckBox::clicked, this, &ArmyPanel::renegadeClicked);
    connect(ui::find<ui::PictureBox>(form_, name("Image")), &ui::PictureBox::clicked, this,
            &ArmyPanel::heroClicked);
    connect(ui::find<QPushButton>(form_, name("ButtonSave")), &QPushButton::clicked, this, [this] {
        const QString path = ui::askSavePath(form_, QStringLiteral("сохранить"), ui::FileKind::Army);
        // An empty path skips the save and leaves the problem text empty, so no warning appears.
        // fileDialogClosed is sent in every case, whether the file was saved, refused or not
        // chosen.
        const QString problem = path.isEmpty() ? QString() : saveArmyTo(path);
        if (!problem.isEmpty()) {
            QMessageBox::warning(form_, form_->windowTitle(), problem);
        }
        Q_EMIT fileDialogClosed();
    });
    connect(ui::find<QPushButton>(form_, name("ButtonOpen")), &QPushButton::clicked, this, [this] {
        const QString path = ui::askOpenPath(form_, QStringLiteral("загрузить"), ui::FileKind::Army);
        // Follows the save button's pattern: an empty path loads nothing and warns of nothing, and
        // the closing signal is still sent.
        const QString problem = path.isEmpty() ? QString() : loadArmyFrom(path);
        if (!problem.isEmpty()) {
            QMessageBox::warning(form_, form_->windowTitle(), problem);
        }
        Q_EMIT fileDialogClosed();
    });
    auto* reset = ui::find<ui::SpeedButton>(form_, name("SpeedButton"));
    // The left button acts as soon as it goes down; both buttons share one signal and differ only
    // in its argument.
    connect(reset, &ui::SpeedButton::pressed, this, [this] { Q_EMIT resetPressed(Qt::LeftButton); });
    connect(reset, &ui::SpeedButton::rightClicked, this, [this] { Q_EMIT resetPressed(Qt::RightButton); });
    for (int number = 1; number <= 3; ++number) {
        connect(ui::find<ui::SpeedButton>(form_, name("SpeedButtonA", number)), &ui::SpeedButton::clicked, this,
                [this, number] { Q_EMIT attackLevelClicked(static_cast<AttackLevel>(number)); });
    }
    connect(ui::find<ui::SpeedButton>(form_, name("SpeedButtona", 4)), &ui::SpeedButton::clicked, this,
            &ArmyPanel::exactClicked);
    for (int level = 1; level <= kMonsterLevelCount; ++level) {
        connect(ui::find<ui::SpeedButton>(form_, name("SpeedButtonM", level)), &ui::SpeedButton::clicked,
                this, [this, level] { Q_EMIT monsterLevelClicked(level); });
    }
}

// Brings everything but the hero picture up to date.
void ArmyPanel::showArmy() {
    showing_ = true;
    ui::find<QComboBox>(form_, name("ComboBox"))->setCurrentIndex(static_cast<int>(army_.faction));
    ui::find<QCheckBox>(form_, name("CheckBox"))->setChecked(army_.renegade);
    // The flag is a plain bool, not a counter: showRetreat sets and clears it itself, so calling
    // it inside a guarded stretch would end the guard early.
    showing_ = false;
    showRetreat();
    showFactionLayout();
    showSlots();
    showAttackLevel();
    showMonsterLevel();
}

// Writes the threshold into both the field and its arrows, so that the next step starts from the
// value in force. Without the flag the new text would go out as retreatTyped.
void ArmyPanel::showRetreat() {
    showing_ = true;
    ui::find<QLineEdit>(form_, name("Edit"))->setText(QString::number(army_.retreatThreshold));
    ui::find<ui::UpDown>(form_, name("UpDown"))->setPosition(army_.retreatThreshold);
    showing_ = false;
}

QLineEdit* ArmyPanel::retreatField() const { return ui::find<QLineEdit>(form_, name("Edit")); }

// The flag is left unset here, so a text that differs from the field's goes out as countEntered;
// an equal text raises no signal.
void ArmyPanel::setCountText(int slot, const QString& text) { countField(slot)->setText(text); }

QString ArmyPanel::saveArmyTo(const QString& path) const {
    return QString::fromStdString(saveArmyFile(path.toStdString(), army_));
}

// A file that cannot be read returns its problem before any signal is sent. On success the
// contents are only handed on: the receiver replaces the army and has to call the show methods,
// since nothing is redrawn here.
QString ArmyPanel::loadArmyFrom(const QString& path) {
    const ArmyFileRead read = loadArmyFile(path.toStdString());
    if (!read.contents) {
        return QString::fromStdString(read.problem);
    }
    Q_EMIT armyFileRead(*read.contents);
    Q_EMIT countTyped(); // the optimiser's start counts no longer apply
    return {};
}

// The monster panel fills the same area as the renegade box and the retreat panel together (y from
// 67 to 131), so exactly one of the two sets may be visible.
void ArmyPanel::showFactionLayout() {
    const bool monsters = army_.faction == Faction::Ruins;
    ui::find<QWidget>(form_, name("PanelM"))->setVisible(monsters);
    ui::find<QWidget>(form_, name("PanelP"))->setVisible(!monsters);
    ui::find<QWidget>(form_, name("CheckBox"))->setVisible(!monsters);
}

// Refreshes each slot's field, level and picture. The flag is not set, so a count that changes the
// text still reaches the receiver as countEntered, carrying the value the model already holds.
void ArmyPanel::showSlots() {
    const SlotArray<bool> enabled = enabledSlots(army_);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        QLineEdit* field = countField(slot);
        // Slots count from 1, the array from 0.
        const bool present = enabled[static_cast<std::size_t>(slot - 1)];
        field->setEnabled(present);
        ui::setColour(field, QPalette::Base, present ? QColor(Qt::white) : form_->palette().color(QPalette::Mid));
        const QString count = QString::number(army_.count(slot));
        // setText moves the cursor to the end and drops the selection, so an unchanged field is
        // left alone. An empty field with count 0 also stays empty: a player who has just deleted
        // "5" to type "12" does not find a "0" in the way. A text like "05" with count 5 differs
        // from "5" and is rewritten.
        if (field->text() != count && !(field->text().isEmpty() && army_.count(slot) == 0)) {
            field->setText(count);
        }
        levelButton(slot)->setText(QString::number(army_.level(slot)));
        loadSlotPicture(slot);
    }
}

void ArmyPanel::showAttackLevel() {
    const bool exact = army_.attackLevel == AttackLevel::Exact;
    for (int number = 1; number <= 3; ++number) {
        ui::find<ui::SpeedButton>(form_, name("SpeedButtonA", number))
            ->setChosen(static_cast<int>(army_.attackLevel) == number);
    }
    auto* holder = ui::find<QFrame>(form_, name("Panela"));
    // The fill switches the blue on and off; the colour set below is the same either way.
    holder->setAutoFillBackground(exact);
    ui::setColour(holder, QPalette::Window, QColor(0x80, 0xC0, 0xFF));
    auto* exactButton = ui::find<ui::SpeedButton>(form_, name("SpeedButtona", 4));
    exactButton->setChosen(exact);
}

void ArmyPanel::showMonsterLevel() {
    for (int level = 1; level <= kMonsterLevelCount; ++level) {
        // Setting every button, not just the new one, is what releases the level chosen before.
        ui::find<ui::SpeedButton>(form_, name("SpeedButtonM", level))->setChosen(level == army_.monsterLevel);
    }
}

void ArmyPanel::showHero() { showHeroPicture(QString::fromStdString(heroPictureName(army_))); }

void ArmyPanel::showHeroAfterMagicDialog() {
    showHeroPicture(QString::fromStdString(heroPictureNameAfterMagicDialog(army_)));
}

// Passes in the picture name last shown, so the result depends on what was displayed before and
// not on the army alone.
void ArmyPanel::showHeroOfFaction() {
    showHeroPicture(QString::fromStdString(heroPictureNameForFaction(army_, heroPicture_.toStdString())));
}

// The one place that writes heroPicture_, which keeps the name and the visible picture in step.
// The name is kept without its folder, so a value from heroPicture() can be passed back in.
void ArmyPanel::showHeroPicture(const QString& file) {
    heroPicture_ = file;
    ui::find<ui::PictureBox>(form_, name("Image"))->loadFile(pictureFolder_.filePath(file));
}

void ArmyPanel::loadSlotPicture(int slot) {
    // A slot may have several picture names; they are loaded into the same box in the order given,
    // without stopping at the first.
    for (const std::string& file : slotPictureNames(army_.faction, slot, army_.level(slot))) {
        slotPicture(slot)->loadFile(pictureFolder_.filePath(QString::fromStdString(file)));
    }
    // Sent after loading, so the pixmap is the new one. It goes out on each refresh, even when the
    // picture is the same as before.
    if (slot == 1) {
        Q_EMIT slotOnePictureShown(slotPicture(1)->pixmap());
    }
}

// The hidden label follows the field in every case, even while the flag is set; only the signal is
// held back.
void ArmyPanel::onCountEdited(int slot, const QString& text) {
    ui::find<QLabel>(form_, name("Label", slot))->setText(text);
    if (showing_) {
        return;
    }
    // An empty field counts as 0, and toInt also gives 0 for text that is not a whole number.
    Q_EMIT countEntered(slot, text.isEmpty() ? 0 : text.toInt());
}

// A right click empties the slot: with "250" in the field, countTyped goes out first, then the new
// text sends countEntered with 0. slotPictureReleased comes last, for whichever button was
// released, after the field has changed.
void ArmyPanel::onSlotPictureReleased(int slot, Qt::MouseButton button) {
    if (button == Qt::RightButton) {
        Q_EMIT countTyped();
        countField(slot)->setText(QStringLiteral("0"));
    }
    Q_EMIT slotPictureReleased();
}

} // namespace torvik
