/*
 * Opens a main window for tests, drives it with simulated mouse and keyboard input and reads back
 * its report. init and cleanup bracket each test function; between them a repeating timer looks
 * for an active modal dialog and hands it to the test's callback or closes it. An unexpected
 * dialog is only recorded at that moment, and cleanup turns the record into a failure. Helpers
 * that look controls up by name need openWindow first.
 */
#include "window_test_fixture.h"

#include "engine/battle_command.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace torvik::test {

void WindowTest::init() {
    modalExpected_ = false;
    modalReader_ = nullptr;
    modalAnswer_ = nullptr;
    unexpectedModal_.clear();
    lastModalText_.clear();
    // Qt Test calls init before each test function on the same object; without UniqueConnection
    // the connections would pile up and one tick would run the guard several times.
    connect(&modalGuard_, &QTimer::timeout, this, &WindowTest::closeUnexpectedModal, Qt::UniqueConnection);
    modalGuard_.start(50);
}

void WindowTest::cleanup() {
    modalGuard_.stop();
    window_.reset();
    // Checked last, because QVERIFY2 returns on failure and would skip the steps after it.
    QVERIFY2(unexpectedModal_.isEmpty(), qPrintable("an unexpected modal dialog appeared: " + unexpectedModal_));
}

MainWindow& WindowTest::openWindow() {
    ProgramFolder folder{QDir(QStringLiteral(TORVIK_ARTWORK_IMG_DIR)), folder_.filePath(QStringLiteral("Config.ini")),
                         folder_.path(), folder_.filePath(QStringLiteral("cache"))};
    // On a repeated call the new window is built before the old one is destroyed; references
    // returned earlier then dangle.
    window_ = std::make_unique<MainWindow>(folder, ConfigValues{});
    window_->show();
    window_->activateWindow();
    QApplication::setActiveWindow(window_.get());
    if (!QTest::qWaitForWindowExposed(window_.get())) {
        qWarning("the main window was not exposed");
    }
    return *window_;
}

void WindowTest::closeUnexpectedModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == answered_) {
        return; // an answer that waits for its dialog runs the event loop: this comes again
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        lastModalText_ = box->text();
    }
    if (!modalExpected_) {
        unexpectedModal_ = modal->windowTitle() + ": " + lastModalText_;
    }
    // One expectation covers one dialog: a second one counts as unexpected unless the test
    // announces it again.
    modalExpected_ = false;
    if (modalAnswer_) {
        // Moved out and cleared before the call, so the callback can itself set an answer for a
        // following dialog.
        const std::function<void(QWidget*)> answer = std::move(modalAnswer_);
        modalAnswer_ = nullptr;
        answered_ = modal;
        answer(modal);
        answered_ = nullptr;
        // The guard does not close an answered dialog; that is left to the answer.
        return;
    }
    if (modalReader_) {
        const std::function<void(QWidget*)> read = std::move(modalReader_);
        modalReader_ = nullptr;
        read(modal);
    }
    // Closing ends the dialog's own event loop, so the code that opened it can go on.
    modal->close();
}

void WindowTest::clickAt(QWidget* control, QPoint at, Qt::MouseButton button) {
    // QPoint(0, 0) counts as null, so the exact top-left corner cannot be asked for: it gives the
    // centre.
    const QPoint local = at.isNull() ? control->rect().center() : at;
    QWindow* window = control->window()->windowHandle();
    QVERIFY2(window != nullptr, qPrintable(control->objectName() + " has no window"));
    QTest::mouseClick(window, button, {}, control->mapTo(control->window(), local));
}

bool WindowTest::clickMenuEntry(QMenu* menu, const QString& entry) {
    for (QAction* action : menu->actions()) {
        if (action->text() == entry) {
            const QPoint at = menu->actionGeometry(action).center();
            QTest::mouseMove(menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
            return true;
        }
    }
    // An open menu would keep its caller waiting, so it is closed when nothing matches.
    menu->close();
    return false;
}

void WindowTest::typeFileName(QWidget* fileDialog, const QString& name) {
    auto* field = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY2(field != nullptr, "the file dialog has no file name field");
    field->setFocus();
    field->selectAll();
    // Pasted as a whole, as a path is: typed key by key, each "/" would open that folder.
    QApplication::clipboard()->setText(name);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    // The completion list the typing opened takes the first Enter; the dialog takes the next.
    if (QWidget* completions = QApplication::activePopupWidget()) {
        QTest::keyClick(completions, Qt::Key_Return);
    }
    // The first Enter may already have accepted the dialog, so the second is sent only while it is
    // still the active one.
    if (QApplication::activeModalWidget() == fileDialog) {
        QTest::keyClick(field, Qt::Key_Return);
    }
}

void WindowTest::chooseFileFilter(QWidget* fileDialog, const QString& filter) {
    auto* types = fileDialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY2(types != nullptr, "the file dialog has no list of file types");
    const int wanted = types->findText(filter);
    QVERIFY2(wanted >= 0, qPrintable(filter + " is not among the file types"));
    types->setFocus();
    // One key press per round: from index 0 to 2, Down is sent twice. Keys make the combo box emit
    // activated, which setCurrentIndex does not.
    while (types->currentIndex() != wanted) {
        const int before = types->currentIndex();
        QTest::keyClick(types, before < wanted ? Qt::Key_Down : Qt::Key_Up);
        // Without this check an index that stays put would loop forever.
        QVERIFY2(types->currentIndex() != before, "the arrow keys do not move through the file types");
    }
}

bool WindowTest::chooseFromBattleMenu(const QString& entry) {
    // Written by the queued lambda while the click below is still waiting on the menu; stays false
    // if no menu is up or the entry is missing.
    bool chosen = false;
    // The menu opens modally under the press: it is answered once it is up.
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        chosen = menu != nullptr && clickMenuEntry(menu, entry);
    });
    clickAt(control<QPushButton>(QStringLiteral("ButtonBattle")));
    return chosen;
}

void WindowTest::typeInto(const QString& fieldName, const QString& text) {
    auto* field = control<QLineEdit>(fieldName);
    field->setFocus();
    // The first key replaces the old text; an empty `text` sends no keys and leaves the field as
    // it was.
    field->selectAll();
    QTest::keyClicks(field, text);
}

void WindowTest::fight() { QTest::mouseClick(control<QPushButton>(QStringLiteral("Boy")), Qt::LeftButton); }

QStringList WindowTest::reportLines() const {
    // Empty lines are kept, so an empty view gives a list holding one empty string.
    return control<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText().split(QLatin1Char('\n'));
}

QStringList WindowTest::coreReport(const BattleScenario& scenario) {
    Report report;
    // Runs the engine directly, so no window has to be open.
    fightBattle(scenario, report);
    QStringList lines;
    for (const std::string& line : report.lines()) {
        lines << QString::fromStdString(line);
    }
    return lines;
}

} // namespace torvik::test
