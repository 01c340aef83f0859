/*
 * Builds the defender's building strip on the form and keeps it in step with the scenario, which
 * it only reads. Clicks go out as signals, and a new state appears once showBuildings runs again
 * after the scenario has changed. The controls are looked up on the form by numbered names: places
 * count from 1 in names, tags and hints, but from 0 in the places array and in removeClicked. A
 * place can be clicked on its picture, through a direct connection, or on its level label, through
 * the event filter.
 */
#include "fortifications/widgets/building_strip.h"

#include "fortifications/building_places.h"
#include "ui/controls.h"
#include "ui/form_builder.h"
#include "ui/picture_box.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>

namespace torvik {
namespace {

using ui::ControlRow;
using ui::Kind;
using ui::numbered;

// Places start 38 pixels apart and are 37 wide, which leaves a gap of one pixel.
constexpr int kPlaceX[] = {138, 176, 214, 252, 290, 328, 366, 404, 442};
constexpr int kCountX[] = {147, 185, 225, 262, 300, 339, 379, 416, 452};
constexpr int kSpecialisationX[] = {2, 19, 36, 53};

} // namespace

// The form is the parent, so Qt deletes the strip along with it.
BuildingStrip::BuildingStrip(QWidget* form, const BattleScenario& scenario, const QDir& pictureFolder)
    : QObject(form), form_(form), scenario_(scenario), pictureFolder_(pictureFolder) {
    std::vector<ControlRow> rows = {
        {Kind::Panel, "PanelZ", {}, 15, 195, 485, 80},
        {Kind::Check, "CheckBoxZ", "PanelZ", 87, 4, 170, 18, "Защита за жемчуг"},
        {Kind::Panel, "PanelZS", "PanelZ", 6, 4, 71, 71},
        {Kind::Image, "Image14", "PanelZS", 18, 4, 36, 44},
        {Kind::Panel, "PanelZ0", "PanelZ", 87, 23, 40, 40},
        {Kind::Image, "ImageZ0", "PanelZ0", 2, 2, 36, 36},
    };
    for (int level = 0; level <= kMaxSpecialisation; ++level) {
        rows.push_back({Kind::SpeedButton, numbered("SpeedButtonZ", level), "PanelZS",
                        kSpecialisationX[level], 52, 17, 17, QString::number(level)});
    }
    for (int place = 1; place <= kBuildingPlaceCount; ++place) {
        const QString panel = numbered("PanelZ", place);
        rows.push_back({Kind::Panel, panel, "PanelZ", kPlaceX[place - 1], 23, 37, 40});
        rows.push_back({Kind::Image, numbered("ImageZ", place), panel, 0, 0, 37, 40});
        rows.push_back({Kind::BoldLabel, numbered("LabelZU", place), panel, 14, 20, 20, 18});
        // The count label is a child of the whole strip, not of the place's panel, so hiding a
        // place has to hide it separately.
        rows.push_back({Kind::BoldLabel, numbered("LabelZK", place), "PanelZ", kCountX[place - 1], 62, 30, 15});
    }
    ui::build(form, rows);

    auto* strip = ui::find<QFrame>(form, "PanelZ");
    strip->setFrameShape(QFrame::Panel);
    strip->setFrameShadow(QFrame::Raised);
    strip->setAutoFillBackground(true);
    ui::setColour(strip, QPalette::Window, QColor(0xB0, 0xFF, 0xB0));
    auto* specialisation = ui::find<QFrame>(form, "PanelZS");
    specialisation->setFrameShape(QFrame::Panel);
    specialisation->setFrameShadow(QFrame::Sunken);
    ui::find<ui::PictureBox>(form, "Image14")->setPicture(ui::embeddedPicture(QStringLiteral(":/specialisation")));
    ui::setHint(ui::find<QWidget>(form, "Image14"), "Специализация Защитник");
    ui::find<ui::PictureBox>(form, "ImageZ0")->setPicture(ui::embeddedPicture(QStringLiteral(":/addbuilding")));
    ui::setHint(ui::find<QWidget>(form, "ImageZ0"), "Добавить защитное сооружение");
    connect(ui::find<ui::PictureBox>(form, "ImageZ0"), &ui::PictureBox::clicked, this,
            &BuildingStrip::addBuildingRequested);
    // The clicked signal fires for the player's clicks; setChecked in showBuildings does not
    // trigger it, so a redraw sends nothing back.
    connect(ui::find<QCheckBox>(form, "CheckBoxZ"), &QCheckBox::clicked, this, [this](bool checked) {
        Q_EMIT pearlDefenceClicked(checked);
    });
    for (int level = 0; level <= kMaxSpecialisation; ++level) {
        auto* button = ui::find<ui::SpeedButton>(form, numbered("SpeedButtonZ", level));
        ui::setTag(button, level);
        ui::setHint(button, "Уровень специализации Защитник");
        connect(button, &ui::SpeedButton::clicked, this, [this, level] { Q_EMIT specialisationClicked(level); });
    }
    for (int place = 1; place <= kBuildingPlaceCount; ++place) {
        auto* picture = ui::find<ui::PictureBox>(form, numbered("ImageZ", place));
        auto* level = ui::find<QLabel>(form, numbered("LabelZU", place));
        ui::setTag(picture, place);
        // The event filter reads this tag to learn which place the label belongs to.
        ui::setTag(level, place);
        level->setFont(ui::arial(16, true));
        level->setStyleSheet(QStringLiteral("color: #ffd800; background: transparent;"));
        // The label lies over the picture and takes the mouse itself, so clicks on the digit reach
        // the event filter instead of the picture.
        level->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        ui::find<QLabel>(form, numbered("LabelZK", place))->setFont(ui::arial(11, true));
        connect(picture, &ui::PictureBox::clicked, this, [this, place] { Q_EMIT removeClicked(place - 1); });
        level->installEventFilter(this);
    }
    showBuildings();
}

// Works the places out anew from the counts, so once a place is emptied the later buildings move
// up.
void BuildingStrip::showBuildings() {
    const BuildingPlaces places = placesFor(scenario_.buildings);
    for (int place = 1; place <= kBuildingPlaceCount; ++place) {
        // With a size of 3, places 1 to 3 are shown and filled from entries 0 to 2; the rest are
        // hidden and keep their old contents.
        const bool shown = place <= places.size;
        ui::find<QWidget>(form_, numbered("PanelZ", place))->setVisible(shown);
        auto* count = ui::find<QLabel>(form_, numbered("LabelZK", place));
        count->setVisible(shown);
        if (!shown) {
            continue;
        }
        const BuildingPlace& building = places[place - 1];
        ui::find<ui::PictureBox>(form_, numbered("ImageZ", place))
            ->loadFile(pictureFolder_.filePath(QString::fromStdString(buildingPictureName(building.kind))));
        count->setText(QStringLiteral("x") + QString::number(building.count));
        ui::find<QLabel>(form_, numbered("LabelZU", place))->setText(QString::number(building.level));
    }
    for (int level = 0; level <= kMaxSpecialisation; ++level) {
        ui::find<ui::SpeedButton>(form_, numbered("SpeedButtonZ", level))->setChosen(level == scenario_.specialisation);
    }
    ui::find<QCheckBox>(form_, "CheckBoxZ")->setChecked(scenario_.pearlDefence);
}

void BuildingStrip::setPlaceHint(int place, const QString& hint) {
    ui::setHint(ui::find<QWidget>(form_, numbered("ImageZ", place)), hint);
}

bool BuildingStrip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        // The labels given this filter all carry a place number as their tag: tag 4 asks for index
        // 3.
        Q_EMIT removeClicked(ui::tag(watched) - 1);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace torvik
