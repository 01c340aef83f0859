/*
 * Shows a fixed-size box with the program's details and the settings path, and plays a sound
 * whenever it is shown. The constructor only works out where the sound file belongs; the show
 * event creates the folder, copies the embedded sound there if absent, and hands the path to an
 * optional module loaded at run time. A failure along that way ends in silence and leaves the
 * dialog usable.
 */
#include "app/about_dialog.h"

#include "ui/form_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoreApplication>
#include <QLibrary>

namespace torvik {

namespace {

// The chime module lies beside the executable in a build folder, and in the program's own
// library folder when installed. Without it the about box stays silent.
void playChime(const QString& wavPath) {
    const QDir executableFolder(QCoreApplication::applicationDirPath());
    for (const QString& folder : {QStringLiteral("."), QStringLiteral(TORVIK_CHIME_MODULE_DIR)}) {
        QLibrary module(executableFolder.filePath(folder + QStringLiteral("/libtorvik-chime")));
        // resolve loads the library on demand and gives null if the file or the symbol is absent,
        // which moves the loop to the next folder. The cast is unchecked, so the module must
        // export this exact unmangled name with this signature.
        const auto play = reinterpret_cast<void (*)(const char*)>(module.resolve("torvikPlayChime"));
        if (play != nullptr) {
            // The UTF-8 buffer is a temporary that lives only until the call returns. The module
            // itself stays loaded afterwards, since destroying a QLibrary does not unload it.
            play(wavPath.toUtf8().constData());
            return;
        }
    }
}

} // namespace

bool writeSoundOnce(const QString& path) {
    if (QFile::exists(path)) {
        return true;
    }
    // The resource is opened before the target, so a missing resource does not leave an empty file
    // that the existence check would accept next time.
    QFile sound(QStringLiteral(":/about.wav"));
    if (!sound.open(QIODevice::ReadOnly)) {
        return false;
    }
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(sound.readAll()) > 0;
}

AboutDialog::AboutDialog(const QString& configPath, const QString& cacheFolder, QWidget* parent)
    : QDialog(parent), soundPath_(QDir(cacheFolder).filePath(QStringLiteral("temp.wav"))) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Обо мне"));
    setFont(ui::arial(13));
    auto* layout = new QVBoxLayout(this);
    auto* game = new QLabel(QStringLiteral("TORVIK — калькулятор боя v2.81"), this);
    game->setFont(ui::arial(16, true));
    layout->addWidget(game);
    layout->addWidget(new QLabel(QStringLiteral("Расчёт боя по правилам игры TORVIK."), this));
    layout->addWidget(new QLabel(QStringLiteral("Автор: разработчики калькулятора TORVIK, torvik-calc@example.org"), this));
    auto* config = new QLabel(QStringLiteral("Файл настроек: ") + QDir::toNativeSeparators(configPath), this);
    config->setObjectName(QStringLiteral("LabelConfig"));
    config->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(config);
    auto* close = new QPushButton(QStringLiteral("OK"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    // Must come after the last widget is added, because the size hint counts only what the layout
    // already holds.
    setFixedSize(sizeHint());
}

void AboutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const QString& path = soundPath_;
    // The folder has to come first: QFile creates a file but not its parent directories. mkpath
    // also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !writeSoundOnce(path)) {
        return;
    }
    playChime(path);
}

} // namespace torvik
