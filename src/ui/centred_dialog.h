#pragma once
// Dialogs open centred on the main window, the first opening included. Qt's own placement
// guesses the dialog's frame before the dialog has one, so its first opening lands elsewhere
// than the later ones; placing the client area itself needs no frame.

class QWidget;

namespace torvik::ui {

// From now on every showing of `dialog` puts its client area's centre on that of `window`.
void openCentredOn(QWidget* dialog, const QWidget* window);

} // namespace torvik::ui
