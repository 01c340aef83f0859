#include "app/about_dialog.h"

#include "ui/form_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#ifdef TORVIK_HAVE_SOUND
#include <QSoundEffect>
#include <QUrl>
#endif

namespace torvik {

bool writeSoundOnce(const QString& path) {
    if (QFile::exists(path)) {
        return true;
    }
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
    setFixedSize(sizeHint());
}

void AboutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const QString& path = soundPath_;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !writeSoundOnce(path)) {
        return;
    }
#ifdef TORVIK_HAVE_SOUND
    auto* effect = new QSoundEffect(this);
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
#endif
}

} // namespace torvik
