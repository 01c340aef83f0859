/*
 * Keeps fought battles from oldest to newest, playing each one again as it is added to obtain its
 * report and figures. Loading a file's battles goes through the same add, so the capacity holds
 * there too.
 */
#include "calculator/battle_history.h"

#include <utility>

namespace torvik {

HistoryEntry makeHistoryEntry(FoughtBattle battle) {
    PlayedBattle played = playBattle(battle.scenario);
    return {std::move(battle), played.figures, std::move(played.report)};
}

void BattleHistory::add(FoughtBattle battle) {
    if (entries_.size() >= kHistoryCapacity) {
        // Erasing and appending may move the entries, so pointers and references to them do not
        // outlive an add.
        entries_.erase(entries_.begin());
    }
    entries_.push_back(makeHistoryEntry(std::move(battle)));
}

void BattleHistory::replaceWith(const std::vector<FoughtBattle>& battles) {
    entries_.clear();
    for (const FoughtBattle& battle : battles) {
        add(battle);
    }
}

std::vector<FoughtBattle> BattleHistory::battles() const {
    std::vector<FoughtBattle> battles;
    battles.reserve(entries_.size());
    for (const HistoryEntry& entry : entries_) {
        battles.push_back(entry.battle);
    }
    return battles;
}

const HistoryEntry* BattleHistory::entryWithReport(const std::string& reportText) const {
    // Equal battles give equal reports; searching from the back finds the latest.
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        if (entry->report.text() == reportText) {
            return &*entry;
        }
    }
    return nullptr;
}

} // namespace torvik
