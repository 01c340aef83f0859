/*
 * Plays a battle over a range of one or two of its inputs and shows the outcomes as a coloured map
 * that can be hovered, clicked and saved. The inputs found in the battle fill the axis selectors,
 * compute turns these into sweep axes, and the finished map goes to the view through redraw. The
 * sweep is run from the button's handler, which keeps handling window events meanwhile; computing_
 * and cancel_ tell the other handlers what is allowed and the sweep when to stop. A map is kept
 * together with the battle it was computed from, and both are replaced only when a sweep
 * completes. A clicked cell is only announced by a signal, since the dialog does not change the
 * battle itself.
 */
#include "calculator/dialogs/what_if_dialog.h"

#include "calculator/sweep/sweep_input_label.h"
#include "calculator/widgets/outcome_map_view.h"
#include "optimiser/optimiser.h"
#include "results/sweep_output.h"
#include "text/file_access.h"
#include "text/file_io.h"
#include "text/number_format.h"
#include "ui/choice_box.h"
#include "ui/file_dialogs.h"
#include "ui/pending_events.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <sstream>

namespace torvik {
namespace {

constexpr int kRepaintMs = 100;
// Item data for "no input"; real items carry indices from 0 up, so -1 cannot clash with one.
constexpr int kNoInput = -1;
// A range first offered spans about this many values.
constexpr std::int64_t kSuggestedValues = 40;

QString sideText(Side side) { return side == Side::Attacker ? QStringLiteral("атакующий") : QStringLiteral("защитник"); }

// Sweep values are 64-bit but spin boxes hold int: 3000000000 becomes 2147483647, and a negative
// value becomes 0.
int spinValue(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

} // namespace

// Qt::Window makes this a window of its own even when it has a parent. The axis rows must be built
// before offerInputs, which fills their boxes and ranges.
WhatIfDialog::WhatIfDialog(const BattleScenario& scenario, QWidget* parent)
    : QWidget(parent, Qt::Window), scenario_(scenario) {
    setObjectName(QStringLiteral("FormWhatIf"));
    setWindowTitle(QStringLiteral("Что если"));
    resize(960, 580);

    auto* grid = new QGridLayout;
    addAxisRow(*grid, 0, QStringLiteral("по горизонтали:"));
    addAxisRow(*grid, 1, QStringLiteral("по вертикали:"));

    auto* measureLabel = new QLabel(QStringLiteral("цвет:"), this);
    measureLabel->setObjectName(QStringLiteral("LabelWhatIfMeasure"));
    measure_ = new ui::ChoiceBox(this);
    measure_->setObjectName(QStringLiteral("ComboBoxWhatIfMeasure"));
    // The order of the items matters: redraw casts the chosen index straight to SweepMeasure.
    for (const char* name : kSweepMeasureNames) {
        measure_->addItem(QString::fromUtf8(name));
    }
    auto* sideLabel = new QLabel(QStringLiteral("своя сторона:"), this);
    sideLabel->setObjectName(QStringLiteral("LabelWhatIfSide"));
    ownSide_ = new ui::ChoiceBox(this);
    ownSide_->setObjectName(QStringLiteral("ComboBoxWhatIfSide"));
    // Index 0 must stay the attacker; redraw and showCellFigures test for it.
    ownSide_->addItems({sideText(Side::Attacker), sideText(Side::Defender)});
    compute_ = new QPushButton(QStringLiteral("рассчитать"), this);
    compute_->setObjectName(QStringLiteral("ButtonWhatIfCompute"));
    compute_->setMinimumWidth(compute_->fontMetrics().horizontalAdvance(QStringLiteral("рассчитать")) + 40);
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("LabelWhatIfProgress"));
    progress_->setWordWrap(true);

    auto* choices = new QHBoxLayout;
    choices->addWidget(measureLabel);
    choices->addWidget(measure_);
    choices->addWidget(sideLabel);
    choices->addWidget(ownSide_);
    choices->addStretch();
    choices->addWidget(compute_);

    view_ = new OutcomeMapView(this);
    cellFigures_ = new QLabel(QStringLiteral("Наведите указатель на клетку: её цифры будут здесь; щелчок переносит её в окно и считает бой."), this);
    cellFigures_->setObjectName(QStringLiteral("LabelWhatIfCell"));
    cellFigures_->setWordWrap(true);
    // Room for two lines from the start, so a figure text that wraps once does not push the map
    // about.
    cellFigures_->setMinimumHeight(cellFigures_->fontMetrics().height() * 2 + 4);

    auto* saves = new QHBoxLayout;
    saves->addStretch();
    const std::array<std::pair<const char*, const char*>, 3> saveButtons{
        {{"ButtonSavePng", "сохранить PNG…"}, {"ButtonSaveSvg", "сохранить SVG…"}, {"ButtonSaveCsv", "сохранить CSV…"}}};
    // The index is the format number askAndSave takes: 0 PNG, 1 SVG, 2 CSV. It is captured by
    // value because each button needs its own.
    for (std::size_t format = 0; format < saveButtons.size(); ++format) {
        auto* button = new QPushButton(QString::fromUtf8(saveButtons[format].second), this);
        button->setObjectName(QString::fromUtf8(saveButtons[format].first));
        saves->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, format] { askAndSave(static_cast<int>(format)); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(choices);
    layout->addWidget(progress_);
    layout->addWidget(view_, 1);
    layout->addWidget(cellFigures_);
    layout->addLayout(saves);

    // Connected after the measure and side boxes are filled, so filling them does not call redraw
    // during construction.
    connect(compute_, &QPushButton::clicked, this, &WhatIfDialog::computeOrCancel);
    connect(measure_, &QComboBox::currentIndexChanged, this, &WhatIfDialog::redraw);
    connect(ownSide_, &QComboBox::currentIndexChanged, this, &WhatIfDialog::redraw);
    connect(view_, &OutcomeMapView::cellHovered, this, &WhatIfDialog::showCellFigures);
    connect(view_, &OutcomeMapView::cellClicked, this, [this](qint64 x, qint64 y) {
        if (!computing_) {
            Q_EMIT cellChosen(x, y);
        }
    });
    // A plain QWidget does not close on Escape as a QDialog does. Going through close also runs
    // closeEvent, which stops a running sweep.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    offerInputs();
    view_->showMap(nullptr, SweepMeasure::Outcome, Side::Attacker);
}

// Builds one axis line, row 0 horizontal and row 1 vertical; the row is also the index into axes_.
// The ranges set here are provisional, until suggestRange narrows them to the chosen input.
void WhatIfDialog::addAxisRow(QGridLayout& grid, int row, const QString& name) {
    AxisControls& axis = axes_[static_cast<std::size_t>(row)];
    const QString letter = row == 0 ? QStringLiteral("X") : QStringLiteral("Y");
    auto* label = new QLabel(name, this);
    label->setObjectName(QStringLiteral("LabelWhatIfAxis") + letter);
    axis.input = new ui::ChoiceBox(this);
    axis.input->setObjectName(QStringLiteral("ComboBoxWhatIfInput") + letter);
    axis.input->setMinimumWidth(axis.input->fontMetrics().horizontalAdvance(QStringLiteral("attacker.magic[10].amount")) + 48);
    grid.addWidget(label, row, 0);
    grid.addWidget(axis.input, row, 1);
    // Holds the addresses of the pointer members, so the loop below can create each spin box and
    // store it in the right field.
    const std::array<std::pair<QSpinBox**, const char*>, 3> parts{
        {{&axis.from, "от"}, {&axis.to, "до"}, {&axis.step, "шаг"}}};
    int column = 2;
    for (const auto& [spin, text] : parts) {
        auto* partLabel = new QLabel(QString::fromUtf8(text), this);
        // Labels stand in columns 2, 4 and 6, each with its spin box to the right.
        const QString part = column == 2 ? QStringLiteral("From") : column == 4 ? QStringLiteral("To") : QStringLiteral("Step");
        partLabel->setObjectName(QStringLiteral("LabelWhatIf") + part + letter);
        *spin = new QSpinBox(this);
        (*spin)->setObjectName(QStringLiteral("SpinBoxWhatIf") + part + letter);
        (*spin)->setRange(0, std::numeric_limits<int>::max());
        (*spin)->setMinimumWidth((*spin)->fontMetrics().horizontalAdvance(QStringLiteral("100000000")) + 40);
        grid.addWidget(partLabel, row, column);
        grid.addWidget(*spin, row, column + 1);
        column += 2;
    }
    // The column is now 8, past the last spin box, and takes up the spare width.
    grid.setColumnStretch(column, 1);
    connect(axis.input, &QComboBox::currentIndexChanged, this, [this, row] { suggestRange(static_cast<std::size_t>(row)); });
}

// Refills both selectors from the battle as it stands. A choice is found again by its label, since
// its index may have moved, and then keeps the range typed for it; a choice that is gone falls
// back to the first item with a fresh range.
void WhatIfDialog::offerInputs() {
    inputs_ = sweepInputsOf(scenario_);
    for (std::size_t axis = 0; axis < axes_.size(); ++axis) {
        QComboBox& box = *axes_[axis].input;
        const QString chosen = box.currentText();
        // Without this, clear and addItem would fire currentIndexChanged and run suggestRange on a
        // half-filled box, overwriting typed ranges. It lasts until the end of the loop body, so
        // the new range is asked for by hand below.
        const QSignalBlocker quiet(box);
        box.clear();
        if (axis == 1) {
            // Only the vertical axis may be left out; the map is then a line.
            box.addItem(QStringLiteral("нет (линия)"), kNoInput);
        }
        for (std::size_t input = 0; input < inputs_.size(); ++input) {
            // The item carries its index in inputs_ because box rows differ: on the vertical axis
            // row 1 holds input 0.
            box.addItem(QString::fromStdString(sweepInputLabel(inputs_[input])), static_cast<int>(input));
            box.setItemData(box.count() - 1, QString::fromStdString(sweepInputKeyPath(inputs_[input])), Qt::ToolTipRole);
        }
        const int again = box.findText(chosen);
        box.setCurrentIndex(std::max(again, 0));
        if (again < 0) {
            suggestRange(axis);
        }
    }
}

// Sets limits and starting values for the input chosen on this axis, discarding what the spin
// boxes held. With no input chosen they are only disabled and keep their numbers.
void WhatIfDialog::suggestRange(std::size_t axis) {
    AxisControls& controls = axes_[axis];
    const int chosen = controls.input->currentData().toInt();
    for (QSpinBox* spin : {controls.from, controls.to, controls.step}) {
        spin->setEnabled(chosen != kNoInput);
    }
    if (chosen == kNoInput) {
        return;
    }
    const SweepInput& input = inputs_[static_cast<std::size_t>(chosen)];
    const std::int64_t lowest = lowestSweepValue(input);
    const std::int64_t highest = highestSweepValue(input);
    const std::int64_t now = sweepInputValue(scenario_, input);
    std::int64_t to = highest;
    if (input.kind == SweepInputKind::Count || input.kind == SweepInputKind::MagicAmount) {
        // Offers up to twice the present value, but at least 100, within the input's limit: 30
        // gives 100, 500 gives 1000. Other kinds are offered their whole range.
        to = std::min(highest, std::max<std::int64_t>(now * 2, 100));
    }
    // From 0 to 1000 the step is 1000 / 40 = 25. A range shorter than 40 divides to 0, so the step
    // is raised to 1.
    const std::int64_t step = std::max<std::int64_t>(1, (to - lowest) / kSuggestedValues);
    // Limits go in before values, because a spin box clamps setValue to the range it has at that
    // moment.
    for (QSpinBox* spin : {controls.from, controls.to}) {
        spin->setRange(spinValue(lowest), spinValue(highest));
    }
    // The upper limit stays at least 1 even when the input has a single possible value, so a step
    // of 0 cannot be entered.
    controls.step->setRange(1, spinValue(std::max<std::int64_t>(1, highest - lowest)));
    controls.from->setValue(spinValue(lowest));
    controls.to->setValue(spinValue(to));
    controls.step->setValue(spinValue(step));
}

// One button does both jobs. A click during a sweep arrives while compute is still running further
// down the call stack, so it only raises the flag and returns.
void WhatIfDialog::computeOrCancel() {
    if (computing_) {
        cancel_ = true;
    } else {
        compute();
    }
}

// Does not return until the sweep is finished or cancelled. Other handlers can run in between,
// whenever pending events are processed, so state they use must be consistent before the sweep
// starts.
void WhatIfDialog::compute() {
    std::vector<SweepAxis> axes;
    for (const AxisControls& controls : axes_) {
        const int chosen = controls.input->currentData().toInt();
        if (chosen != kNoInput) {
            axes.push_back({inputs_[static_cast<std::size_t>(chosen)], controls.from->value(), controls.to->value(),
                            controls.step->value()});
        }
    }
    // One copy serves the check, the sweep and mapBattle_, so all three see the same battle even
    // if scenario_ changes while events are handled.
    const BattleScenario scenario = scenario_;
    // A refused range ends here, before any state is touched: the earlier map stays and the button
    // keeps its meaning.
    if (const std::string problem = checkSweepAxes(scenario, axes); !problem.empty()) {
        progress_->setText(QString::fromStdString(problem));
        return;
    }
    computing_ = true;
    // Cleared for each run, since closing the window or an earlier cancel leaves it set.
    cancel_ = false;
    compute_->setText(QStringLiteral("отмена"));
    view_->setEnabled(false);
    QElapsedTimer sinceRepaint; // invalid until the first progress is shown, at once

    SweepOptions options;
    options.threads = coreCount();
    options.cancel = &cancel_;
    // Changes a label and handles events, which Qt permits only on the GUI thread. The captured
    // locals live as long as the sweep call. Returning false asks the sweep to stop, as the cancel
    // flag does.
    options.onProgress = [&](const SweepProgress& done) {
        if (!sinceRepaint.isValid() || sinceRepaint.elapsed() >= kRepaintMs) {
            progress_->setText(QStringLiteral("посчитано клеток: %1 из %2").arg(done.cellsDone).arg(done.cellCount));
            // Lets the label repaint and delivers a click on the cancel button or a close, which
            // is how cancel_ can change before the return below.
            ui::processPendingEvents();
            sinceRepaint.restart();
        }
        return !cancel_;
    };
    progress_->setText(QStringLiteral("считается…"));
    ui::processPendingEvents();
    SweepResult result = sweepOutcomes(scenario, axes, options);
    // Reset before the result is looked at, so a cancelled run also gives back the button and the
    // view.
    computing_ = false;
    compute_->setText(QStringLiteral("рассчитать"));
    view_->setEnabled(true);
    if (result.cancelled) {
        progress_->setText(QStringLiteral("Расчёт отменён; показана прежняя карта."));
        return;
    }
    // The map and its battle must change together, as mapFitsBattle compares them.
    map_ = std::move(result.map);
    mapBattle_ = scenario;
    progress_->setText(QStringLiteral("посчитано клеток: %1 (потоков: %2)").arg(map_.cellCount()).arg(result.threads));
    redraw();
}

// Tells whether the battle has changed in anything besides the swept inputs. If the map varies one
// slot's count, a new count in that slot still fits, while a change to any other input does not.
// With no map there is no cell 0, 0 to compare, and the answer is true.
bool WhatIfDialog::mapFitsBattle() const {
    // The inputs of one cell written into both make them equal in those inputs.
    return map_.cellCount() == 0 || map_.cellScenario(scenario_, 0, 0) == map_.cellScenario(mapBattle_, 0, 0);
}

// Needs no new sweep: the cells hold the figures of both sides, and the measure and own side only
// choose how they are coloured.
void WhatIfDialog::redraw() {
    view_->showMap(&map_, static_cast<SweepMeasure>(measure_->currentIndex()),
                   ownSide_->currentIndex() == 0 ? Side::Attacker : Side::Defender);
}

// Ignored during a sweep and for positions outside the map, as the cell lookup below needs valid
// coordinates.
void WhatIfDialog::showCellFigures(qint64 x, qint64 y) {
    if (computing_ || x >= map_.width() || y >= map_.height()) {
        return;
    }
    const SweepCell& cell = map_.cell(x, y);
    QStringList inputs;
    // One entry for a line, two for a full map.
    for (std::size_t axis = 0; axis < map_.axes().size(); ++axis) {
        inputs << QStringLiteral("%1 = %2")
                      .arg(QString::fromStdString(sweepInputLabel(map_.axes()[axis].input)))
                      .arg(map_.inputValue(axis, x, y));
    }
    QStringList sides;
    for (Side side : {Side::Attacker, Side::Defender}) {
        const std::size_t at = sideIndex(side);
        // No break before the per cent sign: a wrapped line keeps the figure whole.
        sides << QStringLiteral("%1: %2, потери %3 (%4\u00a0%)")
                     .arg(sideText(side), cell.outcome[at] == Outcome::Won ? QStringLiteral("победа") : QStringLiteral("поражение"),
                          QString::fromStdString(formatGrouped(cell.lossValue[at])))
                     .arg(cell.lossPercent(at), 0, 'f', 1);
    }
    const Side own = ownSide_->currentIndex() == 0 ? Side::Attacker : Side::Defender;
    // The first arg call fills %1 and %2 together, leaving %3 and %4 to the later calls. The per
    // cent signs inside the joined texts are followed by a bracket, not a digit, so they are not
    // taken for places to fill.
    cellFigures_->setText(QStringLiteral("%1 — %2; раундов %3; потери врага на деньги своей армии %4")
                              .arg(inputs.join(QStringLiteral(", ")), sides.join(QStringLiteral("; ")))
                              .arg(cell.rounds)
                              .arg(sweepMeasure(cell, SweepMeasure::EnemyLossesPerOwnMoney, own), 0, 'f', 3));
}

// Saves the view as it is drawn now, with its current measure and side. The ending is added only
// when missing, in any letter case: "map.PNG" stays, "map" becomes "map.png". The returned text is
// the problem to show, empty when there is none.
QString WhatIfDialog::savePictureTo(QString path, PictureFormat format) {
    const QString ending = format == PictureFormat::Png ? QStringLiteral(".png") : QStringLiteral(".svg");
    if (!path.endsWith(ending, Qt::CaseInsensitive)) {
        path += ending;
    }
    return saveWidgetPicture(*view_, windowTitle(), path, format);
}

// Writes the map's data rather than its picture, so the chosen colour and side play no part. The
// table is built in memory first and written to the file in one go.
QString WhatIfDialog::saveCsvTo(QString path) const {
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".csv");
    }
    std::ostringstream csv;
    writeSweepCsv(csv, map_);
    const std::filesystem::path file(path.toStdString());
    const FileWrite written = writeFileAtomically(file, csv.str());
    return written ? QString() : QString::fromStdString(unsavedFileMessage("карту", file, written.problem));
}

// The format indexes kKinds, whose order must match the save buttons made in the constructor.
void WhatIfDialog::askAndSave(int format) {
    if (map_.cellCount() == 0) {
        QMessageBox::information(this, windowTitle(), QStringLiteral("Карта ещё не посчитана."));
        return;
    }
    static const std::array<std::pair<const char*, ui::FileKind>, 3> kKinds{
        {{"сохранить PNG", ui::FileKind::PngPicture}, {"сохранить SVG", ui::FileKind::SvgPicture}, {"сохранить CSV", ui::FileKind::CsvTable}}};
    const auto& [title, kind] = kKinds[static_cast<std::size_t>(format)];
    const QString path = ui::askSavePath(this, QString::fromUtf8(title), kind);
    // No path means the user backed out, so nothing is reported.
    if (path.isEmpty()) {
        return;
    }
    const QString problem = format == 2 ? saveCsvTo(path)
                                        : savePictureTo(path, format == 0 ? PictureFormat::Png : PictureFormat::Svg);
    if (!problem.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), problem);
    }
}

// The battle may have changed while the window was hidden, so the inputs are read again on
// showing. During a sweep the selectors are left as they were when it started.
void WhatIfDialog::showEvent(QShowEvent* event) {
    if (!computing_) {
        offerInputs();
    }
    QWidget::showEvent(event);
}

// May be called from within compute, through its event handling. The dialog must therefore outlive
// the close: the sweep still has to return and write its members.
void WhatIfDialog::closeEvent(QCloseEvent* event) {
    cancel_ = true; // a map being computed stops; the window is only hidden
    QWidget::closeEvent(event);
}

} // namespace torvik
