#pragma once
// One side's army panel: faction, eight slots with picture, level and count, hero picture,
// retreat threshold, renegade flag, troop attack level and the monster levels of a "Руины"
// army. It edits the side's ArmyInput through the core's panel rules and tells the main window
// what changed; the main window recomputes costs, hints and battles.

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
    // edits and must outlive the panel. `lastAttackLevel` is shared by both panels.
    ArmyPanel(QWidget* form, Side side, ArmyInput& army, AttackLevel& lastAttackLevel,
              const QDir& pictureFolder);

    Side side() const { return side_; }
    // Shows the whole model again (after a load or a wave), all but the hero picture, which
    // changes only with the events that call it up.
    void showArmy();
    // The hero of the faction when the magic list holds an entry, else the empty hero: at a
    // faction change, a full reset and a wave.
    void showHero();
    // The same after the magic dialog closed: siege means alone also call the hero.
    void showHeroAfterMagicDialog();
    // The hero picture's file name as last shown, and showing one again (undo brings it back).
    const QString& heroPicture() const { return heroPicture_; }
    void showHeroPicture(const QString& file);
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
    // A count field's text changed (typed, or set by a command).
    void countChanged();
    // A key was released in a count field: the optimiser's restore buttons go back to start.
    void countTyped();
    // Levels changed: costs and hints follow.
    void levelsChanged();
    // Something that only the hints (and the battle) read changed.
    void hintsOutdated();
    void heroClicked();
    void exactClicked();
    // A slot picture was released; the main window applies the slot hover rule.
    void slotPictureReleased();
    // The retreat threshold was typed (the hints do not read it).
    void retreatEdited();
    // Slot 1's picture changed (the optimiser's minimum shows that unit too).
    void slotOnePictureShown(const QPixmap& picture);

private:
    void buildControls(QWidget* form);
    void connectHandlers();
    QString name(const char* prefix, int item = 0) const;

    void onFactionChanged(int index);
    void onLevelClicked(int slot);
    void onLevelRightPressed();
    void onCountEdited(int slot, const QString& text);
    void onSlotPictureReleased(int slot, Qt::MouseButton button);
    void onRetreatEnter();
    void onResetPressed(Qt::MouseButton button);
    void onAttackLevelClicked(AttackLevel level);
    void onMonsterLevelClicked(int level);

    void showFactionLayout();
    void showSlots();
    void showAttackLevel();
    void showMonsterLevel();
    void loadSlotPicture(int slot);

    QWidget* form_;
    Side side_;
    ArmyInput& army_;
    AttackLevel& lastAttackLevel_;
    QDir pictureFolder_;
    QString heroPicture_;
    bool showing_ = false; // model to widgets in progress: field changes are not edits
};

} // namespace torvik
