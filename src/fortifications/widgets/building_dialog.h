#pragma once
// "Добавить защитн. здание": choose a kind (fortification, ordinary tower, magic tower) and a
// level 1..7, then "Добавить". Not modal; it closes when it loses the focus.

#include "fortifications/buildings.h"

#include <QDialog>
#include <QDir>

namespace torvik {

class BuildingDialog : public QDialog {
    Q_OBJECT
public:
    BuildingDialog(QWidget* parent, BuildingCounts& buildings, const QDir& pictureFolder);

    // Shows the dialog with the fortification and level 1 chosen, offering what the limits allow.
    void openForChoosing();
    int chosenKind() const { return kind_; }
    int chosenLevel() const { return level_; }

Q_SIGNALS:
    // A building was added: `kind` is the one added.
    void buildingAdded(BuildingKind kind);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showChoices();
    void chooseKind(int kind);
    void chooseLevel(int level);
    void add();

    BuildingCounts& buildings_;
    int kind_ = 1;
    int level_ = 1;
};

} // namespace torvik
