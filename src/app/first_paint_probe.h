#pragma once
// For measuring the start and checking an installation: with TORVIK_FIRST_PAINT_PROBE set in
// the environment, the program prints, once the main window has painted for the first time,
//   first-paint-epoch-ns=<wall clock time of that moment, nanoseconds since 1970>
//   pictures=<unit and hero pictures shown>/<places for them>
//   config=<the Config.ini in use>
// on standard output and quits. Without the variable it does nothing.

class QWidget;
class QString;

namespace torvik {

// Watches `window` when the environment asks for it.
void installFirstPaintProbe(QWidget& window, const QString& configPath);

} // namespace torvik
