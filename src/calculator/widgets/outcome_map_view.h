#pragma once
// The map of "Что если": a heat map of the cells over two inputs, or a line over one, with
// the axes, a legend and the frontier between won and lost cells outlined. The pointer over a
// cell names it; a click chooses it.

#include "calculator/sweep/sweep_measure.h"

#include <QWidget>

#include <optional>

namespace torvik {

class OutcomeMapView : public QWidget {
    Q_OBJECT
public:
    explicit OutcomeMapView(QWidget* parent = nullptr);

    // Shows `map` (kept by the caller while shown) coloured by `measure` as `own` sees it;
    // nullptr for no map.
    void showMap(const OutcomeMap* map, SweepMeasure measure, Side own);
    // The colour cell (x, y) is drawn in.
    QColor cellColour(std::int64_t x, std::int64_t y) const;
    // Where cell (x, y) is drawn: the centre of its square, or of its point on the line.
    QPoint cellCentre(std::int64_t x, std::int64_t y) const;
    // The cell under `at`, if any.
    std::optional<std::pair<std::int64_t, std::int64_t>> cellAt(QPoint at) const;

Q_SIGNALS:
    void cellHovered(qint64 x, qint64 y);
    void cellLeft();
    void cellClicked(qint64 x, qint64 y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void drawOn(QPainter& painter) const;
    QRectF plotArea() const;
    double measureAt(std::int64_t x, std::int64_t y) const;
    bool ownWon(std::int64_t x, std::int64_t y) const;
    // The colour of `value` on the legend's scale.
    QColor scaleColour(double value) const;
    double valueY(double value) const; // a line's point for `value`
    void drawAxes(QPainter& painter, const QRectF& area) const;
    void drawLegend(QPainter& painter, const QRectF& area) const;
    void drawGrid(QPainter& painter, const QRectF& area) const;
    void drawLine(QPainter& painter, const QRectF& area) const;

    const OutcomeMap* map_ = nullptr;
    SweepMeasure measure_ = SweepMeasure::Outcome;
    Side own_ = Side::Attacker;
    double lowest_ = 0;  // the legend's range
    double highest_ = 1;
    std::optional<std::pair<std::int64_t, std::int64_t>> hovered_;
};

} // namespace torvik
