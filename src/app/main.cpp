// torvik-calc: the battle calculator's window.

#include "app/about_dialog.h"
#include "app/main_window.h"
#include "magic/config_file.h"
#include "text/unexpected_failure.h"
#include "ui/centred_dialog.h"
#include "ui/controls.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <iostream>

namespace {

int runCalculator(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("torvik-calc"));
    torvik::ui::installHintTiming();

    const QDir programFolder(QApplication::applicationDirPath());
    torvik::ProgramFolder folder{QDir(programFolder.filePath(QStringLiteral("img"))),
                                 programFolder.filePath(QStringLiteral("Config.ini"))};
    const torvik::ConfigReadResult config = torvik::loadOrCreateConfig(folder.configPath.toStdString());

    torvik::MainWindow window(folder, config.values);
    // The dialogs: the magic dialog, the building dialog, the parameters and the exact attack
    // values are made with the main window; the about box here.
    torvik::AboutDialog about(&window);
    torvik::ui::openCentredOn(&about, &window);
    QObject::connect(torvik::ui::find<QPushButton>(&window, QStringLiteral("Button2")), &QPushButton::clicked,
                     &about, &QDialog::exec);
    // Form5, the parameters, is made with the main window and reached from its "Бой" menu.
    // Form6, the exact attack values, is made with the main window's "точн." buttons.
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    if (!config.problem.empty()) {
        QMessageBox::warning(&window, window.windowTitle(), QString::fromStdString(config.problem));
    }
    // A battle file given on the command line opens with the window, as a desktop program
    // opens the file it is given.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const QString problem = window.loadBattleFrom(arguments.at(1));
        if (!problem.isEmpty()) {
            QMessageBox::warning(&window, window.windowTitle(), problem);
        }
    }
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    // Nothing thrown may end the program without a word.
    try {
        return runCalculator(argc, argv);
    } catch (...) {
        std::cerr << "torvik-calc: " << torvik::unexpectedFailureMessage(std::current_exception()) << "\n";
        return torvik::kExitRefused;
    }
}
