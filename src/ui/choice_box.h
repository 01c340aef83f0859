#pragma once
// A choice box whose open list is wide enough for every item whole: Qt sizes the list by the
// closed box, but the list's items keep more room for their check marks and margins.

#include <QComboBox>

namespace torvik::ui {

class ChoiceBox : public QComboBox {
    Q_OBJECT
  public:
    using QComboBox::QComboBox;

    // The width the open list needs to show its widest item whole.
    int listWidthNeeded() const;

    void showPopup() override;
};

} // namespace torvik::ui
