#pragma once
// "Добавить магию": one side's siege means and its list of skills and spells. The dialog edits
// a draft of them and sends it out whenever a change comes into force; it keeps nothing of its
// own between openings.

#include "army/army_input.h"
#include "magic/magic_editing.h"
#include "ui/press_listener.h"

#include <QDialog>
#include <QDir>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace torvik {

class MagicDialog : public QDialog, public ui::PressListener {
    Q_OBJECT
public:
    MagicDialog(QWidget* parent, const QDir& pictureFolder);

    // Opens the dialog for `side` of the window, on a draft of `army`'s magic and siege means;
    // returns when it closes.
    void openFor(Side side, const ArmyInput& army, bool modal = true);

    // "Применить магию"; false (with a message shown) when the list is full or the amount empty.
    // The typed siege values come into force before the list is redrawn.
    bool addMagic();
    // "Стереть все": the list and the siege means, both in force at once.
    void eraseAll();
    // A double click on list line `row` (0-based): the entry goes back to the editing row.
    void editLine(int row);
    // "сохранить" / "загрузить" once a file is chosen; the text says what went wrong.
    QString saveTo(const QString& path);
    QString loadFrom(const QString& path);
    // Tidies the number fields and shows the frames of the siege means in use.
    void viewoborona();
    // Enter or Tab: the next field of the dialog's cycle.
    void nextField();

    QListWidget* list() const;

    // Closing, by any way, takes the siege means from the dialog's fields.
    void done(int result) override;
    // Any press while the dialog is active: empty fields become "0", and a press on the frame
    // of a siege means takes its field (or the Trojan horse's list).
    void anyMousePress(QPoint globalPoint) override;

Q_SIGNALS:
    void refused(const QString& message);
    // The magic list and siege means of `side` in force now.
    void edited(Side side, const MagicList& magic, const SiegeInput& siege);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void viewmagic();
    MagicEditRow rowFromControls() const;
    void showRow(const MagicEditRow& row);
    // Takes the siege means from the fields into the draft and sends the draft out.
    void storeSiege();
    void sendDraft();
    void fillEmptyFields();

    QDir pictureFolder_;
    Side side_ = Side::Attacker;
    ArmyInput draft_;
    ArmyInput* army_ = nullptr; // the draft, once the dialog has been opened
    bool showing_ = false;
};

} // namespace torvik
