#include "ui/centred_dialog.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace torvik::ui {
namespace {

class CentreOnShow : public QObject {
  public:
    CentreOnShow(QWidget* dialog, const QWidget* window)
        : QObject(dialog), dialog_(dialog), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The show event comes before the window is mapped: the place set here is where it opens.
        if (watched == dialog_ && event->type() == QEvent::Show && window_ != nullptr) {
            const QPoint centre = window_->mapToGlobal(window_->rect().center());
            dialog_->setGeometry(QRect(centre - dialog_->rect().center(), dialog_->size()));
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget* dialog_;
    QPointer<const QWidget> window_;
};

} // namespace

void openCentredOn(QWidget* dialog, const QWidget* window) {
    dialog->installEventFilter(new CentreOnShow(dialog, window));
}

} // namespace torvik::ui
