/*
 * Turns a recorded battle course into a line chart and writes the picture of a widget to a file as
 * PNG or SVG. A drawing call first empties the chart, then a filler adds the series, sorting them
 * into money lines and loss lines as it goes. The largest money figure met on the way sets the
 * money scale, so the axes are built last, and each group is attached to its own vertical axis
 * over a shared round axis. Saving paints into memory first, and the finished bytes then go to the
 * file in one write.
 */
#include "calculator/widgets/battle_chart.h"

#include "data/unit_catalogue.h"
#include "text/file_io.h"
#include "text/number_format.h"

#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>

namespace torvik {
namespace {

// Indexed by side number, 0 for the attacker and 1 for the defender, the order the course's sides
// and sideName use too.
const QColor kSideColours[] = {QColor(0xc0, 0x39, 0x2b), QColor(0x24, 0x71, 0xa3)};
// One colour per class, carrier to mage, told apart at a glance (and by most colour-blind eyes:
// the Okabe–Ito colours with grey and black).
const QColor kSlotColours[] = {QColor(0x80, 0x80, 0x80), QColor(0xd5, 0x5e, 0x00), QColor(0xe6, 0x9f, 0x00),
                               QColor(0xcc, 0x79, 0xa7), QColor(0x00, 0x9e, 0x73), QColor(0x56, 0xb4, 0xe9),
                               QColor(0x00, 0x00, 0x00), QColor(0x00, 0x72, 0xb2)};

QString sideName(std::size_t side) {
    return side == 0 ? QStringLiteral("Атакующий") : QStringLiteral("Защитник");
}

QString outcomeText(Outcome outcome) {
    // Every outcome other than Won reads as a defeat.
    return outcome == Outcome::Won ? QStringLiteral("победа") : QStringLiteral("поражение");
}

// A money axis marked at round figures, written grouped as the cost fields write them.
QCategoryAxis* moneyAxis(double largest) {
    auto* axis = new QCategoryAxis;
    axis->setTitleText(QStringLiteral("стоимость войск"));
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Aims at about five steps and rounds the step up to 1, 2, 5 or 10 times a power of ten. For
    // 37000 the rough step is 7400, the magnitude 1000 and the scaled figure 7.4, so the step
    // becomes 10000 and the top 40000. Taking at least 1 keeps the logarithm and the axis range
    // valid when all figures are zero.
    const double rough = std::max(largest, 1.0) / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double scaled = rough / magnitude;
    const double step = (scaled <= 1 ? 1 : scaled <= 2 ? 2 : scaled <= 5 ? 5 : 10) * magnitude;
    const double top = std::ceil(std::max(largest, 1.0) / step) * step;
    axis->setStartValue(0);
    axis->append(QStringLiteral("0"), 0);
    // The half step of tolerance keeps the top label when repeated addition of a fractional step
    // lands slightly above `top`.
    for (double value = step; value <= top + step / 2; value += step) {
        axis->append(QString::fromStdString(formatGrouped(value)), value);
    }
    axis->setRange(0, top);
    return axis;
}

QValueAxis* roundAxis(int lastRound) {
    auto* axis = new QValueAxis;
    axis->setTitleText(QStringLiteral("раунд"));
    // A little room on both ends, so the outcome marks at the last round show whole.
    axis->setRange(-0.25, std::max(lastRound, 1) + 0.25);
    // Ticks are counted from the anchor 0 in steps of 1, so they fall on whole rounds although the
    // range begins at -0.25.
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(1);
    axis->setLabelFormat(QStringLiteral("%d"));
    return axis;
}

QValueAxis* lossAxis() {
    auto* axis = new QValueAxis;
    axis->setTitleText(QStringLiteral("потери, %"));
    axis->setRange(0, 100);
    // Six ticks cut 0 to 100 into five equal parts: 0, 20, 40, 60, 80, 100.
    axis->setTickCount(6);
    axis->setLabelFormat(QStringLiteral("%d"));
    return axis;
}

// Fills an emptied chart for one view. It holds references to the chart and the course and is
// meant to live for a single fill; the two lists remember which vertical axis a series belongs to
// until attachAxes runs.
class ChartFiller {
public:
    ChartFiller(QChart& chart, const BattleCourse& course) : chart_(chart), course_(course) {}

    void fill(ChartView view) {
        double largest = 0;
        if (view == ChartView::BothSides) {
            for (std::size_t side = 0; side < 2; ++side) {
                const SideCourse& figures = course_.sides[side];
                QLineSeries* line = addLine(sideName(side), kSideColours[side], 3, Qt::SolidLine,
                                            [&](int round) { return figures.value[index(round)]; });
                largest = std::max(largest, maxOf(*line));
                moneyLines_.push_back(line);
                // The mark sits at the end of the side's money line, so it is given a money figure
                // and goes to the money axis.
                markOutcome(side, figures.value[index(course_.lastRound)], true);
            }
            for (std::size_t side = 0; side < 2; ++side) {
                addRetreatLines(side);
            }
        } else {
            const std::size_t side = view == ChartView::AttackerSlots ? 0 : 1;
            const SideCourse& figures = course_.sides[side];
            for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
                if (figures.slotValue[0][slot] == 0) {
                    continue; // a slot without troops stays empty all battle
                }
                const QString name = QString::fromUtf8(className(static_cast<UnitClass>(slot + 1)).data());
                QLineSeries* line = addLine(name, kSlotColours[slot], 2.5, Qt::SolidLine,
                                            [&](int round) { return figures.slotValue[index(round)][slot]; });
                largest = std::max(largest, maxOf(*line));
                moneyLines_.push_back(line);
            }
            addRetreatLines(side);
            // A slot view has no line for the whole army in money, so the mark sits at the end of
            // the loss line and is measured in percent.
            markOutcome(side, figures.lossPercent[index(course_.lastRound)], false);
        }
        // Must follow all the lines and marks: the money scale needs the final `largest`, and a
        // series added later would get no axes.
        attachAxes(largest);
        const SideCourse& attacker = course_.sides[0];
        const SideCourse& defender = course_.sides[1];
        chart_.setTitle(QStringLiteral("%1: %2, %3: %4 · раундов: %5")
                            .arg(sideName(0), outcomeText(attacker.outcome), sideName(1),
                                 outcomeText(defender.outcome))
                            .arg(course_.lastRound));
    }

private:
    static std::size_t index(int round) { return static_cast<std::size_t>(round); }

    // Starts from 0, so a line without positive figures leaves the money scale unchanged.
    static double maxOf(const QLineSeries& line) {
        double largest = 0;
        for (const QPointF& point : line.points()) {
            largest = std::max(largest, point.y());
        }
        return largest;
    }

    // Calls `figure` for round 0 up to and including the last round, so a battle of 4 rounds gives
    // 5 points and the course must hold an entry for each. The callable is used up before the
    // return, which is why callers may capture locals by reference. The chart owns the line once
    // it is added.
    template <typename Figure>
    QLineSeries* addLine(const QString& name, const QColor& colour, double width, Qt::PenStyle style,
                         Figure figure) {
        auto* line = new QLineSeries;
        line->setName(name);
        for (int round = 0; round <= course_.lastRound; ++round) {
            line->append(round, figure(round));
        }
        QPen pen(colour, width, style);
        line->setPen(pen);
        chart_.addSeries(line);
        return line;
    }

    // The losses the retreat test weighs, and the threshold it weighs them against.
    void addRetreatLines(std::size_t side) {
        const SideCourse& figures = course_.sides[side];
        lossLines_.push_back(addLine(sideName(side) + QStringLiteral(": потери, %"), kSideColours[side], 1.5,
                                     Qt::DashLine, [&](int round) { return figures.lossPercent[index(round)]; }));
        auto* threshold = new QLineSeries;
        threshold->setName(QStringLiteral("%1: отступать при потерях %2%").arg(sideName(side)).arg(figures.retreatThreshold));
        threshold->append(0, figures.retreatThreshold);
        // Reaches at least round 1, so the threshold has a visible length even when the last round
        // is 0.
        threshold->append(std::max(course_.lastRound, 1), figures.retreatThreshold);
        threshold->setPen(QPen(kSideColours[side], 2.5, Qt::DotLine));
        chart_.addSeries(threshold);
        lossLines_.push_back(threshold);
    }

    // Adds a single point at the last round: a circle for a win, a square otherwise. `onMoney`
    // picks the axis `at` is read on, so it must agree with the unit of `at`.
    void markOutcome(std::size_t side, double at, bool onMoney) {
        auto* mark = new QScatterSeries;
        mark->setName(sideName(side) + QStringLiteral(": ") + outcomeText(course_.sides[side].outcome));
        mark->setMarkerShape(course_.sides[side].outcome == Outcome::Won ? QScatterSeries::MarkerShapeCircle
                                                                          : QScatterSeries::MarkerShapeRectangle);
        mark->setMarkerSize(13);
        mark->setColor(kSideColours[side]);
        mark->setBorderColor(Qt::black);
        mark->append(course_.lastRound, at);
        chart_.addSeries(mark);
        (onMoney ? moneyLines_ : lossLines_).push_back(mark);
    }

    void attachAxes(double largest) {
        QValueAxis* rounds = roundAxis(course_.lastRound);
        QCategoryAxis* money = moneyAxis(largest);
        QValueAxis* losses = lossAxis();
        // Axes and series must both belong to the chart before they are attached to each other;
        // the chart also takes ownership of the axes here.
        chart_.addAxis(rounds, Qt::AlignBottom);
        chart_.addAxis(money, Qt::AlignLeft);
        chart_.addAxis(losses, Qt::AlignRight);
        for (QAbstractSeries* series : moneyLines_) {
            series->attachAxis(rounds);
            series->attachAxis(money);
        }
        for (QAbstractSeries* series : lossLines_) {
            series->attachAxis(rounds);
            series->attachAxis(losses);
        }
    }

    QChart& chart_;
    const BattleCourse& course_;
    std::vector<QAbstractSeries*> moneyLines_;
    std::vector<QAbstractSeries*> lossLines_;
};

void clear(QChart& chart) {
    chart.removeAllSeries();
    // Removing the series deletes them, but removeAxis hands the axis back to the caller, so it is
    // deleted here. axes() returns a list of its own, which lets the loop remove while it walks.
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
}

} // namespace

void drawBattleCourse(QChart& chart, const BattleCourse& course, ChartView view) {
    clear(chart);
    ChartFiller(chart, course).fill(view);
}

void drawNoBattle(QChart& chart) {
    clear(chart);
    chart.setTitle(QStringLiteral("Боя ещё не было: нажмите «Расчет боя»"));
}

namespace {

// Every font family of the drawing followed by the generic sans-serif, which any viewer has.
// Qt's own name for its default family means nothing to a browser: the families it stands for
// on the desktop come instead.
QByteArray withGenericFontFamily(const QByteArray& svg) {
    static const QRegularExpression kFamily(QStringLiteral("font-family=\"([^\"]*)\""));
    QString text = QString::fromUtf8(svg);
    // Has to come before the general replacement, which would turn the name into "Sans Serif,
    // sans-serif" and leave nothing for this exact match. Done in this order, the default family
    // ends as "'DejaVu Sans', 'Liberation Sans', Arial, sans-serif".
    text.replace(QStringLiteral("font-family=\"Sans Serif\""),
                 QStringLiteral("font-family=\"'DejaVu Sans', 'Liberation Sans', Arial\""));
    text.replace(kFamily, QStringLiteral("font-family=\"\\1, sans-serif\""));
    return text.toUtf8();
}

} // namespace

QString saveChartPicture(QChartView& view, const QString& path, PictureFormat format) {
    return saveWidgetPicture(view, view.chart()->title(), path, format);
}

QString saveWidgetPicture(QWidget& view, const QString& title, const QString& path, PictureFormat format) {
    // Drawn in memory, then written as every file the program saves: a failure leaves the old
    // picture as it was, and a read-only one is not replaced.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Carries the first failure through the steps below; once it is false, no later step draws or
    // writes.
    bool drawn = buffer.open(QIODevice::WriteOnly);
    if (drawn && format == PictureFormat::Png) {
        drawn = view.grab().save(&buffer, "PNG");
    } else if (drawn) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(view.size());
        svg.setViewBox(view.rect());
        svg.setTitle(title);
        QPainter painter;
        drawn = painter.begin(&svg);
        if (drawn) {
            view.render(&painter);
            // The painter has to finish while the generator and the buffer still exist, because
            // ending it completes the SVG text.
            drawn = painter.end();
        }
    }
    buffer.close();
    if (drawn && format == PictureFormat::Svg) {
        // Done after the buffer is closed, since the buffer writes straight into `bytes`.
        bytes = withGenericFontFamily(bytes);
    }
    const std::filesystem::path file(path.toStdString());
    if (!drawn) {
        return QString::fromStdString(unsavedFileMessage("рисунок", file, "рисунок не удалось нарисовать"));
    }
    const FileWrite written =
        writeFileAtomically(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return written ? QString() : QString::fromStdString(unsavedFileMessage("рисунок", file, written.problem));
}

} // namespace torvik
