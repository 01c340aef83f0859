#pragma once
// The battles fought in this session, oldest first: each with its whole scenario, when and in
// which wave it was fought, its report and its result figures. The window lists them, shows
// one's report, compares two and puts one back; battle files keep them under "history".

#include "battle_file/battle_file.h"
#include "calculator/battle_figures.h"

#include <vector>

namespace torvik {

inline constexpr std::size_t kHistoryCapacity = kMaxHistoryEntries;

struct HistoryEntry {
    FoughtBattle battle;
    BattleFigures figures;
    Report report;
};

// Plays the entry's battle for its report and figures.
HistoryEntry makeHistoryEntry(FoughtBattle battle);

class BattleHistory {
public:
    const std::vector<HistoryEntry>& entries() const { return entries_; }
    const HistoryEntry& entry(std::size_t index) const { return entries_[index]; }
    std::size_t size() const { return entries_.size(); }

    // Adds the battle as the newest entry; when the history is full the oldest one goes.
    void add(FoughtBattle battle);
    // The history a battle file kept, in its order (at most kHistoryCapacity battles).
    void replaceWith(const std::vector<FoughtBattle>& battles);
    // What a battle file keeps of the history.
    std::vector<FoughtBattle> battles() const;
    // The newest entry whose report is `reportText` (every line ending in LF), or nullptr: the
    // battle a report view shows, when it shows one.
    const HistoryEntry* entryWithReport(const std::string& reportText) const;

private:
    std::vector<HistoryEntry> entries_;
};

} // namespace torvik
