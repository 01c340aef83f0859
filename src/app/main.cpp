// torvik-calc: the battle calculator's window.

#include "app/about_dialog.h"
#include "app/first_paint_probe.h"
#include "app/main_window.h"
#include "app/program_folder.h"
#include "magic/config_file.h"
#include "text/unexpected_failure.h"
#include "ui/centred_dialog.h"
#include "ui/controls.h"
#include "ui/file_dialogs.h"
#include "ui/qt_translations.h"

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
    torvik::ui::installRussianQtTexts(application);

    const torvik::ProgramFolder folder = torvik::locateProgramFolder();
    // An installed program's settings folder may not exist yet for this user.
    QDir().mkpath(folder.settingsFolder);
    torvik::ui::rememberDialogFoldersIn(QDir(folder.settingsFolder).filePath(QStringLiteral("dialogs.ini")));
    const torvik::ConfigReadResult config = torvik::loadOrCreateConfig(folder.configPath.toStdString());

    torvik::MainWindow window(folder, config.values);
    // Every dialog is made on first use, so the window appears sooner: the magic dialog, the
    // building dialog, the parameters (its "Бой" menu) and the exact values ("точн.") by the
    // main window, the about box here.
    torvik::AboutDialog* about = nullptr;
    QObject::connect(torvik::ui::find<QPushButton>(&window, QStringLiteral("Button2")), &QPushButton::clicked,
                     &window, [&] {
                         if (about == nullptr) {
                             about = new torvik::AboutDialog(folder.configPath, folder.cacheFolder, &window);
                             torvik::ui::openCentredOn(about, &window);
                         }
                         about->exec();
                     });
    torvik::installFirstPaintProbe(window, folder.configPath);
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
