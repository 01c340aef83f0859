/*
 * Keeps the current state apart from two stacks of steps, each holding the state on its far side.
 * Undo and redo swap that state with the current one and move the step across, so nothing is
 * copied or lost.
 */
#include "calculator/undo_history.h"

#include <utility>

namespace torvik {

void UndoHistory::start(CalculatorSnapshot now) {
    current_ = std::move(now);
    undo_.clear();
    redo_.clear();
    mergeable_ = false;
}

bool UndoHistory::record(const std::string& name, const std::string& mergeKey,
                         CalculatorSnapshot now) {
    // The snapshot is still replaced, because what the window shows may differ; the redo steps
    // survive.
    if (sameModel(now, current_)) {
        current_ = std::move(now);
        return false;
    }
    redo_.clear();
    if (joins(mergeKey)) {
        // `other` stays untouched, so typing 1, 15, 150 is undone in one go to the state before
        // the 1.
        undo_.back().name = name;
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

bool UndoHistory::joins(const std::string& mergeKey) const {
    // After a start, undo or redo `mergeable_` is false, so the next change opens a new step even
    // with the same key.
    return mergeable_ && !mergeKey.empty() && !undo_.empty() && undo_.back().mergeKey == mergeKey;
}

const CalculatorSnapshot& UndoHistory::startOf(const std::string& mergeKey) const {
    return joins(mergeKey) ? undo_.back().other : current_;
}

UndoHistory::Line UndoHistory::line() const {
    Line line;
    for (const Step& step : undo_) {
        line.states.push_back(&step.other);
        line.names.push_back(step.name);
    }
    line.current = line.states.size();
    line.states.push_back(&current_);
    // The back of `redo_` is the nearest step, so walking it in reverse yields states in order of
    // time.
    for (auto step = redo_.rbegin(); step != redo_.rend(); ++step) {
        line.states.push_back(&step->other);
        line.names.push_back(step->name);
    }
    return line;
}

const CalculatorSnapshot* UndoHistory::undo() {
    return crossStep(undo_, redo_);
}

const CalculatorSnapshot* UndoHistory::redo() {
    return crossStep(redo_, undo_);
}

const CalculatorSnapshot* UndoHistory::crossStep(std::deque<Step>& from, std::deque<Step>& to) {
    if (from.empty()) {
        return nullptr;
    }
    Step step = std::move(from.back());
    from.pop_back();
    std::swap(step.other, current_);
    to.push_back(std::move(step));
    mergeable_ = false;
    return &current_;
}

} // namespace torvik
