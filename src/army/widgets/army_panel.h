#pragma once
// One side's army panel: faction, eight slots with picture, level and count, hero picture,
// retreat threshold, renegade flag, troop attack level and the monster levels of a "Руины"
// army. It shows the side's ArmyInput and sends out what the player asks for; the main window
// carries it out through the calculator's commands and shows the panel again.

#include "army/army_file.h"
#include "army/army_input.h"

#include <QDir>
#include <QObject>

class QComboBox;
class QLineEdit;
class QLabel;
class QCheckBox;
class QFrame;
class QWidget;

namespace torvik::ui {
class SpeedButton;
class PictureBox;
class UpDown;
} // namespace torvik::ui

namespace torvik {

class ArmyPanel : public QObject {
    Q_OBJECT
public:
    // Builds the panel's controls inside `form` at the panel's place; `army` is the model it
    // shows and must outlive the panel.
    ArmyPanel(QWidget* form, Side side, const ArmyInput& army, const QDir& pictureFolder);

    Side side() const { return side_; }
    // Shows the whole model again (after a load or a wave), all but the hero picture, which
    // changes only with the events that call it up.
    void showArmy();
    // The hero of the faction when the magic list holds an entry, else the empty hero: at a
    // faction change, a full reset and a wave.
    void showHero();
    // The same after the magic dialog closed: siege means alone also call the hero.
    void showHeroAfterMagicDialog();
    // The same hero, called or not, of the army's faction now (after an army file).
    void showHeroOfFaction();
    // The hero picture's file name as last shown, and showing one again (undo brings it back).
    const QString& heroPicture() const { return heroPicture_; }
    void showHeroPicture(const QString& file);
    // The retreat threshold in force, shown in its field (after the field is left).
    void showRetreat();
    QLineEdit* retreatField() const;
    // Writes one count into its field, as typing it would.
    void setCountText(int slot, const QString& text);
    QLineEdit* countField(int slot) const;
    QFrame* slotPanel(int slot) const;
    ui::SpeedButton* levelButton(int slot) const;
    ui::PictureBox* slotPicture(int slot) const;

    // Sets the hint of a slot picture.
    void setSlotHint(int slot, const QString& hint);

    // "сохранить" / "загрузить" once a file is chosen; the returned text says what went wrong
    // (empty on success). A refused file changes nothing.
    QString saveArmyTo(const QString& path) const;
    QString loadArmyFrom(const QString& path);

Q_SIGNALS:
    // A count field's text changed (typed, or set by a command) to `count`.
    void countEntered(int slot, std::int32_t count);
    // A key was released in a count field: the optimiser's restore buttons go back to start.
    void countTyped();
    void factionChosen(Faction faction);
    void levelClicked(int slot);
    void levelRightClicked();
    void monsterLevelClicked(int level);
    void attackLevelClicked(AttackLevel level);
    void renegadeClicked(bool renegade);
    // The retreat field's text was typed (or stepped by its arrows), or Enter was pressed in it.
    void retreatTyped(const QString& text);
    void retreatEnterPressed(const QString& text);
    // The reset button: left (counts) or right (the whole army).
    void resetPressed(Qt::MouseButton button);
    // An army file was read and is to replace the army.
    void armyFileRead(const ArmyFileContents& contents);
    // The save or load dialog has closed: costs and hints are shown again.
    void fileDialogClosed();
    void heroClicked();
    void exactClicked();
    // A slot picture was released; the main window applies the slot hover rule.
    void slotPictureReleased();
    // Slot 1's picture changed (the optimiser's minimum shows that unit too).
    void slotOnePictureShown(const QPixmap& picture);

private:
    void buildControls(QWidget* form);
    void connectHandlers();
    QString name(const char* prefix, int item = 0) const;

    void onCountEdited(int slot, const QString& text);
    void onSlotPictureReleased(int slot, Qt::MouseButton button);

    void showFactionLayout();
    void showSlots();
    void showAttackLevel();
    void showMonsterLevel();

    void loadSlotPicture(int slot);

    QWidget* form_;
    Side side_;
    const ArmyInput& army_;
    QDir pictureFolder_;
    QString heroPicture_;
    bool showing_ = false; // model to widgets in progress: field changes are not edits
};

} // namespace torvik
