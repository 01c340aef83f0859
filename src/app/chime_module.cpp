// The about box's chime in a module of its own: Qt Multimedia and the sound libraries it brings
// are loaded when the chime first plays, not with the window.

#include <QCoreApplication>
#include <QSoundEffect>
#include <QUrl>

extern "C" Q_DECL_EXPORT void torvikPlayChime(const char* wavPath) {
    static auto* effect = new QSoundEffect(QCoreApplication::instance());
    effect->setSource(QUrl::fromLocalFile(QString::fromUtf8(wavPath)));
    effect->play();
}
