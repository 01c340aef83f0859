/*
 * Paints an outcome map as a coloured grid of cells or, when the map is one row high, as a curve
 * of the measure over the single axis. showMap keeps a pointer to the caller's map and works out
 * the value range, from which the colours, the value axis and the legend are derived. The
 * conversions between cells and pixels all start from plotArea, so the drawing and the mouse
 * handling agree on where a cell lies. The map is not owned: it must stay alive until showMap is
 * given another one or null.
 */
#include "calculator/widgets/outcome_map_view.h"

#include "calculator/sweep/sweep_input_label.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace torvik {
namespace {

const QColor kLostColour(204, 51, 51);
const QColor kMiddleColour(240, 200, 60);
const QColor kWonColour(46, 160, 67);
const QColor kFrontierColour(Qt::black);
// Upper bound on the labelled ticks along an axis that shows an input.
constexpr int kMostTicks = 8;

// Mixes each channel separately: a `share` of 0 gives `from`, 1 gives `to`. Halfway from the lost
// red to the middle yellow gives 222, 126, 56. The share must lie in 0..1 to keep the channels in
// range.
QColor blend(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return {mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue())};
}

// Four significant digits, switching to exponent form for large figures: 0.25 stays "0.25",
// 12345.6 becomes "1.235e+04".
QString figure(double value) { return QString::number(value, 'g', 4); }

QString axisTitle(const OutcomeMap& map, std::size_t axis) {
    return QString::fromStdString(sweepInputLabel(map.axes()[axis].input));
}

} // namespace

OutcomeMapView::OutcomeMapView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("WhatIfMap"));
    // Without tracking, move events would arrive only while a button is held, and hovering would
    // show nothing.
    setMouseTracking(true);
    // At this size the plot area is still 292 by 280 pixels once its margins are taken off, so the
    // divisions by its width and height have a positive divisor.
    setMinimumSize(520, 360);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void OutcomeMapView::showMap(const OutcomeMap* map, SweepMeasure measure, Side own) {
    // A map without cells is treated as no map, so a null test is enough everywhere else. The map,
    // measure and side are set before the range is computed because measureAt reads all three.
    map_ = map != nullptr && map->cellCount() > 0 ? map : nullptr;
    measure_ = measure;
    own_ = own;
    // The old cell may not exist in the new map.
    hovered_.reset();
    lowest_ = 0;
    // Both loss measures have a fixed scale of 0 to 100, so colours can be compared between maps;
    // the others start from 0 to 1.
    highest_ = measure == SweepMeasure::OwnLosses || measure == SweepMeasure::EnemyLosses ? 100 : 1;
    if (map_ != nullptr && measure == SweepMeasure::EnemyLossesPerOwnMoney) {
        // This measure has no fixed bounds, so the range runs from the smallest to the largest
        // cell of the map.
        lowest_ = highest_ = measureAt(0, 0);
        for (std::int64_t y = 0; y < map_->height(); ++y) {
            for (std::int64_t x = 0; x < map_->width(); ++x) {
                lowest_ = std::min(lowest_, measureAt(x, y));
                highest_ = std::max(highest_, measureAt(x, y));
            }
        }
        // Equal cells would give a range of zero width, by which scaleColour and valueY divide. If
        // all cells are 3, the range becomes 3 to 4.
        if (highest_ <= lowest_) {
            highest_ = lowest_ + 1;
        }
    }
    update();
}

// Needs a map and a cell inside it; neither is checked here.
double OutcomeMapView::measureAt(std::int64_t x, std::int64_t y) const {
    return sweepMeasure(map_->cell(x, y), measure_, own_);
}

bool OutcomeMapView::ownWon(std::int64_t x, std::int64_t y) const {
    return map_->cell(x, y).outcome[sideIndex(own_)] == Outcome::Won;
}

// Outcomes get one of two colours. Other measures run from red through yellow to green, with the
// share turned round when less is better: 25 on a scale of 0 to 100 then becomes 0.75, which is
// halfway between yellow and green.
QColor OutcomeMapView::scaleColour(double value) const {
    if (measure_ == SweepMeasure::Outcome) {
        return value > 0.5 ? kWonColour : kLostColour;
    }
    double share = std::clamp((value - lowest_) / (highest_ - lowest_), 0.0, 1.0);
    if (!moreIsBetter(measure_)) {
        share = 1 - share;
    }
    return share < 0.5 ? blend(kLostColour, kMiddleColour, share * 2) : blend(kMiddleColour, kWonColour, share * 2 - 1);
}

QColor OutcomeMapView::cellColour(std::int64_t x, std::int64_t y) const {
    return map_ == nullptr ? QColor() : scaleColour(measureAt(x, y));
}

// The second point is the bottom right corner, not a size. The margins leave room for the value
// labels and rotated title on the left, the colour title above, the legend on the right, and the
// tick labels and axis title below.
QRectF OutcomeMapView::plotArea() const {
    return QRectF(QPointF(78, 30), QPointF(width() - 150, height() - 50));
}

// Lowest value at the bottom, highest at the top, anything outside held at the edge. With the
// bottom at 310 and a height of 280, the value 25 of 0 to 100 lands at 240.
double OutcomeMapView::valueY(double value) const {
    const QRectF area = plotArea();
    const double share = std::clamp((value - lowest_) / (highest_ - lowest_), 0.0, 1.0);
    return area.bottom() - share * area.height();
}

// Rows count upwards from the bottom edge. In a one-row map the height shows the measure instead
// of a row, so the point lies on the curve.
QPoint OutcomeMapView::cellCentre(std::int64_t x, std::int64_t y) const {
    const QRectF area = plotArea();
    const double cellWidth = area.width() / static_cast<double>(map_->width());
    const double centreX = area.left() + (static_cast<double>(x) + 0.5) * cellWidth;
    if (map_->height() == 1) {
        return QPointF(centreX, valueY(measureAt(x, 0))).toPoint();
    }
    const double cellHeight = area.height() / static_cast<double>(map_->height());
    return QPointF(centreX, area.bottom() - (static_cast<double>(y) + 0.5) * cellHeight).toPoint();
}

// The inverse of the cell layout: in a plot 292 pixels wide starting at 78, with 10 columns, x =
// 200 gives 122 / 292 * 10 = 4.18, so column 4. In a one-row map any height inside the plot gives
// row 0, so the pointer need not touch the curve.
std::optional<std::pair<std::int64_t, std::int64_t>> OutcomeMapView::cellAt(QPoint at) const {
    const QRectF area = plotArea();
    if (map_ == nullptr || !area.contains(at)) {
        return std::nullopt;
    }
    const auto x = static_cast<std::int64_t>((at.x() - area.left()) / area.width() * static_cast<double>(map_->width()));
    const auto y = static_cast<std::int64_t>((area.bottom() - at.y()) / area.height() * static_cast<double>(map_->height()));
    // The area includes its far edges, where the division yields the full width or height, one
    // past the last cell.
    return std::pair{std::clamp<std::int64_t>(x, 0, map_->width() - 1), std::clamp<std::int64_t>(y, 0, map_->height() - 1)};
}

void OutcomeMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawOn(painter);
}

void OutcomeMapView::drawOn(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(palette().color(QPalette::WindowText));
    if (map_ == nullptr) {
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Карта ещё не посчитана: выберите оси и нажмите «рассчитать»."));
        return;
    }
    const QRectF area = plotArea();
    if (map_->height() == 1) {
        drawLine(painter, area);
    } else {
        drawGrid(painter, area);
    }
    // Drawn after the cells, so that the frame and ticks lie on top of them.
    drawAxes(painter, area);
    drawLegend(painter, area);
    if (hovered_) {
        // The cell under the pointer, ringed so that the figures below can be matched to it.
        const QPoint centre = cellCentre(hovered_->first, hovered_->second);
        // Half a cell, but at least 4 pixels, so that the ring stays visible on a fine map.
        const double half = std::max(4.0, area.width() / static_cast<double>(map_->width()) / 2);
        const double halfHeight = map_->height() == 1 ? half : std::max(4.0, area.height() / static_cast<double>(map_->height()) / 2);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawRect(QRectF(centre.x() - half, centre.y() - halfHeight, 2 * half, 2 * halfHeight));
    }
}

void OutcomeMapView::drawGrid(QPainter& painter, const QRectF& area) const {
    const double cellWidth = area.width() / static_cast<double>(map_->width());
    const double cellHeight = area.height() / static_cast<double>(map_->height());
    const auto left = [&](std::int64_t x) { return area.left() + static_cast<double>(x) * cellWidth; };
    // The upper edge of row `y`; hence y + 1, as rows grow upwards while pixels grow downwards.
    const auto top = [&](std::int64_t y) { return area.bottom() - static_cast<double>(y + 1) * cellHeight; };
    painter.save();
    // Switched off for the fills to keep cell edges sharp; the restore below brings it back for
    // the frontier.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (std::int64_t y = 0; y < map_->height(); ++y) {
        for (std::int64_t x = 0; x < map_->width(); ++x) {
            // A hair wider, so that no seam shows between neighbours.
            painter.fillRect(QRectF(left(x), top(y), cellWidth + 0.5, cellHeight + 0.5), cellColour(x, y));
        }
    }
    painter.restore();
    // The frontier: every edge between a cell the own side wins and one it loses.
    QPainterPath frontier;
    for (std::int64_t y = 0; y < map_->height(); ++y) {
        for (std::int64_t x = 0; x < map_->width(); ++x) {
            // Comparing a cell just with its right and upper neighbours visits each shared edge
            // once. The test uses the outcome itself, so the frontier is the same whichever
            // measure colours the cells.
            if (x + 1 < map_->width() && ownWon(x, y) != ownWon(x + 1, y)) {
                frontier.moveTo(left(x + 1), top(y));
                frontier.lineTo(left(x + 1), top(y) + cellHeight);
            }
            if (y + 1 < map_->height() && ownWon(x, y) != ownWon(x, y + 1)) {
                frontier.moveTo(left(x), top(y));
                frontier.lineTo(left(x) + cellWidth, top(y));
            }
        }
    }
    painter.setPen(QPen(kFrontierColour, 2.5, Qt::SolidLine, Qt::SquareCap));
    painter.drawPath(frontier);
}

void OutcomeMapView::drawLine(QPainter& painter, const QRectF& area) const {
    const double cellWidth = area.width() / static_cast<double>(map_->width());
    QPainterPath frontier;
    QPolygonF line;
    for (std::int64_t x = 0; x < map_->width(); ++x) {
        line << QPointF(cellCentre(x, 0));
        if (x + 1 < map_->width() && ownWon(x, 0) != ownWon(x + 1, 0)) {
            frontier.moveTo(area.left() + static_cast<double>(x + 1) * cellWidth, area.top());
            frontier.lineTo(area.left() + static_cast<double>(x + 1) * cellWidth, area.bottom());
        }
    }
    painter.setPen(QPen(kFrontierColour, 2.5, Qt::DashLine));
    painter.drawPath(frontier);
    painter.setPen(QPen(Qt::darkGray, 1.5));
    painter.drawPolyline(line);
    // Dots shrink with the columns within limits: 10 columns over 292 pixels give the largest
    // radius of 5, 100 columns give 1.46, raised to 1.5. They are drawn last, so they cover the
    // curve.
    const double radius = std::clamp(cellWidth / 2, 1.5, 5.0);
    for (std::int64_t x = 0; x < map_->width(); ++x) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(cellColour(x, 0));
        painter.drawEllipse(QPointF(cellCentre(x, 0)), radius, radius);
    }
}

void OutcomeMapView::drawAxes(QPainter& painter, const QRectF& area) const {
    // drawLine leaves the last dot's brush set, and the frame below would fill the whole plot with
    // it.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(area);
    const QFontMetrics metrics = painter.fontMetrics();
    // Rounds count / 8 up, so that no more than 8 labels appear: 20 cells give a step of 3 and
    // labels at 0, 3 and so on to 18.
    const auto ticks = [](std::int64_t count) { return std::max<std::int64_t>(1, (count + kMostTicks - 1) / kMostTicks); };
    const double cellWidth = area.width() / static_cast<double>(map_->width());
    for (std::int64_t x = 0; x < map_->width(); x += ticks(map_->width())) {
        const double at = area.left() + (static_cast<double>(x) + 0.5) * cellWidth;
        painter.drawLine(QPointF(at, area.bottom()), QPointF(at, area.bottom() + 4));
        const QString text = QString::number(map_->inputValue(0, x, 0));
        painter.drawText(QPointF(at - metrics.horizontalAdvance(text) / 2.0, area.bottom() + 4 + metrics.ascent()), text);
    }
    const QString xTitle = axisTitle(*map_, 0);
    painter.drawText(QPointF(area.center().x() - metrics.horizontalAdvance(xTitle) / 2.0, height() - 8), xTitle);
    QString yTitle;
    if (map_->height() == 1) {
        yTitle = QString::fromUtf8(kSweepMeasureNames[static_cast<std::size_t>(measure_)]);
        const bool outcome = measure_ == SweepMeasure::Outcome;
        // An outcome has just two meaningful heights, so the loop jumps from 0 to 4; other
        // measures get five ticks, such as 0, 25, 50, 75 and 100.
        for (int tick = 0; tick <= 4; tick += outcome ? 4 : 1) {
            const double value = lowest_ + (highest_ - lowest_) * tick / 4.0;
            const QString text = outcome ? (tick == 0 ? QStringLiteral("пор.") : QStringLiteral("поб.")) : figure(value);
            painter.drawLine(QPointF(area.left() - 4, valueY(value)), QPointF(area.left(), valueY(value)));
            painter.drawText(QPointF(area.left() - 6 - metrics.horizontalAdvance(text), valueY(value) + metrics.ascent() / 2.0), text);
        }
    } else {
        yTitle = axisTitle(*map_, 1);
        const double cellHeight = area.height() / static_cast<double>(map_->height());
        for (std::int64_t y = 0; y < map_->height(); y += ticks(map_->height())) {
            const double at = area.bottom() - (static_cast<double>(y) + 0.5) * cellHeight;
            painter.drawLine(QPointF(area.left() - 4, at), QPointF(area.left(), at));
            const QString text = QString::number(map_->inputValue(1, 0, y));
            painter.drawText(QPointF(area.left() - 6 - metrics.horizontalAdvance(text), at + metrics.ascent() / 2.0), text);
        }
    }
    painter.save();
    // After the turn the text runs upwards from this point, so starting half its length below the
    // centre centres it.
    painter.translate(14, area.center().y() + metrics.horizontalAdvance(yTitle) / 2.0);
    painter.rotate(-90);
    painter.drawText(QPointF(0, 0), yTitle);
    painter.restore();
    const QString title = QStringLiteral("цвет: %1; своя сторона: %2")
                              .arg(QString::fromUtf8(kSweepMeasureNames[static_cast<std::size_t>(measure_)]),
                                   own_ == Side::Attacker ? QStringLiteral("атакующий") : QStringLiteral("защитник"));
    painter.drawText(QRectF(area.left(), 4, area.width(), area.top() - 6), Qt::AlignCenter, title);
}

void OutcomeMapView::drawLegend(QPainter& painter, const QRectF& area) const {
    const QFontMetrics metrics = painter.fontMetrics();
    const double left = area.right() + 16;
    const double line = metrics.height() + 6;
    double top = area.top();
    // Captures `top` by reference and moves it down a line, so successive entries stack.
    const auto swatch = [&](const QColor& colour, const QString& text) {
        painter.fillRect(QRectF(left, top, 16, 12), colour);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QPointF(left + 22, top + 11), text);
        top += line;
    };
    if (measure_ == SweepMeasure::Outcome) {
        swatch(kWonColour, QStringLiteral("победа"));
        swatch(kLostColour, QStringLiteral("поражение"));
    } else {
        // Keeps three lines free under the bar for the frontier's entry, and stops growing at 160
        // pixels.
        const double barHeight = std::min(160.0, area.height() - 3 * line);
        for (int step = 0; step < static_cast<int>(barHeight); ++step) {
            const double value = highest_ - (highest_ - lowest_) * step / barHeight;
            // One strip per pixel, a little taller than a pixel so that neighbours overlap. Using
            // scaleColour makes the bar turn over with the plot when less is better.
            painter.fillRect(QRectF(left, top + step, 16, 1.5), scaleColour(value));
        }
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QPointF(left + 22, top + metrics.ascent()), figure(highest_));
        painter.drawText(QPointF(left + 22, top + barHeight), figure(lowest_));
        top += barHeight + line;
    }
    // Dashed or solid to match the frontier as drawLine or drawGrid draws it.
    painter.setPen(QPen(kFrontierColour, 2.5, map_->height() == 1 ? Qt::DashLine : Qt::SolidLine));
    painter.drawLine(QPointF(left, top + 6), QPointF(left + 16, top + 6));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPointF(left + 22, top + 11), QStringLiteral("граница"));
    painter.drawText(QPointF(left + 22, top + 11 + metrics.height()), QStringLiteral("победы"));
}

void OutcomeMapView::mouseMoveEvent(QMouseEvent* event) {
    const auto cell = cellAt(event->position().toPoint());
    // Repaints only on a change of cell, as a repaint goes through the whole map; the signals
    // below are sent on every move.
    if (cell != hovered_) {
        hovered_ = cell;
        update();
    }
    if (cell) {
        Q_EMIT cellHovered(cell->first, cell->second);
    } else {
        Q_EMIT cellLeft();
    }
}

// A click is judged by where the left button is released: the press is not remembered, so after a
// drag the cell under the release is reported.
void OutcomeMapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        return;
    }
    if (const auto cell = cellAt(event->position().toPoint())) {
        Q_EMIT cellClicked(cell->first, cell->second);
    }
}

// No move event follows once the pointer is outside, so the ring has to be removed here.
void OutcomeMapView::leaveEvent(QEvent*) {
    hovered_.reset();
    update();
    Q_EMIT cellLeft();
}

} // namespace torvik
