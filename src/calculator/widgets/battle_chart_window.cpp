/*
 * Builds a window with a view selector, two save buttons and a chart, and redraws that chart from
 * its own copy of the latest battle course. New data comes in through showCourse, a new view
 * through the combo box, and both end in redraw, which reads the stored course and the selected
 * index afresh. Saving works on the chart view as it stands, so the picture holds the view
 * selected at that moment. The drawing and the file writing are left to the functions of
 * battle_chart.h.
 */
#include "calculator/widgets/battle_chart_window.h"

#include "ui/file_dialogs.h"

#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace torvik {

BattleChartWindow::BattleChartWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FormChart"));
    setWindowTitle(QStringLiteral("График боя"));
    resize(1000, 580);

    auto* viewLabel = new QLabel(QStringLiteral("Показать:"), this);
    viewLabel->setObjectName(QStringLiteral("LabelChartView"));
    viewChoice_ = new QComboBox(this);
    viewChoice_->setObjectName(QStringLiteral("ComboBoxChartView"));
    // The order must match ChartView, because redraw casts the selected index straight to it:
    // index 1, the attacker by slots, becomes ChartView::AttackerSlots. Adding or moving an item
    // means changing the enum too.
    viewChoice_->addItems({QStringLiteral("обе стороны"), QStringLiteral("Атакующий по отрядам"),
                           QStringLiteral("Защитник по отрядам")});
    // The open list is as wide as the box: room for the longest item and the list's margins.
    int widest = 0;
    for (int item = 0; item < viewChoice_->count(); ++item) {
        widest = std::max(widest, viewChoice_->fontMetrics().horizontalAdvance(viewChoice_->itemText(item)));
    }
    viewChoice_->setMinimumWidth(widest + 64);
    auto* savePng = new QPushButton(QStringLiteral("сохранить PNG…"), this);
    savePng->setObjectName(QStringLiteral("ButtonSavePng"));
    auto* saveSvg = new QPushButton(QStringLiteral("сохранить SVG…"), this);
    saveSvg->setObjectName(QStringLiteral("ButtonSaveSvg"));

    view_ = new QChartView(this);
    view_->setObjectName(QStringLiteral("ChartView"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->chart()->legend()->setAlignment(Qt::AlignRight);
    view_->chart()->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);

    auto* controls = new QHBoxLayout;
    controls->addWidget(viewLabel);
    controls->addWidget(viewChoice_);
    controls->addStretch();
    controls->addWidget(savePng);
    controls->addWidget(saveSvg);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(view_, 1);

    // Connected after the items are added: filling an empty combo box moves its index from -1 to
    // 0, and a redraw at that point would reach view_ while it is still null.
    connect(viewChoice_, &QComboBox::currentIndexChanged, this, &BattleChartWindow::redraw);
    connect(savePng, &QPushButton::clicked, this, [this] { askAndSave(PictureFormat::Png); });
    connect(saveSvg, &QPushButton::clicked, this, [this] { askAndSave(PictureFormat::Svg); });
    // A window to glance at: Escape puts it away, as it does a dialog.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    redraw();
}

// Keeps a copy, so a later change of view can redraw without asking the caller again. An empty
// optional clears the stored course and brings back the no-battle chart.
void BattleChartWindow::showCourse(const std::optional<BattleCourse>& course) {
    course_ = course;
    redraw();
}

void BattleChartWindow::redraw() {
    if (course_) {
        drawBattleCourse(*view_->chart(), *course_, static_cast<ChartView>(viewChoice_->currentIndex()));
    } else {
        drawNoBattle(*view_->chart());
    }
}

// Takes the path by value because it may be extended. The ending is compared without regard to
// case: for PNG, "fight" becomes "fight.png", "FIGHT.PNG" stays, and "fight.svg" becomes
// "fight.svg.png".
QString BattleChartWindow::savePictureTo(QString path, PictureFormat format) {
    const QString ending = format == PictureFormat::Png ? QStringLiteral(".png") : QStringLiteral(".svg");
    if (!path.endsWith(ending, Qt::CaseInsensitive)) {
        path += ending;
    }
    return saveChartPicture(*view_, path, format);
}

void BattleChartWindow::askAndSave(PictureFormat format) {
    const bool png = format == PictureFormat::Png;
    const QString path = ui::askSavePath(this, png ? QStringLiteral("сохранить PNG") : QStringLiteral("сохранить SVG"),
                                         png ? ui::FileKind::PngPicture : ui::FileKind::SvgPicture);
    // An empty path means no file was chosen, so nothing is written and no message appears.
    if (path.isEmpty()) {
        return;
    }
    const QString problem = savePictureTo(path, format);
    if (!problem.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), problem);
    }
}

} // namespace torvik
