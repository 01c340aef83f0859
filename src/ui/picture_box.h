#pragma once
// A picture control: draws its picture stretched over its rectangle and reports presses and
// clicks with the mouse button used.

#include <QLabel>

namespace torvik::ui {

class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Loads a picture file in the format its suffix names (".png", ".jpg", ...); a missing or
    // unreadable file leaves the picture as it was.
    bool loadFile(const QString& path);
    void setPicture(const QPixmap& picture);

Q_SIGNALS:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// One of the program's embedded pictures (":/png1", ":/title", ...); they are all PNG.
QPixmap embeddedPicture(const QString& resource);

// Puts the picture of the program's resource `resource` into the form's background picture
// "ImageFon", behind every other control.
void setFormBackground(QWidget* form, const QString& resource);

} // namespace torvik::ui
