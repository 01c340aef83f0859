/*
 * Walks a widget tree and lists the texts that need more room than their control gives them, are
 * cut by a parent's edge or lie partly under another control. textMisfits starts a Walk at a root,
 * which visits the visible descendants and picks a way of measuring by control class, asking the
 * control's own style, font or item delegate for the sizes. Problems are gathered as strings in
 * one list, which stays empty when everything fits. Size checks come first, and the check for
 * being on show follows the text's rectangle up to the root. Measuring a combo box opens and
 * closes its list, so the walk does act on the widgets.
 */
#include "text_fit_check.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTableView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QTreeView>
#include <QHeaderView>
#include <QValidator>

#include <algorithm>

namespace torvik::test {
namespace {

// Qt keeps a control's style option protected; a derived name reaches it without a subclass.
template <typename Control, typename Option> Option styleOptionOf(const Control* control) {
    // The member pointer taken through Access has the type of a Control member, so it can be
    // called on a plain Control and no Access object is ever made.
    struct Access : Control {
        using Control::initStyleOption;
    };
    Option option;
    (control->*&Access::initStyleOption)(&option);
    return option;
}

// A control without an object name is reported by its class, so that the message still gives a
// hint where to look.
QString named(const QWidget* control) {
    return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                           : control->objectName();
}

// Meant for one pass: misfits_ is never cleared, so a second call of misfits() would add the same
// reports again.
class Walk {
  public:
    explicit Walk(QWidget* root) : root_(root) {}

    QStringList misfits() {
        // Only a window has a title bar; an embedded panel as root is measured by its contents
        // alone.
        if (root_->isWindow()) {
            measureTitle();
        }
        for (QWidget* control : root_->findChildren<QWidget*>()) {
            // isVisibleTo asks whether the control would show if the root did, so the root itself
            // need not be on screen. A child that is a window of its own is not laid out inside
            // the root and is passed over.
            if (!control->isVisibleTo(root_) || control->isWindow()) {
                continue;
            }
            // Style sheets and style fonts take effect when a widget is polished, which normally
            // happens on first show; measured earlier, the text could have another font than the
            // one drawn.
            control->ensurePolished();
            measure(control);
        }
        return misfits_;
    }

  private:
    // The first matching class wins, and subclasses match as well. A control of none of these
    // classes is not measured.
    void measure(QWidget* control) {
        if (auto* label = qobject_cast<QLabel*>(control)) {
            measureLabel(label);
        } else if (auto* push = qobject_cast<QPushButton*>(control)) {
            measurePushButton(push);
        } else if (auto* tool = qobject_cast<QToolButton*>(control)) {
            measureToolButton(tool);
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            // The contents rectangle is the part beside the indicator, so the box itself is not
            // counted as room for the text.
            const auto option = styleOptionOf<QCheckBox, QStyleOptionButton>(check);
            fitsIn(check, check->text(),
                   check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check),
                   Qt::AlignLeft | Qt::AlignVCenter);
        } else if (auto* radio = qobject_cast<QRadioButton*>(control)) {
            const auto option = styleOptionOf<QRadioButton, QStyleOptionButton>(radio);
            fitsIn(radio, radio->text(),
                   radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio),
                   Qt::AlignLeft | Qt::AlignVCenter);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            measureCombo(combo);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control);
                   edit != nullptr && qobject_cast<QComboBox*>(edit->parentWidget()) == nullptr) {
            // An edit inside a combo box does not get here: measureCombo covers it with the box's
            // own field.
            measureEdit(edit);
        } else if (auto* tree = qobject_cast<QTreeView*>(control)) {
            measureTree(tree);
        } else if (auto* table = qobject_cast<QTableView*>(control)) {
            measureTable(table);
        } else if (auto* list = qobject_cast<QListView*>(control); list != nullptr && !list->isWindow() &&
                                                                   qobject_cast<QComboBox*>(list->parentWidget()) == nullptr) {
            measureList(list);
        } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
            const auto option = styleOptionOf<QGroupBox, QStyleOptionGroupBox>(group);
            // No font is measured here: the style sizes the label rectangle from the title, so a
            // title too long for the box shows as a rectangle that leaves it.
            const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, group);
            if (!group->rect().contains(title)) {
                report(group, group->title(), QStringLiteral("its title sticks out of the box"));
            }
            seen(group, group->title(), title);
        }
    }

    // A window's title in a title bar as wide as the window, which also holds the window menu's
    // icon and up to three buttons (about 30 pixels each, as the common desktops draw them).
    void measureTitle() {
        // One icon and three buttons make 120 pixels, so a window 400 wide has 280 left for its
        // title.
        constexpr int kTitleBarControls = 4 * 30;
        QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        // Bold and at least 10 points, so that the estimate leans towards a wide title. A font
        // sized in pixels reports -1 points and so becomes 10 points too.
        titleFont.setBold(true);
        titleFont.setPointSizeF(std::max(titleFont.pointSizeF(), 10.0));
        const int needed = QFontMetrics(titleFont).horizontalAdvance(root_->windowTitle());
        const int room = root_->width() - kTitleBarControls;
        if (needed > room) {
            report(root_, root_->windowTitle(), QStringLiteral("as the window title needs %1, has %2").arg(needed).arg(room));
        }
    }

    void measureLabel(QLabel* label) {
        // A label that shows a picture or a movie draws no text to measure.
        if (label->text().isEmpty() || !label->pixmap().isNull() || label->movie() != nullptr) {
            return;
        }
        const int margin = label->margin();
        // The label's margin lies inside its contents rectangle, so it is taken off all four
        // sides.
        const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        const int flags =
            static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        // With word wrap the text is broken at the room's width, so too much text shows up as
        // height; a single word wider than the room still shows as width. The result is placed by
        // the alignment in the label's coordinates, which the later check for being on show relies
        // on.
        const QRect needed = QFontMetrics(label->font()).boundingRect(room, flags, label->text());
        judgeRoom(label, label->text(), needed, room);
    }

    void measurePushButton(QPushButton* button) {
        const auto option = styleOptionOf<QPushButton, QStyleOptionButton>(button);
        QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // The menu arrow is drawn at the right end of the contents, so its width is not available
        // to the text.
        if (button->menu() != nullptr) {
            room.setRight(room.right() - button->style()->pixelMetric(
                                             QStyle::PM_MenuButtonIndicator, &option, button));
        }
        fitsIn(button, button->text(), room, Qt::AlignCenter);
    }

    void measureToolButton(QToolButton* button) {
        const auto option = styleOptionOf<QToolButton, QStyleOptionToolButton>(button);
        // An icon-only button never draws its text. With no icon set the text is measured whatever
        // the button style says.
        if (button->text().isEmpty() ||
            (!option.icon.isNull() && option.toolButtonStyle == Qt::ToolButtonIconOnly)) {
            return;
        }
        // The style gives the whole button as its rectangle, so the frame is taken off each side
        // by hand.
        const int frame =
            button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        const QRect room =
            button->style()
                ->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, button)
                .adjusted(frame, frame, -frame, -frame);
        fitsIn(button, button->text(), room, Qt::AlignCenter);
    }

    void measureColumnTitles(QAbstractItemView* view, QHeaderView* header) {
        QAbstractItemModel* model = view->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString title = model->headerData(column, Qt::Horizontal).toString();
            struct Access : QHeaderView {
                using QHeaderView::sectionSizeFromContents;
            };
            // The header's own size for a section includes its margins, not just the width of the
            // letters. It is protected in QHeaderView and is reached the same way as the style
            // options.
            const int needed = (header->*&Access::sectionSizeFromContents)(column).width();
            if (!header->isHidden() && needed > header->sectionSize(column)) {
                report(view, title,
                       QStringLiteral("as a column title needs %1, has %2").arg(needed).arg(header->sectionSize(column)));
            }
        }
    }

    // Every header title and every cell of a list: the delegate's size for the text against the
    // cell's width (a list wider than its view scrolls, which shows every text whole).
    void measureTree(QTreeView* tree) {
        measureColumnTitles(tree, tree->header());
        // The invalid index stands for the top level of the model.
        measureRows(tree, QModelIndex());
    }

    // A table's column titles and every cell: each text in its cell, and each cell whole inside
    // the view (a table shown at a fixed size scrolls nowhere).
    void measureTable(QTableView* table) {
        measureColumnTitles(table, table->horizontalHeader());
        QAbstractItemModel* model = table->model();
        // The vertical policy alone decides whether the table counts as fixed, and with it whether
        // cells must lie inside the viewport in both directions.
        const bool scrolls = table->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                const QString text = index.data().toString();
                if (text.isEmpty()) {
                    continue;
                }
                // Its result is not used, so one cell can be reported both for its size and for
                // being cut by the table's edge.
                measureCell(table, index, text);
                const QRect cell = table->visualRect(index);
                if (!scrolls && !table->viewport()->rect().contains(cell)) {
                    report(table, text, QStringLiteral("in a cell is cut by the edge of the table"));
                } else if (!scrolls) {
                    // The cell's rectangle is in viewport coordinates, so the climb to the root
                    // starts at the viewport; starting at the table would leave out the offset of
                    // its headers and frame. A report from here therefore names the viewport.
                    seen(table->viewport(), text, cell);
                }
            }
        }
    }

    // Every row of a list: as tall as its text needs, and as wide unless the list scrolls
    // sideways (then every text can be brought into view).
    void measureList(QListView* list) {
        QAbstractItemModel* model = list->model();
        const bool scrollsSideways = list->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
            // A list can show one column of a model below some root, so both are taken from the
            // view instead of assuming column 0 at the top level.
            const QModelIndex index = model->index(row, list->modelColumn(), list->rootIndex());
            const QString text = index.data().toString();
            if (text.isEmpty()) {
                continue;
            }
            QStyleOptionViewItem option;
            option.initFrom(list->viewport());
            // initFrom fills the metrics but not the option's font, so both are set here and kept
            // in step.
            option.font = list->font();
            option.fontMetrics = QFontMetrics(option.font);
            const QSize needed = list->itemDelegate()->sizeHint(option, index);
            // When the list scrolls sideways the needed width is given as the room, so the width
            // always passes and only the height is judged.
            const QSize room(scrollsSideways ? needed.width() : list->viewport()->width(), list->visualRect(index).height());
            fitsRoom(list, text, needed, room, QStringLiteral("in a list row "));
        }
    }

    // The delegate's size for a cell's text against the cell.
    void measureCell(QAbstractItemView* view, const QModelIndex& index, const QString& text) {
        QStyleOptionViewItem option;
        option.initFrom(view->viewport());
        // A cell may carry a font of its own, such as a bold one, which needs more room than the
        // view's font.
        option.font = index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>() : view->font();
        option.fontMetrics = QFontMetrics(option.font);
        const QSize needed = view->itemDelegate()->sizeHint(option, index);
        fitsRoom(view, text, needed, view->visualRect(index).size(), QStringLiteral("in a cell "));
    }

    void measureRows(QTreeView* tree, const QModelIndex& parent) {
        QAbstractItemModel* model = tree->model();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            for (int column = 0; column < model->columnCount(parent); ++column) {
                const QModelIndex index = model->index(row, column, parent);
                const QString text = index.data().toString();
                if (text.isEmpty()) {
                    continue;
                }
                measureCell(tree, index, text);
            }
            // Child rows hang under the cell in column 0, so that index is the one to ask and to
            // descend into.
            const QModelIndex first = model->index(row, 0, parent);
            // Rows under a collapsed one have no rectangle in the view; measured, each would be
            // reported as having 0 x 0.
            if (tree->isExpanded(first)) {
                measureRows(tree, first);
            }
        }
    }

    // A line edit keeps two pixels free on each side and one for the caret.
    static int editRoom(const QRect& contents) { return contents.width() - 2 * 2 - 1; }

    void measureEdit(QLineEdit* edit) {
        const auto option = styleOptionOf<QLineEdit, QStyleOptionFrame>(edit);
        // The text margins are taken off the style's rectangle first, then editRoom takes off 5
        // more: contents 50 pixels wide leave 45 for the text.
        const QRect contents = edit->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                                   .marginsRemoved(edit->textMargins());
        QStringList texts{edit->text()};
        // A number field must show the longest number it takes in.
        if (edit->validator() != nullptr && edit->maxLength() <= 16) {
            texts << QString(edit->maxLength(), QLatin1Char('8'));
        }
        const QFontMetrics metrics(edit->font());
        for (const QString& text : texts) {
            if (metrics.horizontalAdvance(text) > editRoom(contents) ||
                metrics.height() > contents.height()) {
                report(edit, text,
                       QStringLiteral("needs %1 x %2, has %3 x %4")
                           .arg(metrics.horizontalAdvance(text))
                           .arg(metrics.height())
                           .arg(editRoom(contents))
                           .arg(contents.height()));
                // One report per edit is enough, and a text that does not fit is not checked for
                // being on show.
                return;
            }
        }
        seen(edit, edit->text(), contents);
    }

    void measureCombo(QComboBox* combo) {
        const auto option = styleOptionOf<QComboBox, QStyleOptionComboBox>(combo);
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        // The closed box draws its text one pixel in from each side; an editable one is a line
        // edit.
        const int room = combo->isEditable() ? editRoom(field) : field.width() - 2;
        const QFontMetrics metrics(combo->font());
        // Each item is measured, not only the current one, because choosing another would put it
        // in the same field.
        for (int item = 0; item < combo->count(); ++item) {
            const QString text = combo->itemText(item);
            if (metrics.horizontalAdvance(text) > room || metrics.height() > field.height()) {
                report(combo, text,
                       QStringLiteral("in the box needs %1 x %2, has %3 x %4")
                           .arg(metrics.horizontalAdvance(text))
                           .arg(metrics.height())
                           .arg(room)
                           .arg(field.height()));
            }
        }
        // Only the current text is on show in the closed box. This runs even after a misfit above,
        // as the two checks are independent.
        seen(combo, combo->currentText(), field);
        measureComboList(combo);
    }

    void measureComboList(QComboBox* combo) {
        // The list gets its final width and row positions when it is shown, so the rectangles
        // below are read while it is open.
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        const QRect shown = view->viewport()->rect();
        for (int item = 0; item < combo->count(); ++item) {
            const QModelIndex index =
                view->model()->index(item, combo->modelColumn(), view->rootIndex());
            // The list's delegate adds its margins and check column to the room the text takes.
            QStyleOptionViewItem option;
            option.initFrom(view);
            option.font = view->font();
            option.fontMetrics = QFontMetrics(option.font);
            option.rect = QRect(0, 0, option.fontMetrics.horizontalAdvance(combo->itemText(item)),
                                option.fontMetrics.height());
            const QSize needed = view->itemDelegate()->sizeHint(option, index);
            const QRect row = view->visualRect(index);
            // The width is held against the list's viewport and the height against the item's own
            // row.
            if (needed.width() > shown.width() || needed.height() > row.height()) {
                report(combo, combo->itemText(item),
                       QStringLiteral("in the open list needs %1 x %2, has %3 x %4")
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(shown.width())
                           .arg(row.height()));
            }
        }
        // Every path through the loop has to reach this line, or the list would stay open over the
        // controls measured next.
        combo->hidePopup();
    }

    void fitsIn(QWidget* control, const QString& text, const QRect& room, int alignment) {
        if (text.isEmpty()) {
            return;
        }
        // TextShowMnemonic keeps the shortcut marker out of the width: "&Save" is measured as
        // "Save".
        const QRect needed = QFontMetrics(control->font())
                                 .boundingRect(room, alignment | Qt::TextShowMnemonic, text);
        judgeRoom(control, text, needed, room);
    }

    // A text that needs more than its room is reported; one that fits is checked for being on show.
    void judgeRoom(QWidget* control, const QString& text, const QRect& needed, const QRect& room) {
        // Only the sizes are compared here; where the text lies matters in the next step, which
        // gets the placed rectangle.
        if (fitsRoom(control, text, needed.size(), room.size())) {
            seen(control, text, needed);
        }
    }

    // False, with the text reported, when it needs more than its room; `where` begins the report.
    bool fitsRoom(const QWidget* control, const QString& text, QSize needed, QSize room,
                  const QString& where = {}) {
        // A text exactly as large as its room fits: 40 pixels in 40 pass, 41 do not.
        if (needed.width() > room.width() || needed.height() > room.height()) {
            report(control, text,
                   where + QStringLiteral("needs %1 x %2, has %3 x %4")
                               .arg(needed.width())
                               .arg(needed.height())
                               .arg(room.width())
                               .arg(room.height()));
            return false;
        }
        return true;
    }

    // The text fits its control; is it also on show: inside every parent, and under no control
    // that lies over part of it (a control covering the whole of it, as a cover panel does, is
    // meant to hide it)?
    void seen(const QWidget* control, const QString& text, const QRect& textRect) {
        QRect place = textRect;
        const QWidget* child = control;
        while (child != root_ && child->parentWidget() != nullptr) {
            const QWidget* parent = child->parentWidget();
            // Moves the rectangle into the parent's coordinates: text at (2, 3) in a control at
            // (10, 5) lies at (12, 8) in the parent. This must come before both checks below,
            // which use the parent's coordinates.
            place.translate(child->pos());
            if (!parent->rect().contains(place)) {
                report(control, text, QStringLiteral("is cut by the edge of ") + named(parent));
                return;
            }
            const QObjectList& siblings = parent->children();
            // Qt draws siblings in the order of this list, later ones on top, so only those after
            // the child can cover it.
            for (qsizetype i = siblings.indexOf(child) + 1; i < siblings.size(); ++i) {
                // The children also include objects that are no widgets, such as layouts, for
                // which the cast gives null.
                const auto* above = qobject_cast<const QWidget*>(siblings.at(i));
                // Touching the text is not enough for a report: a sibling that contains the
                // child's whole geometry at this level counts as a deliberate cover.
                if (above != nullptr && !above->isWindow() && above->isVisibleTo(root_) &&
                    above->geometry().intersects(place) &&
                    !above->geometry().contains(child->geometry())) {
                    report(control, text, QStringLiteral("lies partly under ") + named(above));
                    return;
                }
            }
            // The next round checks the same text one level up, where a parent's siblings may
            // cover it or a grandparent may cut it.
            child = parent;
        }
    }

    void report(const QWidget* control, const QString& text, const QString& problem) {
        // The four values go into one arg call, so a "%1" inside a control's text is not taken for
        // a placeholder.
        misfits_
            << QStringLiteral("%1/%2 \"%3\" %4").arg(named(root_), named(control), text, problem);
    }

    // Borrowed from the caller, and must outlive the walk.
    QWidget* root_;
    QStringList misfits_;
};

} // namespace

QStringList textMisfits(QWidget* root) {
    // A new Walk for each call keeps the reports of one root apart from those of another.
    return Walk(root).misfits();
}

} // namespace torvik::test
