/*
 * Builds the controls of one side's optimiser on a form, turns their contents into search options
 * and runs the search. Controls are not kept as members: the methods find them by name on the
 * form, so the names given in the constructor must match those used later. run() blocks in
 * optimise() while its callback emits progress and handles pending events, which is how a press of
 * the button reaches cancel(). showOutcome() then stores both sets of counts, and the "<" button
 * alternates between them through countsToShow until forgetStartCounts() withdraws the offer.
 */
#include "optimiser/widgets/optimiser_panel.h"

#include "optimiser/deep_starts_text.h"
#include "optimiser/progress_text.h"

#include "text/number_format.h"
#include "text/text_lines.h"
#include "ui/controls.h"
#include "ui/form_builder.h"
#include "ui/pending_events.h"
#include "ui/picture_box.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace torvik {
namespace {

using ui::ControlRow;
using ui::Kind;

// Left edges of the strip and the panel, indexed by side: 170 for the attacker, 468 for the other.
constexpr int kPanelX[] = {170, 468};
// While a search runs the window shows its progress and takes in the player's input this often:
// quick enough to feel immediate, rare enough that the search keeps its speed.
constexpr int kRepaintMs = 100;
// A candidate's battle takes about a microsecond; reading the clock after every one of them
// would cost the search several percent, so it is read after every this many.
constexpr std::int64_t kCandidatesBetweenClockReadings = 128;

} // namespace

// Panels are listed ahead of the controls that name them as parent, and the lookups below need the
// controls to exist, so building comes before wiring. The starting state is that of a panel
// without a run behind it: closed, with nothing to restore.
OptimiserPanel::OptimiserPanel(QWidget* form, Side side, std::int32_t startupStep)
    : QObject(form), form_(form), side_(side) {
    const int s = side == Side::Attacker ? 0 : 1;
    const QString strip = name("PanelOpt", 3);
    const QString panel = name("PanelOpt", 1);
    const QString inner = name("PanelOpt", 4);
    const QString minimum = name("PanelOpt", 2);
    // The first index is the side, the second the arrow from left to right, at x 20, 58 and 96 on
    // the strip.
    const char* const arrows[2][3] = {{"Label29", "Label30", "Label31"}, {"Label32", "Label33", "Label34"}};
    const char* const stepLabel = s == 0 ? "Label25" : "Label27";
    const char* const minimumLabel = s == 0 ? "Label24" : "Label26";
    ui::build(form, {
        {Kind::Panel, strip, {}, kPanelX[s], 279, 126, 16},
        {Kind::Label, arrows[s][0], strip, 20, 0, 10, 16, "^"},
        {Kind::Label, arrows[s][1], strip, 58, 0, 10, 16, "^"},
        {Kind::Label, arrows[s][2], strip, 96, 0, 10, 16, "^"},
        {Kind::Panel, panel, {}, kPanelX[s], 296, 126, 123},
        {Kind::Panel, inner, panel, 0, 0, 126, 123},
        {Kind::SpeedButton, name("SpeedButtonOpt", 2), inner, 93, 2, 15, 20, "<"},
        {Kind::SpeedButton, name("SpeedButtonOpt", 3), inner, 109, 2, 15, 20, "0"},
        {Kind::Label, stepLabel, inner, 4, 67, 30, 18, "шаг:"},
        {Kind::ReadOnlyEdit, name("EditSh"), inner, 36, 66, 60, 19, QString::number(startupStep)},
        {Kind::Label, name("LabelSh"), inner, 98, 67, 16, 18, "↕"},
        {Kind::Panel, minimum, inner, 2, 86, 122, 36},
        {Kind::Image, name("ImageOpt"), minimum, 2, 2, 32, 32},
        {Kind::Label, minimumLabel, minimum, 38, 1, 80, 15, "минимум "},
        {Kind::Edit, name("EditOpt"), minimum, 38, 16, 80, 19, "0"},
    });
    ui::build(form, {{Kind::SpeedButton, name("SpeedButtonOpt", 1), inner, 2, 2, 90, 20, "оптимизировать"}}, 11);
    // The three check boxes sit closer than the form's usual rows to leave the step and the
    // minimum their room.
    ui::build(form, {{Kind::Check, name("CheckBoxOpt", 1), inner, 2, 22, 122, 15, "мин $ потерь"},
                     {Kind::Check, name("CheckBoxOpt", 2), inner, 2, 36, 122, 15, "мин жалование войск"},
                     {Kind::Check, name("CheckBoxOpt", 3), inner, 2, 50, 92, 15, "глубокий поиск"},
                     {Kind::Edit, name("EditStarts"), inner, 94, 50, 30, 15, QString::number(kDefaultDeepStarts)}},
              10);
    ui::setHint(ui::find<QWidget>(form, name("CheckBoxOpt", 3)),
                QStringLiteral("Глубокий поиск: столько поисков, сколько стартов в поле рядом, от разных начальных "
                               "армий (введённой, нулевой, половинной и случайных); дольше, но находит армию не хуже "
                               "обычного поиска"));
    auto* starts = ui::find<QLineEdit>(form, name("EditStarts"));
    starts->setMaxLength(4);
    starts->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    starts->setTextMargins(0, 0, 1, 0);
    ui::selectAllOnEveryPress(starts);
    starts->setEnabled(false); // until "глубокий поиск" is checked
    for (int number = 1; number <= 2; ++number) {
        ui::find<QCheckBox>(form, name("CheckBoxOpt", number))->setChecked(true);
    }
    auto* minimumEdit = ui::find<QLineEdit>(form, name("EditOpt"));
    // Seven digits reach at most 9999999, well inside the 32-bit range that run() narrows the
    // number to.
    minimumEdit->setMaxLength(7);
    // Taken with its text selected on every press (the panel's rule), and shown settled.
    ui::selectAllOnEveryPress(minimumEdit);
    minimumEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The step is no field to type into: it steps with the wheel and the arrow keys, and looks so.
    auto* step = ui::find<QLineEdit>(form, name("EditSh"));
    // A click gives the field the keyboard, while Tab passes it over.
    step->setFocusPolicy(Qt::ClickFocus);
    step->setFrame(false);
    step->setCursor(Qt::SizeVerCursor);
    // Both states have a border one pixel wide, transparent without focus, so the number does not
    // shift when the dots appear.
    step->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: 1px solid transparent; font-weight: bold; }"
                                       " QLineEdit:focus { border: 1px dotted #0000c0; }"));
    const char* const stepHint = "Шаг оптимизации: крутите колесо мыши над ним или щёлкните и нажимайте стрелки ↑ ↓ "
                                 "(1, 10, 100, 1000, 10000)";
    ui::setHint(step, stepHint);
    ui::setHint(ui::find<QWidget>(form, name("LabelSh")), stepHint);
    ui::find<QWidget>(form, name("LabelSh"))->setCursor(Qt::SizeVerCursor);
    for (const QString& framed : {strip, panel, minimum}) {
        auto* frame = ui::find<QFrame>(form, framed);
        frame->setFrameShape(QFrame::Panel);
        frame->setFrameShadow(QFrame::Raised);
        frame->setAutoFillBackground(true);
    }
    ui::find<QWidget>(form, panel)->hide();
    // Both buttons stay disabled until showOutcome() has start counts to offer.
    ui::find<QWidget>(form, name("SpeedButtonOpt", 2))->setEnabled(false);
    ui::find<QWidget>(form, name("SpeedButtonOpt", 3))->setEnabled(false);

    const int sideDigit = static_cast<int>(side);
    for (int number = 1; number <= 3; ++number) {
        ui::setTag(ui::findControl(form, name("SpeedButtonOpt", number)), ui::sideArmyTag(sideDigit, number));
        ui::setTag(ui::findControl(form, name("PanelOpt", number)), ui::sideArmyTag(sideDigit, number));
    }
    for (int number = 1; number <= 3; ++number) {
        ui::setTag(ui::findControl(form, name("CheckBoxOpt", number)), ui::sideArmyTag(sideDigit, number));
    }
    for (const char* perArmy : {"ImageOpt", "EditOpt", "EditSh", "EditStarts"}) {
        ui::setTag(ui::findControl(form, name(perArmy)), ui::sideArmyTag(sideDigit));
    }
    auto* stripPanel = ui::find<QWidget>(form, strip);
    ui::setHint(stripPanel, "дополнительная панель оптимизации");
    ui::onClick(stripPanel, [this] { toggle(); });
    // A click on an arrow reaches the strip too, so the strip alone toggles.
    for (const char* arrow : arrows[s]) {
        ui::setTag(ui::find<QLabel>(form, arrow), ui::sideArmyTag(sideDigit));
    }
    connect(ui::find<ui::SpeedButton>(form, name("SpeedButtonOpt", 1)), &ui::SpeedButton::clicked, this,
            [this] {
                // One button starts and stops. During a run its click arrives from the event
                // handling inside run(), so it must only request a cancel; emitting
                // optimiseClicked there would ask for a second search inside the first.
                if (running_) {
                    cancel();
                } else {
                    Q_EMIT optimiseClicked();
                }
            });
    connect(ui::find<ui::SpeedButton>(form, name("SpeedButtonOpt", 2)), &ui::SpeedButton::clicked, this,
            &OptimiserPanel::toggleShownCounts);
    // toggled fires only on a change, which is why the field was disabled by hand above to match
    // the unchecked box.
    connect(ui::find<QCheckBox>(form, name("CheckBoxOpt", 3)), &QCheckBox::toggled, starts, &QWidget::setEnabled);
    // textEdited reports the player's typing but not setText(), so the number written back by
    // showDeepStarts() is not judged again.
    connect(starts, &QLineEdit::textEdited, this, &OptimiserPanel::judgeTypedStarts);
    connect(starts, &QLineEdit::editingFinished, this, &OptimiserPanel::showDeepStarts);
    ui::setHint(starts, startsHint());
    connect(ui::find<ui::SpeedButton>(form, name("SpeedButtonOpt", 3)), &ui::SpeedButton::clicked, this,
            &OptimiserPanel::forgetStartCounts);
}

// Passes this panel's side along with the prefix, so the same code finds the controls of either
// side. Item 0 is the default for controls that have no number of their own.
QString OptimiserPanel::name(const char* prefix, int item) const {
    return ui::sideArmyName(prefix, static_cast<int>(side_), item);
}

QLineEdit* OptimiserPanel::stepField() const { return ui::find<QLineEdit>(form_, name("EditSh")); }
QLineEdit* OptimiserPanel::minimumField() const { return ui::find<QLineEdit>(form_, name("EditOpt")); }
QWidget* OptimiserPanel::minimumPanel() const { return ui::find<QWidget>(form_, name("PanelOpt", 2)); }
QWidget* OptimiserPanel::panel() const { return ui::find<QWidget>(form_, name("PanelOpt", 1)); }
// Qt counts a widget as visible only when its ancestors are too, so this is also false while the
// form itself is hidden.
bool OptimiserPanel::panelVisible() const { return panel()->isVisible(); }
bool OptimiserPanel::deepSearchChosen() const { return ui::find<QCheckBox>(form_, name("CheckBoxOpt", 3))->isChecked(); }

QLineEdit* OptimiserPanel::startsField() const { return ui::find<QLineEdit>(form_, name("EditStarts")); }

QString OptimiserPanel::startsHint() const {
    return QStringLiteral("Стартов глубокого поиска: от 1 до %1 (обычно %2); каждый стоит примерно "
                          "одного обычного поиска")
        .arg(kMostDeepStarts)
        .arg(kDefaultDeepStarts);
}

// Runs at each edit. startsOnEntry_ stays untouched while the player types, which keeps the
// fallback the same however many edits are refused in a row.
void OptimiserPanel::judgeTypedStarts(const QString& text) {
    // A refused text brings back the number the field had when the player came in, not the
    // one its first keys made ("1025" is no 102).
    const DeepStartsReading typed = readDeepStartsText(text.toStdString(), startsOnEntry_);
    // In force before the field is left, so a run started with the caret still in the field uses
    // the number.
    deepStarts_ = typed.starts;
    QLineEdit* field = startsField();
    ui::setHint(field, typed.refusal.empty() ? startsHint() : QString::fromStdString(typed.refusal));
    // A refused text is drawn red until it gives way.
    field->setStyleSheet(typed.refusal.empty() ? QString() : QStringLiteral("QLineEdit { color: #c00000; }"));
}

// Settles the field on the number in force, both when editing finishes and when a deep run begins.
void OptimiserPanel::showDeepStarts() {
    // Must precede the early return: after 12 is typed over 8, the text already matches, yet the
    // next refused text has to fall back to 12 and not to 8.
    startsOnEntry_ = deepStarts_;
    QLineEdit* field = startsField();
    // The style is checked as well as the text, because a red field still carries a refusal and
    // its hint, which have to be cleared.
    if (field->text() == QString::number(deepStarts_) && field->styleSheet().isEmpty()) {
        return; // shown already: a press anywhere in the window comes here
    }
    field->setText(QString::number(deepStarts_));
    ui::setHint(field, startsHint());
    field->setStyleSheet(QString());
    field->setCursorPosition(static_cast<int>(field->text().size()));
}

void OptimiserPanel::setSlotOnePicture(const QPixmap& picture) {
    ui::find<ui::PictureBox>(form_, name("ImageOpt"))->setPicture(picture);
}

// Withdraws the offer without emitting any counts. The caption goes back to "<" so that the next
// offer starts from the right state. The stored arrays are left alone; with the button disabled
// the player cannot bring them back.
void OptimiserPanel::forgetStartCounts() {
    auto* restore = ui::find<ui::SpeedButton>(form_, name("SpeedButtonOpt", 2));
    restore->setEnabled(false);
    restore->setText(QStringLiteral("<"));
    ui::find<QWidget>(form_, name("SpeedButtonOpt", 3))->setEnabled(false);
}

// The caption alone is not enough: "<" is also what the button reads when there is nothing to
// restore, so it must be enabled too.
bool OptimiserPanel::optimisedCountsShown() const {
    auto* restore = ui::find<ui::SpeedButton>(form_, name("SpeedButtonOpt", 2));
    return restore->isEnabled() && restore->text() == QStringLiteral("<");
}

// The caption is the only record of which counts are shown. A press on "<" emits the start counts
// with true and leaves ">"; the next press emits the optimised counts with false and leaves "<".
void OptimiserPanel::toggleShownCounts() {
    auto* restore = ui::find<ui::SpeedButton>(form_, name("SpeedButtonOpt", 2));
    const bool showStart = restore->text() == QStringLiteral("<");
    // Changed before the signal, so a directly connected slot that asks optimisedCountsShown()
    // gets the new state.
    restore->setText(showStart ? QStringLiteral(">") : QStringLiteral("<"));
    Q_EMIT countsToShow(showStart ? startCounts_ : optimisedCounts_, showStart);
}

// Called from clicks on the strip, when the form is on screen, so isVisible() reflects the panel's
// own state here.
void OptimiserPanel::toggle() { panel()->setVisible(!panel()->isVisible()); }

// Returns only when the search has ended, yet other events of the window are handled meanwhile.
// Callers must therefore expect their own slots to run before this returns, and can consult
// running() in them.
OptimiserResult OptimiserPanel::run(const BattleScenario& scenario) {
    OptimiserOptions options;
    options.side = side_;
    options.threads = coreCount();
    if (deepSearchChosen()) {
        // Replaces a refused text first, so the field shows the very number the search is given.
        // Without the check box, deepStarts keeps the default of the options.
        showDeepStarts();
        options.deepStarts = deepStarts_;
    }
    const std::optional<std::int64_t> step = parseInteger(stepField()->text().toStdString());
    const QString minimumText = minimumField()->text();
    // An empty minimum means 0, while text that is no number becomes -1 below, so the two stay
    // distinguishable. An unreadable step is passed on as 0.
    const std::optional<std::int64_t> minimum =
        minimumText.isEmpty() ? std::optional<std::int64_t>(0) : parseInteger(minimumText.toStdString());
    options.search.step = static_cast<std::int32_t>(step.value_or(0));
    options.search.slotOneMinimum = static_cast<std::int32_t>(minimum.value_or(-1));
    options.search.ties = {ui::find<QCheckBox>(form_, name("CheckBoxOpt", 1))->isChecked(),
                           ui::find<QCheckBox>(form_, name("CheckBoxOpt", 2))->isChecked()};
    // Both flags are set before any events are handled. A press during the first repaint then
    // counts as a cancel, and it is not wiped out by a later reset.
    running_ = true;
    cancelRequested_ = false;
    auto* button = ui::find<ui::SpeedButton>(form_, name("SpeedButtonOpt", 1));
    button->setText(QStringLiteral("отмена"));
    // The timer has to be started before the callback first asks for the elapsed time.
    sinceRepaint_.start();
    // With no starts reported, the clock is read at battles 128, 256, 384 and so on; with starts
    // reported, at each call. The cancel flag is returned at every call either way.
    options.search.onCandidate = [this](const SearchProgress& progress) {
        // A deep search reports a thousand times a second, not after every battle.
        if ((progress.starts > 0 || progress.battles % kCandidatesBetweenClockReadings == 0) &&
            sinceRepaint_.elapsed() >= kRepaintMs) {
            // The parameter hides the signal of the same name, so this-> is needed to reach the
            // signal.
            Q_EMIT this->progress(QString::fromStdString(progressText(progress)));
            ui::processPendingEvents();
            // Restarted after the events are handled, so time spent on them does not shorten the
            // search's next 100 ms.
            sinceRepaint_.restart();
        }
        // Read after the events above, so a cancel pressed during them is passed on by this same
        // call.
        return !cancelRequested_;
    };
    // The player sees the run begin (the button, the controls put out of reach) before it works.
    ui::processPendingEvents();
    const OptimiserResult result = optimise(scenario, options);
    running_ = false;
    button->setText(QStringLiteral("оптимизировать"));
    return result;
}

// Takes over a completed run. A refused or cancelled one returns first, leaving the stored counts
// and the buttons as they were.
void OptimiserPanel::showOutcome(const OptimiserResult& result) {
    if (!result.error.empty() || result.cancelled) {
        return;
    }
    startCounts_ = result.startCounts;
    optimisedCounts_ = result.counts;
    // An all-zero result offers nothing new; the buttons keep what they offered before.
    if (result.offerStartCounts) {
        auto* restore = ui::find<ui::SpeedButton>(form_, name("SpeedButtonOpt", 2));
        // An earlier press may have left ">" here, which would make the next press emit the wrong
        // set of counts.
        restore->setText(QStringLiteral("<"));
        restore->setEnabled(true);
        ui::find<QWidget>(form_, name("SpeedButtonOpt", 3))->setEnabled(true);
    }
}

} // namespace torvik
