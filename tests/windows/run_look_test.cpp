// While the optimiser searches, every control that does nothing looks so: greyed as Qt greys a
// disabled control, whatever look of its own it has (the chosen level and attack buttons, the
// specialisation digits, "<" and "0").

#include "app/main_window.h"
#include "optimiser/widgets/optimiser_panel.h"
#include "window_test_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <map>

namespace torvik::test {

class RunLookTest : public WindowTest {
    Q_OBJECT

    // Every control a player could press or type into, with its look and caption now.
    struct Look {
        QImage picture;
        QString text;
        bool enabled;
    };
    std::map<QString, Look> looks() {
        std::map<QString, Look> seen;
        for (QWidget* control : window().findChildren<QWidget*>()) {
            const bool pressable = qobject_cast<QAbstractButton*>(control) != nullptr ||
                                   qobject_cast<QComboBox*>(control) != nullptr ||
                                   (qobject_cast<QLineEdit*>(control) != nullptr &&
                                    qobject_cast<QComboBox*>(control->parentWidget()) == nullptr);
            if (!pressable || !control->isVisible() || control->objectName().isEmpty()) {
                continue;
            }
            QString text;
            if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                text = button->text();
            } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                text = edit->text();
            } else {
                text = qobject_cast<QComboBox*>(control)->currentText();
            }
            seen[control->objectName()] = {control->grab().toImage(), text, control->isEnabled()};
        }
        return seen;
    }

  private Q_SLOTS:
    void everyControlOutOfReachDuringARunLooksDisabled() {
        openWindow();
        QCOMPARE(window().loadBattleFrom(QStringLiteral(TORVIK_LONG_OPTIMISATION)), QString());
        // The defender's side with a specialisation chosen and a monster army's level digits.
        clickAt(control<QWidget>(QStringLiteral("Label30")));
        clickAt(control<QWidget>(QStringLiteral("Label33")));
        clickAt(control<QWidget>(QStringLiteral("Label15")));
        clickAt(control<QWidget>(QStringLiteral("Label19")));
        window().optimiserPanel(Side::Attacker).stepField()->setText(QStringLiteral("1"));
        std::map<QString, Look> during;
        int reports = 0;
        connect(&window().optimiserPanel(Side::Attacker), &OptimiserPanel::progress, this, [&] {
            if (++reports == 1) {
                during = looks();
                clickAt(control<QWidget>(QStringLiteral("SpeedButtonOpt111"))); // "отмена"
            }
        });
        window().runOptimiser(Side::Attacker);
        QCOMPARE(reports, 1);
        const std::map<QString, Look> after = looks();
        QStringList alike;
        int compared = 0;
        for (const auto& [name, look] : during) {
            const auto found = after.find(name);
            if (look.enabled || found == after.end() || !found->second.enabled || found->second.text != look.text) {
                continue;
            }
            ++compared;
            if (found->second.picture == look.picture) {
                alike << name;
            }
        }
        QVERIFY(compared > 50);
        QVERIFY2(alike.isEmpty(), qPrintable(QStringLiteral("look the same out of reach: ") + alike.join(QLatin1Char(' '))));
    }
};

} // namespace torvik::test

TORVIK_WINDOW_TEST_MAIN(torvik::test::RunLookTest)
#include "run_look_test.moc"
