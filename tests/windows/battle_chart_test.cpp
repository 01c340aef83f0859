// "График": opened from the "Бой" menu after a battle, the chart has one point per round the
// report counts, at the money value of the troops the report shows; it follows the next battle,
// shows one side slot by slot, and saves itself as PNG and SVG.

#include "army/army_cost.h"
#include "colour_difference.h"
#include "calculator/widgets/battle_chart_window.h"
#include "data/unit_catalogue.h"
#include "engine/prepare_battle.h"
#include "optimiser/widgets/optimiser_panel.h"
#include "window_test_fixture.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>

#include <utility>

namespace torvik::test {

// Types armies into the main window, fights, and checks the chart's series against the report that
// the same window shows. shownRounds parses the report text back into counts,
// expectBothSidesAsReported prices those counts, and line finds the series to compare, so expected
// values come from the report and not from fixed numbers. A test calls openWindow first and fight
// before openChart. The reference openChart returns stays in use through later battles, which is
// how the tests see that an open chart is updated.
class BattleChartTest : public WindowTest {
    Q_OBJECT

    // Presses "Бой" and, in the menu it opens, the item `text`.
    void chooseFromBattleMenu(const QString& text) {
        // The handler sets this through a reference, and it is read straight after clickAt, so the
        // handler has to run inside that click.
        bool chosen = false;
        // Queued before the click, because an open popup holds control in its own event loop and
        // code after clickAt would come too late to pick an item.
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr);
            for (QAction* action : menu->actions()) {
                if (action->text() == text) {
                    // Clicking the centre of the item's rectangle sends the choice through the
                    // menu's own mouse handling instead of triggering the action directly.
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    chosen = true;
                    return;
                }
            }
            // Reached when no item has the wanted text. Closing the popup lets clickAt return, and
            // the check of chosen then fails with the item's name.
            menu->close();
        });
        clickAt(control<QPushButton>(QStringLiteral("ButtonBattle")));
        QVERIFY2(chosen, qPrintable(text + " is not in the menu"));
    }

    BattleChartWindow& openChart() {
        chooseFromBattleMenu(QStringLiteral("График"));
        BattleChartWindow& chart = window().chartWindow();
        // QVERIFY expands to a bare return, which does not compile in a function returning a
        // reference, so a window that is not exposed gives a warning and the test goes on.
        if (!QTest::qWaitForWindowExposed(&chart)) {
            qWarning("the chart window was not exposed");
        }
        return chart;
    }

    // Series are found by the name shown to the user. The result is nullptr when no line series
    // has it, so a caller that dereferences it directly depends on that view being the one on
    // show.
    static QLineSeries* line(BattleChartWindow& chart, const QString& name) {
        for (QAbstractSeries* series : chart.chartView().chart()->series()) {
            auto* found = qobject_cast<QLineSeries*>(series);
            if (found != nullptr && series->name() == name) {
                return found;
            }
        }
        return nullptr;
    }

    // The counts of every round block the report view shows, rounds 0..n, per side.
    QList<std::array<SlotArray<std::int32_t>, 2>> shownRounds() const {
        QList<std::array<SlotArray<std::int32_t>, 2>> rounds;
        const QStringList lines = reportLines();
        // The furthest line read is the defender's, two below the attacker's, which itself is at
        // most two below line i. Hence i + 4 must still be inside the report.
        for (int i = 0; i + 4 < lines.size(); ++i) {
            int attackerLine = 0;
            // A rule of exactly seventy dashes opens the block of round 0, whose attacker counts
            // stand two lines below it.
            if (lines[i] == QString(70, QLatin1Char('-'))) {
                attackerLine = i + 2;
            } else if (lines[i].startsWith(QStringLiteral("-- Раунд ")) &&
                       !lines[i].startsWith(QStringLiteral("-- Раунд Воскрешение"))) {
                // A round heading has the attacker's counts on the very next line. The
                // "Воскрешение" heading starts with the same words and is left out, or the report
                // would seem to have one round more than the chart.
                attackerLine = i + 1;
            } else {
                continue;
            }
            std::array<SlotArray<std::int32_t>, 2> counts{};
            for (std::size_t side = 0; side < 2; ++side) {
                const QStringList numbers = lines[attackerLine + 2 * static_cast<int>(side)]
                                                .section(QStringLiteral(".  "), 0, 0)
                                                .split(QStringLiteral(",  "));
                for (std::size_t k = 0; k < kSlotCount; ++k) {
                    // QStringList::value gives an empty string past the end and toInt turns that
                    // into 0, so a short line reads as empty slots and does not crash.
                    counts[side][k] = numbers.value(static_cast<int>(k)).toInt();
                }
            }
            rounds << counts;
        }
        return rounds;
    }

    SlotArray<std::uint8_t> levels(std::size_t side) {
        // Built from the scenario as it is at the moment of the call, so compare a chart before
        // the window's levels are changed again.
        return makeBattleContext(window().scenario()).unitLevel[side];
    }

    // Both sides' lines have a point per round block, at the value of the counts shown.
    void expectBothSidesAsReported(BattleChartWindow& chart) {
        const auto rounds = shownRounds();
        // Round 0 and at least one fought round. Without this, a report that parsed to nothing
        // would agree with an empty series.
        QVERIFY(rounds.size() >= 2);
        for (std::size_t side = 0; side < 2; ++side) {
            QLineSeries* series = line(chart, side == 0 ? QStringLiteral("Атакующий") : QStringLiteral("Защитник"));
            QVERIFY(series != nullptr);
            // Checked before the loop, since at(round) needs an index within the series.
            QCOMPARE(series->count(), rounds.size());
            for (int round = 0; round < rounds.size(); ++round) {
                QCOMPARE(series->at(round).x(), double(round));
                QCOMPARE(series->at(round).y(), computeArmyCost(rounds[round][side], levels(side), 0).cost);
            }
        }
    }

    // The last digit of an edit's name is the slot, counted from 1: Edit112 is the attacker's slot
    // 2, Edit215 the defender's slot 5. Slots 3 and 5 get fixed counts, and the slot view test
    // relies on the attacker having troops in slots 2 and 3 alone.
    void armBothSides(const QString& attackers, const QString& defenders) {
        typeInto(QStringLiteral("Edit112"), attackers);
        typeInto(QStringLiteral("Edit113"), QStringLiteral("300"));
        typeInto(QStringLiteral("Edit212"), defenders);
        typeInto(QStringLiteral("Edit215"), QStringLiteral("200"));
    }

    // Presses a save button and picks `path` in the file dialog it opens.
    void saveThroughDialog(BattleChartWindow& chart, const QString& buttonName, const QString& path) {
        // As with the menu, the answer is queued before the click that opens the dialog. It holds
        // path by reference, which is valid only while this method is still running.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            dialog->selectFile(path);
            // accept() is virtual, so the call through QDialog still runs QFileDialog's own
            // version.
            static_cast<QDialog*>(dialog)->accept(); // accept() is protected in QFileDialog
        });
        expectModalDialog();
        clickAt(ui::find<QPushButton>(&chart, buttonName));
    }

  private Q_SLOTS:
    void theChartHasARoundsPointsAtTheReportsValuesAndFollowsTheNextBattle() {
        openWindow();
        armBothSides(QStringLiteral("2000"), QStringLiteral("900"));
        fight();
        BattleChartWindow& chart = openChart();
        QVERIFY(chart.isVisible());
        expectBothSidesAsReported(chart);

        // A battle of another length: the chart follows it.
        const int roundsBefore = line(chart, QStringLiteral("Атакующий"))->count();
        // Ten times the attackers against a ninth of the defenders, to get a battle with another
        // number of rounds. The chart is not opened again.
        armBothSides(QStringLiteral("20000"), QStringLiteral("100"));
        fight();
        expectBothSidesAsReported(chart);
        // Guards the choice of armies: with two battles of equal length the test would not show
        // that the number of points follows.
        QVERIFY(line(chart, QStringLiteral("Атакующий"))->count() != roundsBefore);
    }

    void theChartFollowsTheNextWavesBattle() {
        openWindow();
        armBothSides(QStringLiteral("700"), QStringLiteral("2000"));
        fight();
        BattleChartWindow& chart = openChart();
        // A copy of the points, needed because the next fight replaces what the open chart shows.
        const QList<QPointF> firstWave = line(chart, QStringLiteral("Защитник"))->points();
        clickAt(control<QWidget>(QStringLiteral("SpeedButtonV")));
        fight();
        expectBothSidesAsReported(chart);
        // The second wave meets the defender the first one left (no healers: its last round).
        QCOMPARE(line(chart, QStringLiteral("Защитник"))->at(0).y(), firstWave.last().y());
    }

    void theChartFollowsTheOptimisersClosingBattle() {
        openWindow();
        // A battle whose counts the optimiser changes.
        const std::pair<const char*, const char*> counts[] = {
            {"Edit112", "400"}, {"Edit115", "90"}, {"Edit117", "300"}, {"Edit213", "150"}, {"Edit215", "40"}};
        for (const auto& [field, count] : counts) {
            typeInto(QString::fromLatin1(field), QString::fromLatin1(count));
        }
        fight();
        BattleChartWindow& chart = openChart();
        // Held by value, so it keeps the typed counts while the optimiser changes the scenario.
        const SlotArray<std::int32_t> entered = window().scenario().attacker.counts;
        window().optimiserPanel(Side::Attacker).stepField()->setText(QStringLiteral("100"));
        window().runOptimiser(Side::Attacker);
        // If the optimiser left the counts alone, a chart still showing the first battle could
        // pass the checks below.
        QVERIFY2(window().scenario().attacker.counts != entered, "the optimiser changed no count");
        expectBothSidesAsReported(chart);
        // No pre-battle losses: round 0 is the optimised army at its cost.
        QCOMPARE(line(chart, QStringLiteral("Атакующий"))->at(0).y(),
                 computeArmyCost(window().scenario().attacker.counts, levels(0), 0).cost);
    }

    void theSlotViewShowsOneSidesSlotsAtTheReportsValues() {
        openWindow();
        armBothSides(QStringLiteral("2000"), QStringLiteral("900"));
        fight();
        BattleChartWindow& chart = openChart();
        auto* choice = ui::find<QComboBox>(&chart, QStringLiteral("ComboBoxChartView"));
        // The key press goes to the combo box, and one step down from its first entry selects the
        // attacker's slots. The text check that follows confirms this.
        choice->setFocus();
        QTest::keyClick(choice, Qt::Key_Down);
        QCOMPARE(choice->currentText(), QStringLiteral("Атакующий по отрядам"));
        const auto rounds = shownRounds();
        for (int slot : {2, 3}) {
            QLineSeries* series = line(chart, QString::fromUtf8(className(static_cast<UnitClass>(slot)).data()));
            QVERIFY(series != nullptr);
            QCOMPARE(series->count(), rounds.size());
            for (int round = 0; round < rounds.size(); ++round) {
                // Slots are numbered from 1 in UnitClass but from 0 in the array slotCosts
                // returns, so slot 2 is read at index 1. Index 0 of the round is the attacker.
                QCOMPARE(series->at(round).y(),
                         slotCosts(rounds[round][0], levels(0))[static_cast<std::size_t>(slot - 1)]);
            }
        }
        QVERIFY2(line(chart, QStringLiteral("носильщик")) == nullptr, "an empty slot has no line");
        // The slot view also has a line for the retreat threshold, with the percentage in its
        // name. The test leaves that setting untouched and expects 100.
        QVERIFY(line(chart, QStringLiteral("Атакующий: отступать при потерях 100%")) != nullptr);
    }

    void theChartSavesAsPngAndSvg() {
        openWindow();
        armBothSides(QStringLiteral("2000"), QStringLiteral("900"));
        fight();
        BattleChartWindow& chart = openChart();
        const QString png = folder_.filePath(QStringLiteral("график.png"));
        // Given without an ending on purpose, unlike the PNG path, to check that saving appends
        // ".svg".
        const QString svg = folder_.filePath(QStringLiteral("график"));
        saveThroughDialog(chart, QStringLiteral("ButtonSavePng"), png);
        saveThroughDialog(chart, QStringLiteral("ButtonSaveSvg"), svg);

        const QImage picture(png);
        QVERIFY(!picture.isNull());
        // The image is measured in device pixels: a view of 800 by 600 at a ratio of 2 has to give
        // 1600 by 1200.
        QCOMPARE(picture.size(), chart.chartView().size() * chart.chartView().devicePixelRatio());
        QFile drawing(svg + QStringLiteral(".svg")); // the format's ending is added
        QVERIFY(drawing.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&drawing);
        // atEnd() is also true after a parse error, so the loop stops on broken XML and hasError()
        // has to tell the two endings apart.
        while (!xml.atEnd()) {
            xml.readNext();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // Well-formed XML need not be a drawing, so Qt's SVG renderer has to accept the file as
        // well.
        QVERIFY(QSvgRenderer(svg + QStringLiteral(".svg")).isValid());
    }

    void theChartOpensCentredOnTheMainWindow() {
        openWindow();
        fight();
        // Two places, because a chart that kept the position of its first opening would pass at
        // one of them and fail at the other.
        for (const QPoint place : {QPoint(140, 90), QPoint(400, 260)}) {
            window().move(place);
            BattleChartWindow& chart = openChart();
            const QPoint off = chart.geometry().center() - window().geometry().center();
            // QRect::center() rounds to whole pixels, so windows of odd and even size can differ
            // by one. An offset of (1, 0) passes and (1, 1) does not.
            QVERIFY2(off.manhattanLength() <= 1, qPrintable(QStringLiteral("%1, %2 off the centre").arg(off.x()).arg(off.y())));
            chart.close();
        }
    }

    void theEightSlotsHaveClearlyDifferentColours() {
        openWindow();
        // Fills Edit111 to Edit118, since a slot without troops has no line whose colour could be
        // read.
        for (int slot = 1; slot <= 8; ++slot) {
            typeInto(QStringLiteral("Edit11%1").arg(slot), QStringLiteral("300"));
        }
        typeInto(QStringLiteral("Edit212"), QStringLiteral("900"));
        fight();
        BattleChartWindow& chart = openChart();
        auto* choice = ui::find<QComboBox>(&chart, QStringLiteral("ComboBoxChartView"));
        choice->setFocus();
        QTest::keyClick(choice, Qt::Key_Down); // "Атакующий по отрядам"
        QList<std::pair<QString, QColor>> colours;
        for (int slot = 1; slot <= 8; ++slot) {
            const QString name = QString::fromUtf8(className(static_cast<UnitClass>(slot)).data());
            QLineSeries* series = line(chart, name);
            QVERIFY2(series != nullptr, qPrintable(name));
            colours.append({name, series->pen().color()});
        }
        for (qsizetype i = 0; i < colours.size(); ++i) {
            // Starting at i + 1 compares each pair once and no colour with itself: 28 pairs for
            // eight slots.
            for (qsizetype j = i + 1; j < colours.size(); ++j) {
                const double difference = colourDifference(colours[i].second, colours[j].second);
                QVERIFY2(difference >= 20, qPrintable(QStringLiteral("%1 and %2 look alike (%3)")
                                                           .arg(colours[i].first, colours[j].first)
                                                           .arg(difference, 0, 'f', 1)));
            }
        }
    }

    void theSvgNamesFontFamiliesEndingInAGenericSansSerif() {
        openWindow();
        fight();
        BattleChartWindow& chart = openChart();
        const QString svg = folder_.filePath(QStringLiteral("шрифты.svg"));
        saveThroughDialog(chart, QStringLiteral("ButtonSaveSvg"), svg);
        QFile drawing(svg);
        QVERIFY(drawing.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&drawing);
        QStringList families;
        while (!xml.atEnd()) {
            // readNext() has to come first in the condition, because it moves the reader on to the
            // element whose attributes are then read.
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.attributes().hasAttribute(QStringLiteral("font-family"))) {
                families << xml.attributes().value(QStringLiteral("font-family")).toString();
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // With no font-family in the drawing, the loop below would pass without checking anything.
        QVERIFY(!families.isEmpty());
        for (const QString& family : families) {
            QVERIFY2(family.split(QLatin1Char(',')).last().trimmed() == QStringLiteral("sans-serif"), qPrintable(family));
            // The search is case-sensitive, so the generic "sans-serif" required above does not
            // trip it.
            QVERIFY2(!family.contains(QStringLiteral("Sans Serif")), qPrintable(family)); // Qt's own name, no browser's
        }
    }

    void aFailedWriteIsReportedAndNamesTheFile() {
        openWindow();
        fight();
        BattleChartWindow& chart = openChart();
        // The folder in this path is not created, so the write has to fail. The picture is saved
        // by a direct call, which hands back the message instead of going through the dialog.
        const QString path = folder_.filePath(QStringLiteral("нет такой папки/график.png"));
        const QString problem = chart.savePictureTo(path, PictureFormat::Png);
        QVERIFY2(problem.contains(path), qPrintable(problem));
        QVERIFY(!QFile::exists(path));
    }

    void aReadOnlyPictureIsNotReplaced() {
        openWindow();
        fight();
        BattleChartWindow& chart = openChart();
        for (const PictureFormat format : {PictureFormat::Png, PictureFormat::Svg}) {
            const QString path = folder_.filePath(format == PictureFormat::Png ? QStringLiteral("старый.png")
                                                                               : QStringLiteral("старый.svg"));
            QFile old(path);
            // Three known bytes, compared again at the end to prove that the refused save did not
            // touch the file.
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
            old.close();
            // Leaves read permissions alone, after the file is closed. savePictureTo must then
            // refuse with the read-only message for both formats.
            QVERIFY(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
            const QString problem = chart.savePictureTo(path, format);
            QVERIFY2(problem.contains(QStringLiteral("файл только для чтения")), qPrintable(problem));
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old"));
        }
    }
};

} // namespace torvik::test

// Stands outside the namespace, so the class is named in full. The .moc include after it supplies
// the meta-object code that a Q_OBJECT class defined in a .cpp file needs to link.
TORVIK_WINDOW_TEST_MAIN(torvik::test::BattleChartTest)
#include "battle_chart_test.moc"
