#pragma once
// "История": the battles fought in this session. The list gives each battle's date and time, wave, both
// armies' values, the outcome and both sides' losses; one chosen battle shows its report, two
// show what differs between them (inputs, then results), and "Восстановить" hands the chosen
// battle back to the main window.

#include "calculator/battle_history.h"

#include <QDialog>

class QPlainTextEdit;
class QTreeWidget;

namespace torvik {

// The time a battle is recorded with: the local clock as "2026-12-15 20:10:35".
std::string historyTimeNow();

class HistoryDialog : public QDialog {
    Q_OBJECT
public:
    HistoryDialog(QWidget* parent, const BattleHistory& history);

    // Shows the history's entries again, keeping the choice where the entries stay.
    void showEntries();

Q_SIGNALS:
    // "Восстановить" for the one chosen battle.
    void restoreRequested(const BattleScenario& scenario);

private:
    std::vector<std::size_t> chosenEntries() const;
    void showChoice();
    void showComparison(const HistoryEntry& first, const HistoryEntry& second);

    const BattleHistory& history_;
    QTreeWidget* list_ = nullptr;
    QPlainTextEdit* report_ = nullptr;
    QTreeWidget* differences_ = nullptr;
};

} // namespace torvik
