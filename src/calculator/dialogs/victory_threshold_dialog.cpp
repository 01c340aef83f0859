/*
 * Builds a read-only result window entirely in its constructor; the threshold passed in is read
 * there and not kept. Each slot and then the whole army becomes a list of five texts: the unit and
 * today's value are put in first, answerCells appends the other three, and setRow writes the list
 * into the table. Sizes are then fixed in a chain: the table is measured from its contents, the
 * note takes the table's width, and the layout locks the window around both, so text and font must
 * be in place before measuring.
 */
#include "calculator/dialogs/victory_threshold_dialog.h"

#include "calculator/threshold_text.h"
#include "data/unit_catalogue.h"
#include "ui/form_builder.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace torvik {
namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// A cell's place in the list is its column, so callers must keep the order of the Column enum. The
// table takes ownership of the new items.
void setRow(QTableWidget* table, int row, const QStringList& cells) {
    for (int column = 0; column < cells.size(); ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        item->setTextAlignment(column == VictoryThresholdDialog::Units
                                   ? Qt::AlignLeft | Qt::AlignVCenter
                                   : Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, column, item);
    }
}

// Gives the Needed, Cost and EnemyLoss cells in that order, to be appended after the first two.
QStringList answerCells(const ThresholdAnswer& answer, bool percent) {
    return {text(answerValueText(answer, percent)), text(answerCostText(answer)),
            text(answerEnemyLossText(answer))};
}

} // namespace

VictoryThresholdDialog::VictoryThresholdDialog(const VictoryThreshold& threshold, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FormThreshold"));
    setWindowTitle(text(thresholdTitle(threshold.side)));
    setFont(ui::arial(13));
    auto* layout = new QVBoxLayout(this);
    auto* now = new QLabel(QString::fromUtf8(winsNowText(threshold.winsNow)), this);
    now->setObjectName(QStringLiteral("LabelNow"));
    layout->addWidget(now);

    auto* table = new QTableWidget(kSlotCount + 1, ColumnCount, this);
    table->setObjectName(QStringLiteral("GridThreshold"));
    table->setHorizontalHeaderLabels({QStringLiteral("Юниты"), QStringLiteral("Сейчас"),
                                      QStringLiteral("Нужно"), QStringLiteral("Стоимость"),
                                      QStringLiteral("Потери врага")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // The class number starts at 1 while slots and rows start at 0: k = 1 reads slots[0] and fills
    // row 0.
    for (int k = 1; k <= kSlotCount; ++k) {
        const SlotThreshold& slot = threshold.slots[static_cast<std::size_t>(k - 1)];
        QStringList cells{QString::fromUtf8(className(static_cast<UnitClass>(k)))};
        if (slot.holdsTroops) {
            cells << QString::number(slot.count) << answerCells(slot.answer, false);
        } else {
            // The two blank cells keep the row at five columns.
            cells << QStringLiteral("—") << QStringLiteral("нет в армии") << QString() << QString();
        }
        setRow(table, k - 1, cells);
    }
    setRow(table, kArmyRow,
           QStringList{QStringLiteral("вся армия"), QStringLiteral("100 %")}
               << answerCells(threshold.percent, true));
    // The table shows every row whole at its own size: measured once it has the dialog's font
    // and style (before that its rows and header are the wrong height).
    table->ensurePolished();
    table->horizontalHeader()->ensurePolished();
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The header is not laid out yet: its height is what it asks for, not what it has now.
    const int frame = table->frameWidth() * 2;
    // With both scroll bars off, anything beyond this size could not be reached. The hidden
    // vertical header still knows the summed row heights, so its length gives the height of all
    // rows.
    table->setFixedSize(frame + table->horizontalHeader()->length() + 16,
                        frame + table->horizontalHeader()->sizeHint().height() + table->verticalHeader()->length());
    layout->addWidget(table);

    auto* note = new QLabel(QString::fromUtf8(thresholdNote()), this);
    note->setObjectName(QStringLiteral("LabelNote"));
    note->setWordWrap(true);
    // Valid only after the table's size has been fixed above.
    note->setFixedWidth(table->width());
    // A fixed-size layout asks a wrapped label for its height at the wrong width: it is told.
    note->setFixedHeight(note->heightForWidth(table->width()));
    layout->addWidget(note);
    auto* close = new QPushButton(QStringLiteral("OK"), this);
    close->setObjectName(QStringLiteral("ButtonOk"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    // The window follows the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace torvik
