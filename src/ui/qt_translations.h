#pragma once
// Qt's own texts (dialog buttons, the file dialog, the fields' context menus) in Russian, as the
// rest of the program.

class QCoreApplication;

namespace torvik::ui {

// Loads Qt's Russian translation from Qt's translations folder into `application`. False when
// the translation is not installed; Qt's texts then stay in English.
bool installRussianQtTexts(QCoreApplication& application);

} // namespace torvik::ui
