#pragma once
// Undo and redo over snapshots of the calculator. Each change the player makes is one named
// step; a run of changes to one field (typing a count digit by digit) is one step. The oldest
// steps go once the history holds `capacity` of them.

#include "calculator/calculator_snapshot.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace torvik {

inline constexpr std::size_t kUndoStepCount = 200;

class UndoHistory {
  public:
    explicit UndoHistory(std::size_t capacity = kUndoStepCount) : capacity_(capacity) {}

    // The state the history starts from; forgets every step.
    void start(CalculatorSnapshot now);

    // The calculator has reached `now`. A changed model becomes a step named `name`; it joins
    // the step just recorded when both carry the same non-empty `mergeKey`, and names it anew. A change of what
    // the window shows alone (a refreshed report) is taken in without a step. Returns whether
    // a step was added or extended.
    bool record(const std::string& name, const std::string& mergeKey, CalculatorSnapshot now);

    // The state to show after undoing or redoing the last step; nullptr when there is none.
    const CalculatorSnapshot* undo();
    const CalculatorSnapshot* redo();

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // The name of the step that undo or redo would take; empty when there is none.
    std::string undoName() const { return undo_.empty() ? std::string() : undo_.back().name; }
    std::string redoName() const { return redo_.empty() ? std::string() : redo_.back().name; }
    std::size_t undoCount() const { return undo_.size(); }
    const CalculatorSnapshot& current() const { return current_; }
    // Every state undo and redo can reach, oldest first, with the names of the steps between
    // neighbours (names[i] leads from states[i] to states[i + 1]) and where the current one
    // stands: what a page keeps to build the same history again after a reload.
    struct Line {
        std::vector<const CalculatorSnapshot*> states;
        std::vector<std::string> names;
        std::size_t current = 0;
    };
    Line line() const;
    // The state a change carrying `mergeKey` starts from: before the step it would join, or
    // the current one.
    const CalculatorSnapshot& startOf(const std::string& mergeKey) const;

  private:
    struct Step {
        std::string name;
        std::string mergeKey;
        CalculatorSnapshot other; // the state on the other side of the step
    };

    // A change carrying `mergeKey` joins the last step.
    bool joins(const std::string& mergeKey) const;
    // Goes over the last step of `from` to its other side; the step moves to `to`.
    const CalculatorSnapshot* crossStep(std::deque<Step>& from, std::deque<Step>& to);

    std::size_t capacity_;
    CalculatorSnapshot current_;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
    bool mergeable_ = false; // the last step may still take in a run of changes
};

} // namespace torvik
