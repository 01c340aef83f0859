#pragma once
// "Что если…": a map of the battle's outcomes over one or two inputs. The player chooses the
// inputs and their ranges and what the colour shows; the cells are played on all cores while
// the window stays live, a pointer over a cell shows its figures and a click asks for its inputs
// in the window. The map saves as PNG, SVG or CSV (the CSV `torvik-battle sweep --csv` writes).

#include "calculator/sweep/outcome_map.h"
#include "calculator/widgets/battle_chart.h"

#include <QWidget>

#include <array>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;

namespace torvik {

class OutcomeMapView;

class WhatIfDialog : public QWidget {
    Q_OBJECT
public:
    // `scenario` is the window's battle, read whenever a map is computed.
    WhatIfDialog(const BattleScenario& scenario, QWidget* parent = nullptr);

    const OutcomeMap& map() const { return map_; }
    OutcomeMapView& mapView() const { return *view_; }
    bool computing() const { return computing_; }
    // The map was computed for the window's battle as it is now, its own inputs aside: a click
    // on a cell gives the battle the cell shows.
    bool mapFitsBattle() const;
    // The inputs offered again for the battle as it is now; the chosen ones stay where they can.
    void offerInputs();

    // "сохранить PNG…" / "SVG…" / "CSV…" once a file is chosen. Returns what went wrong, empty on success.
    QString savePictureTo(QString path, PictureFormat format);
    QString saveCsvTo(QString path) const;

Q_SIGNALS:
    // A click on cell (x, y) of map().
    void cellChosen(qint64 x, qint64 y);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct AxisControls {
        QComboBox* input = nullptr;
        QSpinBox* from = nullptr;
        QSpinBox* to = nullptr;
        QSpinBox* step = nullptr;
    };
    void addAxisRow(QGridLayout& grid, int row, const QString& name);
    void suggestRange(std::size_t axis);
    void computeOrCancel();
    void compute();
    void redraw();
    void showCellFigures(qint64 x, qint64 y);
    void askAndSave(int format);

    const BattleScenario& scenario_;
    std::vector<SweepInput> inputs_;
    std::array<AxisControls, 2> axes_;
    QComboBox* measure_ = nullptr;
    QComboBox* ownSide_ = nullptr;
    QPushButton* compute_ = nullptr;
    QLabel* progress_ = nullptr;
    QLabel* cellFigures_ = nullptr;
    OutcomeMapView* view_ = nullptr;
    OutcomeMap map_;
    BattleScenario mapBattle_; // the battle map_ was computed for
    bool computing_ = false;
    std::atomic<bool> cancel_{false};
};

} // namespace torvik
