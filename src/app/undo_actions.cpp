/*
 * Keeps one undo and one redo action, shared by the menu and the window, in step with the history.
 * Choosing one only emits a request signal; whoever listens does the work and calls show again
 * with the new state. An application-wide filter keeps the focused text field from claiming the
 * same keys.
 */
#include "app/undo_actions.h"

#include "calculator/undo_history.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace torvik {
namespace {

// A step named "X" gives "Отменить: X"; without a name the verb stands alone.
QString entryText(const char* verb, const std::string& step) {
    const QString text = QString::fromUtf8(verb);
    return step.empty() ? text : text + QStringLiteral(": ") + QString::fromStdString(step);
}

} // namespace

UndoActions::UndoActions(QWidget* window, QMenu* menu)
    : QObject(window), window_(window), undo_(new QAction(entryText("Отменить", {}), window)),
      redo_(new QAction(entryText("Повторить", {}), window)) {
    undo_->setObjectName(QStringLiteral("ActionUndo"));
    redo_->setObjectName(QStringLiteral("ActionRedo"));
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* action : {undo_, redo_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        // Both start disabled, since there is no history to consult until the first call of show.
        action->setEnabled(false);
        window->addAction(action);
        menu->addAction(action);
    }
    connect(undo_, &QAction::triggered, this, &UndoActions::undoRequested);
    connect(redo_, &QAction::triggered, this, &UndoActions::redoRequested);
    qApp->installEventFilter(this);
}

void UndoActions::show(const UndoHistory& history, bool allowed) {
    undo_->setText(entryText("Отменить", history.undoName()));
    redo_->setText(entryText("Повторить", history.redoName()));
    undo_->setEnabled(allowed && history.canUndo());
    redo_->setEnabled(allowed && history.canRedo());
}

bool UndoActions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        const bool ours =
            undo_->shortcuts().contains(pressed) || redo_->shortcuts().contains(pressed);
        // The window is compared too, so text fields in dialogs keep these keys for their own
        // undo.
        if (ours && widget != nullptr && widget->window() == window_) {
            return true; // not taken by the text field: the window's shortcut runs
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace torvik
