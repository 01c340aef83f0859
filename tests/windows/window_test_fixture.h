#pragma once
// What every window test shares: the offscreen platform, a fresh main window over a temporary
// program folder, controls found by their names, and a guard that fails a test instead of
// letting it hang when a modal dialog appears that the test did not expect.

#include "app/main_window.h"
#include "ui/controls.h"
#include "ui/qt_translations.h"

#include <QMenu>
#include <QObject>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace torvik::test {

class WindowTest : public QObject {
    Q_OBJECT
protected:
    // A new main window with the built-in settings, shown and active.
    MainWindow& openWindow();
    MainWindow& window() { return *window_; }

    template <typename Control> Control* control(const QString& name) const {
        auto* found = qobject_cast<Control*>(ui::findControl(window_.get(), name));
        if (found == nullptr) {
            qFatal("no control named %s", qPrintable(name));
        }
        return found;
    }

    // A real mouse click at `at` of `control` (its centre by default): the press goes through
    // the control's window and lands on whatever lies there, as a player's press does.
    static void clickAt(QWidget* control, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton);
    // The pointer moved onto `entry` of an open `menu`, then a click there; false (and the menu
    // closed) when the menu has no such entry.
    static bool clickMenuEntry(QMenu* menu, const QString& entry);
    // Types `path` into an open file dialog's name field, as a player does, and accepts it.
    // selectFile() with a path in another folder depends on the dialog's folder listing, which
    // runs on a thread of its own: when it is not done, the name is dropped and the dialog stays
    // open on the folder.
    static void chooseInFileDialog(QWidget* dialog, const QString& path);
    // Types `text` into a field as a player would: select all, then the keys.
    void typeInto(const QString& fieldName, const QString& text);
    // "Расчет боя", clicked.
    void fight();
    // The report view's lines.
    QStringList reportLines() const;
    // The report the core writes for `scenario`, line by line.
    static QStringList coreReport(const BattleScenario& scenario);

    // A modal dialog that a test expects: the guard closes it and remembers its text.
    void expectModalDialog() { modalExpected_ = true; }
    // The same, and `read` is called with the dialog first, while it is open.
    void expectModalDialog(std::function<void(QWidget*)> read) {
        modalExpected_ = true;
        modalReader_ = std::move(read);
    }
    QString lastModalText() const { return lastModalText_; }

    QTemporaryDir folder_;

protected Q_SLOTS:
    void init();
    void cleanup();

private:
    void closeUnexpectedModal();

    std::unique_ptr<MainWindow> window_;
    QTimer modalGuard_;
    bool modalExpected_ = false;
    std::function<void(QWidget*)> modalReader_;
    QString unexpectedModal_;
    QString lastModalText_;
};

} // namespace torvik::test

// Runs a test class on the offscreen platform, with Qt's own texts in Russian as in the program.
#define TORVIK_WINDOW_TEST_MAIN(TestClass)                                                         \
    int main(int argc, char** argv) {                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        QApplication application(argc, argv);                                                      \
        torvik::ui::installRussianQtTexts(application);                                            \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
