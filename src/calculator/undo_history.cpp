#include "calculator/undo_history.h"

#include <utility>

namespace torvik {

void UndoHistory::start(CalculatorSnapshot now) {
    current_ = std::move(now);
    undo_.clear();
    redo_.clear();
    mergeable_ = false;
}

bool UndoHistory::record(const std::string& name, const std::string& mergeKey, CalculatorSnapshot now) {
    if (sameModel(now, current_)) {
        current_ = std::move(now);
        return false;
    }
    redo_.clear();
    if (mergeable_ && !mergeKey.empty() && !undo_.empty() && undo_.back().mergeKey == mergeKey) {
        current_ = std::move(now);
        return true;
    }
    undo_.push_back({name, mergeKey, std::move(current_)});
    if (undo_.size() > capacity_) {
        undo_.pop_front();
    }
    current_ = std::move(now);
    mergeable_ = true;
    return true;
}

const CalculatorSnapshot* UndoHistory::undo() {
    if (undo_.empty()) {
        return nullptr;
    }
    Step step = std::move(undo_.back());
    undo_.pop_back();
    std::swap(step.other, current_);
    redo_.push_back(std::move(step));
    mergeable_ = false;
    return &current_;
}

const CalculatorSnapshot* UndoHistory::redo() {
    if (redo_.empty()) {
        return nullptr;
    }
    Step step = std::move(redo_.back());
    redo_.pop_back();
    std::swap(step.other, current_);
    undo_.push_back(std::move(step));
    mergeable_ = false;
    return &current_;
}

} // namespace torvik
