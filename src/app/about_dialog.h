#pragma once
// "Обо мне": the game's name, the author's contact, the Config.ini in use and a short sound.

#include <QDialog>

namespace torvik {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // `configPath` is shown; the sound is written into `cacheFolder` (made when missing).
    AboutDialog(const QString& configPath, const QString& cacheFolder, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString soundPath_;
};

// Writes the sound kept in the program's resources to `path` when no file is there yet.
bool writeSoundOnce(const QString& path);

} // namespace torvik
