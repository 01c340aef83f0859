#include "window_test_fixture.h"

#include "engine/battle_command.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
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
    unexpectedModal_.clear();
    lastModalText_.clear();
    connect(&modalGuard_, &QTimer::timeout, this, &WindowTest::closeUnexpectedModal, Qt::UniqueConnection);
    modalGuard_.start(50);
}

void WindowTest::cleanup() {
    modalGuard_.stop();
    window_.reset();
    QVERIFY2(unexpectedModal_.isEmpty(), qPrintable("an unexpected modal dialog appeared: " + unexpectedModal_));
}

MainWindow& WindowTest::openWindow() {
    ProgramFolder folder{QDir(QStringLiteral(TORVIK_ARTWORK_IMG_DIR)), folder_.filePath(QStringLiteral("Config.ini")),
                         folder_.path(), folder_.filePath(QStringLiteral("cache"))};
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
    if (modal == nullptr) {
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        lastModalText_ = box->text();
    }
    if (!modalExpected_) {
        unexpectedModal_ = modal->windowTitle() + ": " + lastModalText_;
    }
    modalExpected_ = false;
    if (modalReader_) {
        const std::function<void(QWidget*)> read = std::move(modalReader_);
        modalReader_ = nullptr;
        read(modal);
    }
    modal->close();
}

void WindowTest::clickAt(QWidget* control, QPoint at, Qt::MouseButton button) {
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
    menu->close();
    return false;
}

void WindowTest::chooseInFileDialog(QWidget* modal, const QString& path) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog != nullptr);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name != nullptr);
    name->setText(path);
    QCOMPARE(dialog->selectedFiles().value(0), QFileInfo(path).absoluteFilePath());
    static_cast<QDialog*>(dialog)->accept();
}

void WindowTest::typeInto(const QString& fieldName, const QString& text) {
    auto* field = control<QLineEdit>(fieldName);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

void WindowTest::fight() { QTest::mouseClick(control<QPushButton>(QStringLiteral("Boy")), Qt::LeftButton); }

QStringList WindowTest::reportLines() const {
    return control<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText().split(QLatin1Char('\n'));
}

QStringList WindowTest::coreReport(const BattleScenario& scenario) {
    Report report;
    fightBattle(scenario, report);
    QStringList lines;
    for (const std::string& line : report.lines()) {
        lines << QString::fromStdString(line);
    }
    return lines;
}

} // namespace torvik::test
