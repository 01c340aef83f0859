/*
 * Shows a pixmap stretched over a label and turns mouse events into signals. Pictures from disk
 * and from the program's resources both pass through readPicture() with a stated format, and
 * setFormBackground() puts a resource picture behind a form's other controls.
 */
#include "ui/picture_box.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>

namespace torvik::ui {
namespace {

// Reads a picture in the format its name says. Without a format, Qt loads every image plugin to
// ask which one reads it, which slows the start.
QPixmap readPicture(const QString& path, const QByteArray& format) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) { setScaledContents(true); }

bool PictureBox::loadFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        return false;
    }
    // The suffix is lowered first, so "Map.PNG" is read as "png".
    const QPixmap picture = readPicture(path, QFileInfo(path).suffix().toLower().toLatin1());
    // Null also covers content that does not match the suffix; setting it would blank the label.
    if (picture.isNull()) {
        return false;
    }
    setPixmap(picture);
    return true;
}

void PictureBox::setPicture(const QPixmap& picture) { setPixmap(picture); }

void PictureBox::mousePressEvent(QMouseEvent* event) {
    Q_EMIT pressed(event->button());
    QLabel::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    Q_EMIT released(event->button());
    // Qt sends the release to the control that was pressed even when the mouse has left it, so a
    // click counts only if the button comes up inside.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

QPixmap embeddedPicture(const QString& resource) {
    return readPicture(resource, "png");
}

void setFormBackground(QWidget* form, const QString& resource) {
    // The form must already hold a PictureBox of this name.
    auto* background = form->findChild<PictureBox*>(QStringLiteral("ImageFon"));
    background->setPicture(embeddedPicture(resource));
    background->lower();
}

} // namespace torvik::ui
