/*
 * Installs an event filter on a window that catches its first paint event, prints the report from
 * the event loop once that event has been handled, and then quits the application. The filter
 * object is made only when the environment variable is set, and the window owns it as its QObject
 * parent.
 */
#include "app/first_paint_probe.h"

#include "ui/controls.h"
#include "ui/picture_box.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace torvik {
namespace {

class FirstPaintProbe : public QObject {
  public:
    FirstPaintProbe(QWidget& window, const QString& configPath)
        : QObject(&window), window_(window), configPath_(configPath) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Reported once this paint has finished and reached the screen.
            QTimer::singleShot(0, this, &FirstPaintProbe::report);
        }
        // Returning false passes the event on to the window; true would swallow the paint and
        // leave the window undrawn.
        return false;
    }

  private:
    void report() {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        int shown = 0;
        int places = 0;
        const auto count = [&](const QString& name) {
            const auto* picture = qobject_cast<ui::PictureBox*>(ui::findControl(&window_, name));
            ++places;
            if (picture != nullptr && !picture->pixmap().isNull()) {
                ++shown;
            }
        };
        // Each side has one place without a slot and eight with one, so the total is 2 × 9 = 18. A
        // place whose control isn't found still counts as a place, and only the first number
        // drops, as in pictures=17/18.
        for (int side = 1; side <= 2; ++side) {
            count(ui::sideArmyName("Image", side));
            for (int slot = 1; slot <= 8; ++slot) {
                count(ui::sideArmyName("Image", side, slot));
            }
        }
        std::printf("first-paint-epoch-ns=%lld\npictures=%d/%d\nconfig=%s\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                    shown, places, configPath_.toLocal8Bit().constData());
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    QWidget& window_;
    QString configPath_;
    bool seen_ = false;
};

} // namespace

void installFirstPaintProbe(QWidget& window, const QString& configPath) {
    if (qEnvironmentVariableIsSet("TORVIK_FIRST_PAINT_PROBE")) {
        window.installEventFilter(new FirstPaintProbe(window, configPath));
    }
}

} // namespace torvik
