#pragma once
// "График": the last battle as a chart, in a window of its own that follows every new battle.
// It shows both sides or one side slot by slot, and saves what it shows as PNG or SVG.

#include "calculator/widgets/battle_chart.h"

#include <QWidget>

#include <optional>

class QChartView;
class QComboBox;

namespace torvik {

class BattleChartWindow : public QWidget {
    Q_OBJECT
public:
    explicit BattleChartWindow(QWidget* parent = nullptr);

    // Shows `course`, or says that no battle has been fought yet; the chosen view stays.
    void showCourse(const std::optional<BattleCourse>& course);
    QChartView& chartView() const { return *view_; }

    // "сохранить PNG…" / "сохранить SVG…" once a file is chosen: a name without the format's
    // ending gets it. Returns what went wrong, empty on success.
    QString savePictureTo(QString path, PictureFormat format);

private:
    void redraw();
    void askAndSave(PictureFormat format);

    std::optional<BattleCourse> course_;
    QComboBox* viewChoice_ = nullptr;
    QChartView* view_ = nullptr;
};

} // namespace torvik
