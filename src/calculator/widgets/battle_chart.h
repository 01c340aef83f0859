#pragma once
// The chart of a battle's course: both sides' troops in money round by round, or one side's
// troops slot by slot, with the losses the retreat test weighs, the retreat thresholds and the
// outcome. Drawn from the course the engine records; no rule of the game is applied here.

#include "engine/battle_course.h"

#include <QString>

class QChart;
class QChartView;
class QWidget;

namespace torvik {

enum class ChartView { BothSides, AttackerSlots, DefenderSlots };

// Replaces whatever `chart` showed by `course` in `view`.
void drawBattleCourse(QChart& chart, const BattleCourse& course, ChartView view);
// An empty chart that says no battle has been fought yet.
void drawNoBattle(QChart& chart);

enum class PictureFormat { Png, Svg };

// Writes what `view` shows to `path`. Returns what went wrong, empty on success; a failed
// write leaves a file already there as it was.
QString saveChartPicture(QChartView& view, const QString& path, PictureFormat format);
// The same for any widget; an SVG is titled `title`.
QString saveWidgetPicture(QWidget& view, const QString& title, const QString& path, PictureFormat format);

} // namespace torvik
