#pragma once
// "Обо мне": the game's name, the author's contact and a short sound.

#include <QDialog>

namespace torvik {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

// Writes the sound kept in the program's resources to `path` when no file is there yet.
bool writeSoundOnce(const QString& path);

} // namespace torvik
