/*
 * Shows the session's battles as a list and, below it, either one battle's report or a comparison
 * of two. Rows are added in history order, so a row number is also the index of its entry, and the
 * selection is read back from the list whenever it is needed. A change of selection leads to
 * showChoice, which sets the caption, the restore button and the lower pane from the number of
 * chosen rows. The dialog refers to the caller's history without copying it, so the history must
 * outlive the dialog, and showEntries must be called after it changes.
 */
#include "calculator/widgets/history_dialog.h"

#include "calculator/battle_comparison.h"
#include "text/number_format.h"
#include "ui/controls.h"
#include "ui/form_builder.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace torvik {
namespace {

using ui::ControlRow;
using ui::Kind;

const QColor kChangedBackground(0xff, 0xf0, 0xa0);

QString text(const std::string& value) { return QString::fromStdString(value); }

// "15.12.2026 20:10:35": a file brings battles of other days. A time the reader took that is
// written some other way is shown as it stands.
QString shownTime(const std::string& time) {
    // The pattern has to match the one historyTimeNow writes; a text it cannot parse falls through
    // to the raw form.
    const QDateTime when = QDateTime::fromString(text(time), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return when.isValid() ? when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : text(time);
}

QTreeWidget* makeTree(QWidget* parent, const char* name, const QStringList& headers) {
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QString::fromLatin1(name));
    tree->setHeaderLabels(headers);
    tree->setRootIsDecorated(false);
    // Lets the view measure one row and use that height for all, which suits single-line texts; a
    // text with line breaks would not get a taller row.
    tree->setUniformRowHeights(true);
    tree->setFocusPolicy(Qt::StrongFocus);
    // Every column as wide as its widest text: nothing is cut, a wide list scrolls.
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->header()->setStretchLastSection(false);
    return tree;
}

// `index` counts from 0 while the caption counts from 1, as the list's first column does.
QString battleCaption(std::size_t index, const HistoryEntry& entry) {
    return QStringLiteral("Бой %1 (%2)").arg(index + 1).arg(shownTime(entry.battle.time));
}

// Adds a titled group to the comparison tree, with a placeholder row when nothing differs so that
// the heading never stands alone. The tree owns the items through their parents.
void addSection(QTreeWidget* tree, const QString& title, const std::vector<Difference>& differences) {
    auto* section = new QTreeWidgetItem(tree, {title});
    QFont bold = tree->font();
    bold.setBold(true);
    section->setFont(0, bold);
    // Spanning and expanding take effect only on an item already in a tree, which the
    // constructor's parent argument has seen to.
    section->setFirstColumnSpanned(true);
    if (differences.empty()) {
        new QTreeWidgetItem(section, {QStringLiteral("различий нет")});
    }
    for (const Difference& difference : differences) {
        auto* row = new QTreeWidgetItem(section, {text(difference.label), text(difference.first), text(difference.second)});
        // Column 0 holds the label; 1 and 2 hold the two battles' values, and these are the ones
        // highlighted.
        for (int column = 1; column <= 2; ++column) {
            row->setBackground(column, kChangedBackground);
            row->setFont(column, bold);
        }
    }
    section->setExpanded(true);
}

} // namespace

std::string historyTimeNow() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

// The controls and both trees must exist before showEntries at the end, which reads the list and
// looks up the label and button by name.
HistoryDialog::HistoryDialog(QWidget* parent, const BattleHistory& history) : QDialog(parent), history_(history) {
    setObjectName(QStringLiteral("FormHistory"));
    setWindowTitle(QStringLiteral("История"));
    setFont(ui::arial(13));
    // As wide as every column of a battle's row, its date included, needs.
    setFixedSize(940, 520);
    ui::build(this, {
        {Kind::Button, "ButtonRestore", {}, 6, 182, 120, 26, "Восстановить"},
        {Kind::Label, "LabelChoice", {}, 136, 182, 798, 26},
        {Kind::Memo, "MemoHistory", {}, 6, 214, 928, 300},
    });
    // The order of these headers has to match the order of the texts showEntries gives each row.
    list_ = makeTree(this, "ListHistory",
                     {QStringLiteral("№"), QStringLiteral("Дата и время"), QStringLiteral("Волна"),
                      QStringLiteral("Стоимость атакующего"), QStringLiteral("Стоимость защитника"),
                      QStringLiteral("Исход"), QStringLiteral("Потери атакующего"),
                      QStringLiteral("Потери защитника")});
    list_->setGeometry(6, 6, 928, 170);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    differences_ = makeTree(this, "TreeDifferences",
                            {QStringLiteral("Что отличается"), QString(), QString()});
    // Occupies the same rectangle as the report memo; showChoice makes one of the two visible at a
    // time.
    differences_->setGeometry(6, 214, 928, 300);
    differences_->setSelectionMode(QAbstractItemView::NoSelection);
    differences_->setRootIsDecorated(true);
    report_ = ui::find<QPlainTextEdit>(this, "MemoHistory");
    report_->setFont(ui::arial(12, true));
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &HistoryDialog::showChoice);
    connect(ui::find<QPushButton>(this, "ButtonRestore"), &QPushButton::clicked, this, [this] {
        // The selection is read at the moment of the click, and the size test keeps the index
        // valid even if the button's state lags behind.
        const std::vector<std::size_t> chosen = chosenEntries();
        if (chosen.size() == 1) {
            Q_EMIT restoreRequested(history_.entry(chosen[0]).battle.scenario);
        }
    });
    showEntries();
}

void HistoryDialog::showEntries() {
    // Read before the list is cleared, because the selection lives in the rows themselves.
    const std::vector<std::size_t> chosen = chosenEntries();
    // Clearing and reselecting would otherwise call showChoice repeatedly on a half-filled list;
    // the call at the end does it once.
    const QSignalBlocker blocker(list_);
    list_->clear();
    for (std::size_t i = 0; i < history_.size(); ++i) {
        const HistoryEntry& entry = history_.entry(i);
        const BattleFigures& figures = entry.figures;
        auto* item = new QTreeWidgetItem(
            list_, {QString::number(i + 1), shownTime(entry.battle.time), QString::number(entry.battle.wave),
                    text(formatGrouped(figures.side(Side::Attacker).armyValue)),
                    text(formatGrouped(figures.side(Side::Defender).armyValue)), text(outcomeText(figures)),
                    text(lossText(figures.side(Side::Attacker))), text(lossText(figures.side(Side::Defender)))});
        // The choice is restored by index, not by battle: entries added at the end leave it on the
        // same battles, while an index past the end is simply dropped.
        item->setSelected(std::find(chosen.begin(), chosen.end(), i) != chosen.end());
    }
    showChoice();
}

// Gives the chosen rows in ascending order whatever order they were clicked in, so a comparison
// puts the upper row first.
std::vector<std::size_t> HistoryDialog::chosenEntries() const {
    std::vector<std::size_t> chosen;
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        if (list_->topLevelItem(row)->isSelected()) {
            chosen.push_back(static_cast<std::size_t>(row));
        }
    }
    return chosen;
}

// Brings everything below the list in line with the selection. The report is cleared at the start,
// so it stays blank unless exactly one battle is chosen.
void HistoryDialog::showChoice() {
    const std::vector<std::size_t> chosen = chosenEntries();
    auto* choice = ui::find<QLabel>(this, "LabelChoice");
    ui::find<QPushButton>(this, "ButtonRestore")->setEnabled(chosen.size() == 1);
    report_->setVisible(chosen.size() != 2);
    differences_->setVisible(chosen.size() == 2);
    report_->clear();
    // Tested before the empty choice, because an empty history has nothing chosen either and needs
    // its own text.
    if (history_.size() == 0) {
        choice->setText(QStringLiteral("Боёв ещё не было: каждый «Расчет боя» попадает сюда."));
    } else if (chosen.empty()) {
        choice->setText(QStringLiteral("Выберите бой, чтобы увидеть его отчёт, или два (Ctrl+щелчок), чтобы сравнить их."));
    } else if (chosen.size() == 1) {
        const HistoryEntry& entry = history_.entry(chosen[0]);
        choice->setText(QStringLiteral("Отчёт боя %1. «Восстановить» вернёт этот бой в главное окно.").arg(chosen[0] + 1));
        QString reportText = text(entry.report.text());
        // Cuts one character from the end whatever it is, so the report text is taken to end in a
        // character that need not be shown; an empty text stays empty.
        reportText.chop(1);
        report_->setPlainText(reportText);
    } else if (chosen.size() == 2) {
        choice->setText(QStringLiteral("Бои %1 и %2: что в них различается.").arg(chosen[0] + 1).arg(chosen[1] + 1));
        showComparison(history_.entry(chosen[0]), history_.entry(chosen[1]));
        differences_->setHeaderLabels({QStringLiteral("Что отличается"), battleCaption(chosen[0], history_.entry(chosen[0])),
                                       battleCaption(chosen[1], history_.entry(chosen[1]))});
    } else {
        choice->setText(QStringLiteral("Сравнить можно два боя: выберите не больше двух."));
    }
}

void HistoryDialog::showComparison(const HistoryEntry& first, const HistoryEntry& second) {
    const BattleComparison comparison =
        compareBattles(first.battle.scenario, first.figures, second.battle.scenario, second.figures);
    differences_->clear();
    addSection(differences_, QStringLiteral("Входные данные"), comparison.inputs);
    addSection(differences_, QStringLiteral("Результаты"), comparison.results);
}

} // namespace torvik
