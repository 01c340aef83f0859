#pragma once
// One side's optimiser panel: "оптимизировать", the "<" and "0" buttons for the counts it
// started from, the two tie-break check boxes, "глубокий поиск" with its number of starts, the final
// step "шаг:" and the slot-1 minimum, with the strip that opens and closes it. A run searches in the window's own thread, with one
// helper thread per further core (up to the most that gain) judging ahead, and lets the window
// repaint at a steady rate; it can be cancelled with its button or Escape.

#include "army/army_input.h"
#include "optimiser/optimiser.h"

#include <QElapsedTimer>
#include <QObject>

class QWidget;
class QLineEdit;

namespace torvik {

class OptimiserPanel : public QObject {
    Q_OBJECT
public:
    OptimiserPanel(QWidget* form, Side side, std::int32_t startupStep);

    Side side() const { return side_; }
    QLineEdit* stepField() const;
    QLineEdit* minimumField() const;
    QWidget* minimumPanel() const;
    // The panel under the strip that holds all of the side's optimiser controls.
    QWidget* panel() const;
    bool panelVisible() const;
    // "глубокий поиск" is checked: a run searches from several starts (deep_search.h).
    bool deepSearchChosen() const;
    // The number of starts beside it: typed text the rule of deep_starts_text.h takes is in force
    // at once; a refused text is said so in the field's hint, brings back the number the field
    // had when the player came in, and gives way to it when the field is left.
    QLineEdit* startsField() const;
    int deepStarts() const { return deepStarts_; }
    // The field left (Enter, Tab, a press elsewhere, a battle or a run): it shows the number in force.
    void showDeepStarts();
    bool running() const { return running_; }

    // The counts entered by the player changed: "<" and "0" go back to their start state.
    void forgetStartCounts();
    // "<" is enabled and reads "<": the optimised counts are in the count fields.
    bool optimisedCountsShown() const;
    // Shows the slot-1 picture beside the minimum.
    void setSlotOnePicture(const QPixmap& picture);

    // Runs the optimiser on `scenario` (the window's state). Returns the result; while it runs
    // `progress` reports at a steady rate. Refused input gives a result with `error` set.
    OptimiserResult run(const BattleScenario& scenario);
    // After a completed run, "<" and "0" offer the counts it started from.
    void showOutcome(const OptimiserResult& result);
    void cancel() { cancelRequested_ = true; }

    // After a run: the counts it started from, which "<" brings back.
    const SlotArray<std::int32_t>& startCounts() const { return startCounts_; }

Q_SIGNALS:
    void optimiseClicked();
    // "<" (or ">"): show these counts in the count fields, the counts the run started from
    // (or those it found).
    void countsToShow(const SlotArray<std::int32_t>& counts, bool startCounts);
    void progress(const QString& text);

private:
    QString name(const char* prefix, int item = 0) const;
    void toggleShownCounts();
    void toggle();
    void judgeTypedStarts(const QString& text);
    QString startsHint() const;

    QWidget* form_;
    Side side_;
    bool running_ = false;
    bool cancelRequested_ = false;
    int deepStarts_ = kDefaultDeepStarts;
    int startsOnEntry_ = kDefaultDeepStarts; // in force when the field was last left
    QElapsedTimer sinceRepaint_;
    SlotArray<std::int32_t> startCounts_{};
    SlotArray<std::int32_t> optimisedCounts_{};
};

} // namespace torvik
