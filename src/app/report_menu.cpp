/*
 * Builds a fresh context menu each time the report view asks for one and carries out its added
 * entries. The copy and save entries read the view when they are chosen: viewLines splits its text
 * and the lines go to the report exporter in the chosen format. The one-line summary is taken
 * earlier, while the menu is being built, because its entry is enabled only if there is text to
 * copy.
 */
#include "app/report_menu.h"

#include "text/report_export.h"
#include "ui/file_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>

#include <array>
#include <utility>

namespace torvik {
namespace {

// The view holds the report's lines without the last line's end.
std::vector<std::string> viewLines(const QPlainTextEdit* report) {
    std::vector<std::string> lines;
    const QString text = report->toPlainText();
    // Splitting an empty text would still give one empty line, so an empty view is answered with
    // no lines at all.
    if (text.isEmpty()) {
        return lines;
    }
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        lines.push_back(line.toStdString());
    }
    return lines;
}

void saveReport(QPlainTextEdit* report) {
    const ui::SaveChoice choice =
        ui::askSaveChoice(report->window(), QStringLiteral("Сохранить отчет"), ui::FileKind::Report);
    // Without a path nothing is written and no message appears.
    if (choice.path.isEmpty()) {
        return;
    }
    // The format the name's extension gives, else the one of the filter chosen (text under
    // "Все файлы (*)").
    const std::string path = choice.path.toStdString();
    // The stem "report." only turns the chosen extension into a file name that can be asked about,
    // such as "report.txt" for "txt".
    const ReportFormat format = reportFormatNamedBy(path).value_or(
        reportFormatForFile("report." + choice.extension.toStdString()));
    const std::string problem = saveReportFile(path, viewLines(report), format);
    if (!problem.empty()) {
        QMessageBox::warning(report->window(), report->window()->windowTitle(),
                             QString::fromStdString(problem));
    }
}

} // namespace

void addReportShareMenu(QPlainTextEdit* report, std::function<std::string()> summary) {
    report->setContextMenuPolicy(Qt::CustomContextMenu);
    // The third argument, `report`, ties the connection to the view's lifetime, so the captured
    // raw pointer is not used after the view is gone.
    QObject::connect(
        report, &QWidget::customContextMenuRequested, report, [report, summary](const QPoint& at) {
            QMenu* menu = report->createStandardContextMenu(at);
            // The caller owns the menu Qt creates here. As popup() returns while the menu is still
            // open, it has to delete itself on closing.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->addSeparator();
            static constexpr std::array<std::pair<const char*, ReportFormat>, 4> kCopies{{
                {"Копировать как текст", ReportFormat::Text},
                {"Копировать как Markdown", ReportFormat::Markdown},
                {"Копировать как BBCode", ReportFormat::BBCode},
                {"Копировать как HTML", ReportFormat::Html},
            }};
            for (const auto& [title, format] : kCopies) {
                menu->addAction(QString::fromUtf8(title), report, [report, format] {
                    QApplication::clipboard()->setText(
                        QString::fromStdString(exportReport(viewLines(report), format)));
                });
            }
            // Calling an empty std::function throws, so a missing `summary` counts as an empty
            // line, which turns the entry off.
            const QString line = QString::fromStdString(summary ? summary() : std::string());
            menu->addAction(QStringLiteral("Копировать как строку"), report, [line] {
                    QApplication::clipboard()->setText(line);
                })->setEnabled(!line.isEmpty());
            menu->addAction(QStringLiteral("Сохранить отчет…"), report,
                            [report] { saveReport(report); });
            menu->popup(report->viewport()->mapToGlobal(at));
        });
}

} // namespace torvik
