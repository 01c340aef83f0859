#pragma once
// Windows are described as data: one row per control with its kind, name, parent, geometry and
// text. The builder creates the controls with those object names, so behaviour and tests find
// them by the names the game's players and rules use.

#include <QFont>
#include <QString>
#include <QWidget>

#include <string_view>
#include <vector>

namespace torvik::ui {

enum class Kind {
    Panel,       // a frame; its colour and bevel are set separately
    Label,
    BoldLabel,
    Edit,        // a one-line field, digits only unless said otherwise
    ReadOnlyEdit,
    Combo,       // drop-down list
    EditableCombo,
    Check,
    Radio,
    SpeedButton, // see SpeedButton
    Button,
    Image,       // a picture, drawn stretched; clickable
    Memo,        // the read-only multi-line report view
    UpDown,
    GroupBox
};

struct ControlRow {
    Kind kind;
    QString name;
    QString parent; // empty: the form itself
    int x;
    int y;
    int width;
    int height;
    QString text = {};
};

// Creates the rows' controls in order (a parent before its children). Every control gets the
// form's font; `fontPixels` overrides the size for this batch when not 0.
void build(QWidget* form, const std::vector<ControlRow>& rows, int fontPixels = 0);

// Creates one control; the rows of `build` use it.
QWidget* create(QWidget* form, const ControlRow& row, int fontPixels = 0);

// A choice list's items as a combo row's text (items joined by "|"), skipping the first `skip`.
QString choiceItems(const std::vector<std::string_view>& items, std::size_t skip = 0);

// Arial at `pixels` (fonts-liberation maps Arial to a face with the same metrics).
QFont arial(int pixels, bool bold = false);

} // namespace torvik::ui
