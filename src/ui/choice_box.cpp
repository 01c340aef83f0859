/*
 * Measures the items with the open list's own font and delegate, and widens the list whenever the
 * popup is about to show.
 */
#include "ui/choice_box.h"

#include <QAbstractItemView>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace torvik::ui {

int ChoiceBox::listWidthNeeded() const {
    QAbstractItemView* list = view();
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.fontMetrics = QFontMetrics(option.font);
    int widest = 0;
    for (int item = 0; item < count(); ++item) {
        // The list's delegate adds its margins to the room it is given for the text.
        option.rect = QRect(0, 0, option.fontMetrics.horizontalAdvance(itemText(item)),
                            option.fontMetrics.height());
        const QModelIndex index = list->model()->index(item, modelColumn(), list->rootIndex());
        widest = std::max(widest, list->itemDelegate()->sizeHint(option, index).width());
    }
    // The frame takes room on both sides; with no items this is the whole result.
    return widest + 2 * list->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, list);
}

void ChoiceBox::showPopup() {
    // Set before the base class opens the list, and measured anew so that changed items or fonts
    // count.
    view()->setMinimumWidth(listWidthNeeded());
    QComboBox::showPopup();
}

} // namespace torvik::ui
