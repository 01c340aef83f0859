/*
 * Edits one side's magic list and siege means on a private copy of the army, and sends the copy's
 * magic and siege out through the edited signal. openFor must come first, because it fills the
 * copy and sets the pointer through which the list and siege values are reached. An editing row is
 * read from the controls, turned into a list entry by addMagic and taken back out by editLine. The
 * siege fields may hold newer values than the copy until storeSiege runs, while viewmagic
 * overwrites them from the copy, so the order of these two matters.
 */
#include "magic/dialogs/magic_dialog.h"

#include "army/army_file.h"
#include "magic/magic_editing.h"
#include "magic/magic_list_file.h"
#include "ui/file_dialogs.h"
#include "ui/controls.h"
#include "ui/form_builder.h"
#include "ui/picture_box.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMovie>
#include <QPushButton>

namespace torvik {
namespace {

using ui::ControlRow;
using ui::Kind;

const QStringList kLevels = {"0", "1", "2", "3", "4", "5"};

// Each siege field with the frame behind its group.
struct SiegeField {
    const char* edit;
    const char* frame;
};
constexpr SiegeField kSiegeFields[] = {
    {"EditUkr", "PanelUkr"}, {"EditMag", "PanelMag"}, {"EditOb", "PanelOb"}, {"Editar", "Panelar"}};
// Order in which Tab and Enter walk the fields. The same names get the event filter in the
// constructor, so a control added here takes part in both.
constexpr const char* kCycle[] = {"ComboBox4k", "ComboBoxUk", "ComboBoxTr", "Editar",   "EditMag",    "EditOb",
                                  "EditUkr",    "ComboBoxTerr", "ComboBoxTo", "ComboBoxKto", "ComboBox4to",
                                  "EditSkolko"};

} // namespace

MagicDialog::MagicDialog(QWidget* parent, const QDir& pictureFolder) : QDialog(parent), pictureFolder_(pictureFolder) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Добавить магию"));
    setFont(ui::arial(13));
    setFixedSize(586, 422);
    ui::build(this, {
        {Kind::Image, "ImageFon", {}, 0, 0, 586, 422},
        {Kind::Panel, "Panel1", {}, 13, 15, 561, 76},
        {Kind::Panel, "Panel4k", "Panel1", 4, 4, 178, 32},
        {Kind::Panel, "Panel4", "Panel4k", 3, 3, 172, 26},
        {Kind::Combo, "ComboBox4k", "Panel4", 2, 2, 110, 22, ui::choiceItems(weaponItems())},
        {Kind::Combo, "ComboBoxUk", "Panel4", 116, 2, 52, 22, kLevels.join('|')},
        {Kind::Panel, "PanelTr", "Panel1", 186, 4, 182, 32},
        {Kind::Panel, "Panel8", "PanelTr", 3, 3, 176, 26},
        {Kind::Label, "LabelTr", "Panel8", 4, 4, 104, 18, "троянский конь"},
        {Kind::Image, "ImageTr", "Panel8", 106, 3, 18, 18},
        {Kind::Combo, "ComboBoxTr", "Panel8", 126, 2, 48, 22, kLevels.join('|')},
        {Kind::Panel, "Panelar", "Panel1", 372, 4, 184, 32},
        {Kind::Panel, "Panel5", "Panelar", 3, 3, 178, 26},
        {Kind::Image, "ImageAr", "Panel5", 3, 4, 18, 18},
        {Kind::Label, "LabelAr", "Panel5", 24, 4, 110, 18, "в каждом раунде: "},
        {Kind::Edit, "Editar", "Panel5", 132, 2, 44, 22, "0"},
        {Kind::Panel, "PanelMag", "Panel1", 4, 40, 178, 32},
        {Kind::Panel, "Panel11", "PanelMag", 3, 3, 172, 26},
        {Kind::Image, "ImageMag", "Panel11", 3, 4, 18, 18},
        {Kind::Label, "LabelMagText", "Panel11", 24, 4, 76, 18, "маг. башен: "},
        {Kind::Label, "LabelM", "Panel11", 100, 4, 16, 18, " -"},
        {Kind::Edit, "EditMag", "Panel11", 116, 2, 40, 22, "0"},
        {Kind::Label, "LabelMagPercent", "Panel11", 158, 4, 12, 18, "%"},
        {Kind::Panel, "PanelOb", "Panel1", 186, 40, 182, 32},
        {Kind::Panel, "Panel6", "PanelOb", 3, 3, 176, 26},
        {Kind::Image, "ImageOb", "Panel6", 3, 4, 18, 18},
        {Kind::Label, "LabelObText", "Panel6", 23, 4, 88, 18, "обычных башен: "},
        {Kind::Label, "LabelOb", "Panel6", 111, 4, 14, 18, " -"},
        {Kind::Edit, "EditOb", "Panel6", 125, 2, 36, 22, "0"},
        {Kind::Label, "LabelObPercent", "Panel6", 162, 4, 12, 18, "%"},
        {Kind::Panel, "PanelUkr", "Panel1", 372, 40, 184, 32},
        {Kind::Panel, "Panel9", "PanelUkr", 3, 3, 178, 26},
        {Kind::Label, "LabelUkrText", "Panel9", 3, 4, 113, 18, "потери на укреплениях:"},
        {Kind::Label, "LabelU", "Panel9", 116, 4, 10, 18, " -"},
        {Kind::Edit, "EditUkr", "Panel9", 126, 2, 36, 22, "0"},
        {Kind::Label, "LabelUkrPercent", "Panel9", 163, 4, 12, 18, "%"},
        {Kind::Label, "LabelCommon", {}, 25, 91, 300, 16, "Общие навыки, заклинания"},
        // The editing row: each choice box as wide as its longest item needs.
        {Kind::Panel, "Panel2", {}, 13, 107, 516, 31},
        {Kind::Combo, "ComboBoxTerr", "Panel2", 2, 4, 130, 22, ui::choiceItems(terrainItems())},
        {Kind::Combo, "ComboBoxTo", "Panel2", 134, 4, 108, 22, ui::choiceItems(targetItems())},
        {Kind::Combo, "ComboBoxKto", "Panel2", 244, 4, 90, 22, ui::choiceItems(classItems())},
        {Kind::Combo, "ComboBox4to", "Panel2", 336, 4, 98, 22, ui::choiceItems(statItems())},
        {Kind::BoldLabel, "LabelZnak", "Panel2", 437, 6, 10, 18, "+"},
        {Kind::Edit, "EditSkolko", "Panel2", 447, 4, 40, 22, "5"},
        {Kind::Label, "LabelEd", "Panel2", 489, 6, 24, 18, "%"},
        {Kind::Panel, "Panel3", {}, 531, 101, 44, 44},
        {Kind::Image, "Image1", "Panel3", 2, 2, 40, 40},
        {Kind::Label, "LabelUsed", {}, 25, 141, 300, 16, "Используемые навыки, заклинания"},
        {Kind::Button, "BitBtn1", {}, 13, 390, 100, 26, "Стереть все"},
        {Kind::Button, "Button3", {}, 120, 390, 80, 26, "настройки"},
        {Kind::Button, "ButtonMagSave", {}, 300, 390, 86, 26, "сохранить"},
        {Kind::Button, "ButtonMagOpen", {}, 390, 390, 86, 26, "загрузить"},
        {Kind::Button, "Button1", {}, 494, 390, 80, 26, "выход"},
    });
    auto* listBox = new QListWidget(this);
    listBox->setObjectName(QStringLiteral("ListBox1"));
    listBox->setGeometry(13, 157, 561, 229);
    listBox->setFont(ui::arial(13, true));
    listBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui::setFormBackground(this, QStringLiteral(":/png1"));
    ui::find<QWidget>(this, "Button3")->hide();
    ui::setHint(ui::find<QWidget>(this, "BitBtn1"), "Стереть все");
    for (const char* picture : {"ImageTr", "ImageAr", "ImageMag", "ImageOb"}) {
        ui::find<ui::PictureBox>(this, picture)->setPicture(ui::embeddedPicture(QStringLiteral(":/attack")));
        ui::setHint(ui::find<QWidget>(this, picture), "Атака");
    }
    auto* apply = ui::find<ui::PictureBox>(this, "Image1");
    ui::setHint(apply, "Применить магию");
    auto* animation = new QMovie(pictureFolder_.filePath(QStringLiteral("dm.gif")), QByteArray(), this);
    if (animation->isValid()) {
        apply->setMovie(animation);
        animation->start();
    }
    // The siege fields hold as many digits as their largest values have.
    ui::find<QLineEdit>(this, "Editar")->setMaxLength(static_cast<int>(QString::number(kMaxPerRound).size()));
    for (const char* edit : {"EditUkr", "EditMag", "EditOb"}) {
        ui::find<QLineEdit>(this, edit)->setMaxLength(static_cast<int>(QString::number(kMaxSiegePercent).size()));
    }
    ui::find<QLineEdit>(this, "EditSkolko")->setAlignment(Qt::AlignCenter);
    for (const char* frame : {"Panel4k", "PanelTr", "Panelar", "PanelMag", "PanelOb", "PanelUkr"}) {
        auto* panel = ui::find<QFrame>(this, frame);
        // Only the colour is set here; viewoborona turns the filling on and off, and that decides
        // whether the 3 pixels around the inner group show blue.
        ui::setColour(panel, QPalette::Window, QColor(0, 0, 255));
    }
    // The groups paint their own light background, so a frame in use shows as a blue border.
    for (const char* group : {"Panel4", "Panel8", "Panel5", "Panel11", "Panel6", "Panel9"}) {
        auto* panel = ui::find<QFrame>(this, group);
        panel->setAutoFillBackground(true);
        ui::setColour(panel, QPalette::Window, QColor(0xF4, 0xEE, 0xDD));
    }
    for (const char* label : {"LabelTr", "LabelAr", "LabelMagText", "LabelObText"}) {
        ui::find<QLabel>(this, label)->setFont(ui::arial(11));
    }
    ui::find<QLabel>(this, "LabelUkrText")->setFont(ui::arial(10));
    for (const char* combo : {"ComboBoxTerr", "ComboBoxTo", "ComboBoxKto", "ComboBox4to"}) {
        ui::find<QComboBox>(this, combo)->setFont(ui::arial(12));
    }
    for (const char* name : kCycle) {
        ui::findControl(this, name)->installEventFilter(this);
    }

    connect(apply, &ui::PictureBox::clicked, this, &MagicDialog::addMagic);
    connect(listBox, &QListWidget::itemDoubleClicked, this,
            [this, listBox](QListWidgetItem* item) { editLine(listBox->row(item)); });
    connect(ui::find<QPushButton>(this, "BitBtn1"), &QPushButton::clicked, this, &MagicDialog::eraseAll);
    // accept ends in done, which stores the siege fields, so leaving by this button keeps what was
    // typed.
    connect(ui::find<QPushButton>(this, "Button1"), &QPushButton::clicked, this, &QDialog::accept);
    connect(ui::find<QPushButton>(this, "ButtonMagSave"), &QPushButton::clicked, this, [this] {
        // Runs before the path is asked for, so the typed siege values go into the draft and out
        // by signal even if no file is chosen.
        storeSiege();
        const QString path = ui::askSavePath(this, QStringLiteral("сохранить"), ui::FileKind::Magic);
        const QString problem = path.isEmpty() ? QString() : saveTo(path);
        if (!problem.isEmpty()) {
            QMessageBox::warning(this, windowTitle(), problem);
        }
    });
    connect(ui::find<QPushButton>(this, "ButtonMagOpen"), &QPushButton::clicked, this, [this] {
        const QString path = ui::askOpenPath(this, QStringLiteral("загрузить"), ui::FileKind::Magic);
        const QString problem = path.isEmpty() ? QString() : loadFrom(path);
        if (!problem.isEmpty()) {
            QMessageBox::warning(this, windowTitle(), problem);
        }
    });
    for (const char* combo : {"ComboBoxTerr", "ComboBoxTo", "ComboBoxKto", "ComboBox4to"}) {
        // activated reports the player's picks and not setCurrentIndex, so showRow does not start
        // this handler again; showing_ guards the same case.
        connect(ui::find<QComboBox>(this, combo), &QComboBox::activated, this, [this, combo](int index) {
            if (showing_) {
                return;
            }
            // The box already holds the new pick, so the row read here includes it. The choose
            // functions then adapt the row and showRow writes it back; a terrain pick calls none
            // of them.
            MagicEditRow row = rowFromControls();
            if (combo == QStringLiteral("ComboBox4to")) {
                chooseStat(row, index + 1);
            } else if (combo == QStringLiteral("ComboBoxKto")) {
                chooseClass(row, index);
            } else if (combo == QStringLiteral("ComboBoxTo")) {
                chooseTarget(row, index + 1);
            }
            showRow(row);
        });
    }
    connect(ui::find<QComboBox>(this, "ComboBox4k"), &QComboBox::activated, this, [this] {
        auto* weapon = ui::find<QComboBox>(this, "ComboBox4k");
        // The box is set to the weapon that chooseWeapon returns for this side, so that function
        // decides what the pick becomes.
        weapon->setCurrentIndex(static_cast<int>(chooseWeapon(side_, weapon->currentIndex())));
    });
    for (const char* combo : {"ComboBoxUk", "ComboBoxTr"}) {
        // currentIndexChanged also fires when code changes the index, so the frames follow redraws
        // and erasing as well as the player's picks.
        connect(ui::find<QComboBox>(this, combo), &QComboBox::currentIndexChanged, this, &MagicDialog::viewoborona);
    }
}

QListWidget* MagicDialog::list() const { return ui::find<QListWidget>(this, "ListBox1"); }

// The inverse of showRow. The sign and the unit have no field of their own: the texts of two
// labels hold them, so the strings compared here must be those showRow writes.
MagicEditRow MagicDialog::rowFromControls() const {
    MagicEditRow row;
    row.terrain = ui::find<QComboBox>(this, "ComboBoxTerr")->currentIndex();
    row.target = ui::find<QComboBox>(this, "ComboBoxTo")->currentIndex() + 1;
    row.unitClass = ui::find<QComboBox>(this, "ComboBoxKto")->currentIndex();
    row.stat = ui::find<QComboBox>(this, "ComboBox4to")->currentIndex() + 1;
    row.negative = ui::find<QLabel>(this, "LabelZnak")->text() == QStringLiteral("-");
    row.absolute = ui::find<QLabel>(this, "LabelEd")->text() == QStringLiteral("ед.");
    row.amount = ui::find<QLineEdit>(this, "EditSkolko")->text().toStdString();
    return row;
}

// While showing_ is set, the handlers of the row's boxes return at once, so a half-written row is
// not read back.
void MagicDialog::showRow(const MagicEditRow& row) {
    showing_ = true;
    ui::find<QComboBox>(this, "ComboBoxTerr")->setCurrentIndex(row.terrain);
    ui::find<QComboBox>(this, "ComboBoxTo")->setCurrentIndex(row.target - 1);
    ui::find<QComboBox>(this, "ComboBoxKto")->setCurrentIndex(row.unitClass);
    ui::find<QComboBox>(this, "ComboBox4to")->setCurrentIndex(row.stat - 1);
    ui::find<QLabel>(this, "LabelZnak")->setText(row.negative ? QStringLiteral("-") : QStringLiteral("+"));
    ui::find<QLabel>(this, "LabelEd")->setText(row.absolute ? QStringLiteral("ед.") : QStringLiteral("%"));
    ui::find<QLineEdit>(this, "EditSkolko")->setText(QString::fromStdString(row.amount));
    showing_ = false;
}

// Works on a copy, so the caller's army is not touched and changes leave by the edited signal. The
// side and the draft are set before any drawing, since captions and fields are taken from them.
void MagicDialog::openFor(Side side, const ArmyInput& army, bool modal) {
    side_ = side;
    draft_ = army;
    army_ = &draft_;
    ui::find<QWidget>(this, "ComboBox4k")->setFocus();
    showRow(MagicEditRow{});
    viewmagic();
    const MagicDialogCaptions captions = magicDialogCaptions(side);
    const auto text = [](std::string_view caption) { return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())); };
    ui::find<QLabel>(this, "LabelU")->setText(text(captions.fortificationSign));
    ui::find<QLabel>(this, "LabelM")->setText(text(captions.magicTowerSign));
    ui::find<QLabel>(this, "LabelOb")->setText(text(captions.towerSign));
    setWindowTitle(text(captions.title));
    // Needed after viewmagic because the edit fields have no change handler; the level boxes
    // redraw the frames only when their index changes.
    viewoborona();
    if (modal) {
        exec();
    } else {
        show();
    }
}

// Redraws the list and the siege fields from the draft. Siege input that was not stored is lost,
// so callers store it first or, as after loading, want it replaced. Line i of the list is entry i
// of the magic, which editLine relies on.
void MagicDialog::viewmagic() {
    QListWidget* listBox = list();
    listBox->clear();
    const SiegeInput& siege = army_->siege;
    ui::find<QComboBox>(this, "ComboBox4k")->setCurrentIndex(static_cast<int>(siege.weapon));
    ui::find<QComboBox>(this, "ComboBoxUk")->setCurrentIndex(siege.weaponLevel);
    ui::find<QComboBox>(this, "ComboBoxTr")->setCurrentIndex(siege.trojanHorse);
    ui::find<QLineEdit>(this, "EditUkr")->setText(QString::number(siege.fortificationLoss));
    ui::find<QLineEdit>(this, "EditMag")->setText(QString::number(siege.magicTowerChange));
    ui::find<QLineEdit>(this, "EditOb")->setText(QString::number(siege.towerChange));
    ui::find<QLineEdit>(this, "Editar")->setText(QString::number(siege.perRound));
    // The list scrolls sideways as far as its widest line needs.
    for (int i = 0; i < army_->magic.count; ++i) {
        listBox->addItem(QString::fromStdString(magicLineText(army_->magic[i])));
    }
}

// Adds what the editing row shows to the list. A refusal goes out as a signal and returns before
// anything is stored or redrawn, so the row and the siege fields stay as typed.
bool MagicDialog::addMagic() {
    const std::string refusal = addEntryFromRow(army_->magic, rowFromControls());
    if (!refusal.empty()) {
        Q_EMIT refused(QString::fromStdString(refusal));
        return false;
    }
    // What is typed in the siege fields is in force from now on: redrawing shows it, not
    // what the dialog was opened with.
    storeSiege();
    viewmagic();
    return true;
}

// Moves a line back into the editing row. Changing an entry is this removal followed by addMagic;
// until then the entry is missing from the draft, and the signal already reports it gone.
void MagicDialog::editLine(int row) {
    // With 3 entries, rows 0 to 2 pass; -1, which the list gives for an unknown item, does not.
    if (row < 0 || row >= army_->magic.count) {
        return;
    }
    // Read before the removal: afterwards the same index would mean the next entry, or none.
    showRow(rowFromEntry(army_->magic[row]));
    army_->magic.removeAt(row);
    sendDraft();
    // Only the line goes; what is typed in the siege fields stays until the dialog closes.
    delete list()->takeItem(row);
    auto* amount = ui::find<QLineEdit>(this, "EditSkolko");
    amount->setFocus();
    amount->selectAll();
}

// Clears the magic and the siege means; the editing row keeps its choices. The list is emptied
// directly because viewmagic would bring back the siege values that the draft still holds until
// the last step.
void MagicDialog::eraseAll() {
    army_->magic = {};
    for (const SiegeField& field : kSiegeFields) {
        ui::find<QLineEdit>(this, field.edit)->setText(QStringLiteral("0"));
    }
    for (const char* combo : {"ComboBox4k", "ComboBoxUk", "ComboBoxTr"}) {
        ui::find<QComboBox>(this, combo)->setCurrentIndex(0);
    }
    list()->clear();
    viewoborona();
    storeSiege(); // the cleared siege means are in force: a later redraw keeps them cleared
}

// Empty text would convert to 0 in storeSiege anyway; writing the zero makes the siege fields show
// what is stored.
void MagicDialog::fillEmptyFields() {
    for (const SiegeField& field : kSiegeFields) {
        auto* edit = ui::find<QLineEdit>(this, field.edit);
        if (edit->text().isEmpty()) {
            edit->setText(QStringLiteral("0"));
        }
    }
    auto* amount = ui::find<QLineEdit>(this, "EditSkolko");
    if (amount->text().isEmpty()) {
        amount->setText(QStringLiteral("0"));
    }
}

// Tidies the number fields and marks each siege group in use with a blue border. It runs on key
// releases in the fields, on clicks and after redraws, so repeating it must not disturb the
// player's typing.
void MagicDialog::viewoborona() {
    for (const char* name : {"EditSkolko", "EditUkr", "EditMag", "EditOb", "Editar"}) {
        auto* edit = ui::find<QLineEdit>(this, name);
        const QString tidy = QString::fromStdString(tidyNumberText(edit->text().toStdString()));
        // setText puts the cursor at the end and drops the selection, so it is called only when
        // the text really changes.
        if (tidy != edit->text()) {
            edit->setText(tidy);
        }
    }
    const auto showFrame = [this](const char* frame, bool inUse) {
        auto* panel = ui::find<QFrame>(this, frame);
        panel->setAutoFillBackground(inUse);
        panel->setFrameShape(inUse ? QFrame::NoFrame : QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
    };
    for (const SiegeField& field : kSiegeFields) {
        const QString text = ui::find<QLineEdit>(this, field.edit)->text();
        // A field with 7 counts as in use; 0 or an empty field does not.
        showFrame(field.frame, !text.isEmpty() && text.toInt() != 0);
    }
    // The level decides, not the weapon: a weapon chosen at level 0 leaves the frame unmarked.
    showFrame("Panel4k", ui::find<QComboBox>(this, "ComboBoxUk")->currentIndex() != 0);
    showFrame("PanelTr", ui::find<QComboBox>(this, "ComboBoxTr")->currentIndex() != 0);
}

// Moves the focus to the field after the focused one. From Editar, at index 3, it goes to EditMag
// at 4; with the focus outside the cycle it starts at ComboBox4k.
void MagicDialog::nextField() {
    QWidget* focused = focusWidget();
    int at = -1;
    for (int i = 0; i < static_cast<int>(std::size(kCycle)); ++i) {
        if (focused != nullptr && focused->objectName() == QString::fromLatin1(kCycle[i])) {
            at = i;
        }
    }
    // After "EditSkolko" the cycle goes back to the terrain of the editing row.
    const char* next = at < 0 ? kCycle[0] : (at == static_cast<int>(std::size(kCycle)) - 1 ? "ComboBoxTerr" : kCycle[at + 1]);
    QWidget* target = ui::findControl(this, next);
    target->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        edit->selectAll();
    }
    fillEmptyFields();
    viewoborona();
}

// Copies the siege controls into the draft and sends it, even if nothing changed. The box indexes
// are cast straight to the weapon and the levels, mirroring viewmagic, so the order of the weapon
// items must match the enum.
void MagicDialog::storeSiege() {
    fillEmptyFields();
    SiegeInput& siege = army_->siege;
    siege.weapon = static_cast<SiegeWeapon>(ui::find<QComboBox>(this, "ComboBox4k")->currentIndex());
    siege.weaponLevel = static_cast<std::uint8_t>(ui::find<QComboBox>(this, "ComboBoxUk")->currentIndex());
    siege.trojanHorse = static_cast<std::uint8_t>(ui::find<QComboBox>(this, "ComboBoxTr")->currentIndex());
    siege.fortificationLoss = ui::find<QLineEdit>(this, "EditUkr")->text().toInt();
    siege.magicTowerChange = ui::find<QLineEdit>(this, "EditMag")->text().toInt();
    siege.towerChange = ui::find<QLineEdit>(this, "EditOb")->text().toInt();
    siege.perRound = ui::find<QLineEdit>(this, "Editar")->text().toInt();
    sendDraft();
}

// Reports the draft for this side. The signal carries only its magic and siege, so the rest of the
// copied army is not sent back.
void MagicDialog::sendDraft() { Q_EMIT edited(side_, draft_.magic, draft_.siege); }

// Stores first, so that the file gets the siege values now in the fields. The button handler shows
// the returned text as a warning unless it is empty.
QString MagicDialog::saveTo(const QString& path) {
    storeSiege();
    return QString::fromStdString(saveMagicListFile(path.toStdString(), army_->magic, army_->siege));
}

// Returns a message when the file gives no contents, with the draft and the fields unchanged. On
// success the fields are redrawn without storeSiege, which would write the old input over the
// loaded values.
QString MagicDialog::loadFrom(const QString& path) {
    const MagicListFileRead read = loadMagicListFile(path.toStdString());
    if (!read.contents) {
        return QString::fromStdString(read.problem);
    }
    applyMagicListFile(*army_, *read.contents);
    sendDraft();
    viewmagic();
    viewoborona();
    return {};
}

// QDialog sends accept, reject and the closing of a visible window through here, so the siege
// fields are stored however the dialog is left, and before exec returns. The null check covers a
// dialog that openFor has not filled.
void MagicDialog::done(int result) {
    if (army_ != nullptr) {
        storeSiege();
    }
    QDialog::done(result);
}

// Puts the focus into a siege field when the press falls anywhere on its group, labels and
// pictures included. The groups do not overlap, so at most one matches.
void MagicDialog::anyMousePress(QPoint globalPoint) {
    fillEmptyFields();
    viewoborona();
    for (const SiegeField& field : kSiegeFields) {
        if (ui::isInside(ui::findControl(this, field.frame), globalPoint)) {
            auto* edit = ui::find<QLineEdit>(this, field.edit);
            edit->setFocus(Qt::MouseFocusReason);
            edit->selectAll();
        }
    }
    // This group holds a choice box instead of an edit field, so there is no text to select.
    if (ui::isInside(ui::findControl(this, "PanelTr"), globalPoint)) {
        ui::findControl(this, "ComboBoxTr")->setFocus(Qt::MouseFocusReason);
    }
}

// Sees the events of the fields in kCycle before they do. Returning true keeps the key from them,
// so neither Qt's own Tab order nor a default button acts on Tab or Enter.
bool MagicDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Shift+Tab is Tab with a modifier: it runs the same cycle.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched->objectName() == QStringLiteral("EditSkolko") &&
                (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                // Enter in the amount adds the row, and nextField then moves from this last field
                // to the terrain, ready for the next entry. A refused row moves the focus as well.
                addMagic();
            }
            nextField();
            return true;
        }
    }
    if (event->type() == QEvent::KeyRelease) {
        // On release the typed character is already in the field, so the frames are judged by the
        // new text; the event then goes on to the checks below.
        viewoborona();
    }
    if (ui::selectAllOnPress(watched, event)) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace torvik
