// torvik-artwork OUTPUT_DIR            draws the program's pictures and sound into OUTPUT_DIR
// torvik-artwork --contact-sheet OUT   draws one overview picture of them all into OUT

#include "artwork_set.h"
#include "contact_sheet.h"

#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "torvik-artwork: %s\n", message.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // Drawing text needs a GUI application, but the build machine may have no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments().mid(1);
    const QString usage =
        QStringLiteral("usage: torvik-artwork OUTPUT_DIR | torvik-artwork --contact-sheet OUT.png");

    if (arguments.size() == 2 && arguments[0] == QLatin1String("--contact-sheet")) {
        QSaveFile out(arguments[1]);
        if (!out.open(QIODevice::WriteOnly) || !torvik::artwork::contactSheet().save(&out, "PNG") ||
            !out.commit()) {
            return fail(QStringLiteral("cannot write %1: %2").arg(arguments[1], out.errorString()));
        }
        return 0;
    }
    if (arguments.size() != 1 || arguments[0].startsWith(QLatin1Char('-'))) {
        return fail(usage);
    }
    const QString error = torvik::artwork::writeArtwork(arguments[0]);
    if (!error.isEmpty()) {
        return fail(error);
    }
    return 0;
}
