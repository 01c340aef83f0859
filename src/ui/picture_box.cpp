#include "ui/picture_box.h"

#include <QFileInfo>
#include <QMouseEvent>

namespace torvik::ui {

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) { setScaledContents(true); }

bool PictureBox::loadFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        return false;
    }
    const QPixmap picture(path);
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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void setFormBackground(QWidget* form, const QString& resource) {
    auto* background = form->findChild<PictureBox*>(QStringLiteral("ImageFon"));
    background->setPicture(QPixmap(resource));
    background->lower();
}

} // namespace torvik::ui
