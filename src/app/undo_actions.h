#pragma once
// The window's undo and redo: "Отменить" and "Повторить" in the "Бой" menu with the step's
// name, and Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z anywhere in the window. A count field hands each
// keystroke to the model at once, so the window's undo stands in for a field's own: the keys
// are never left to the focused text field.

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace torvik {

class UndoHistory;

class UndoActions : public QObject {
    Q_OBJECT
  public:
    // Adds both entries to `menu` and their keys to `window`.
    UndoActions(QWidget* window, QMenu* menu);

    // Names the steps and enables what there is to take; nothing while `allowed` is false.
    void show(const UndoHistory& history, bool allowed);
    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }

  Q_SIGNALS:
    void undoRequested();
    void redoRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    QAction* undo_;
    QAction* redo_;
};

} // namespace torvik
