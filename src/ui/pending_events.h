#pragma once
// Lets the window take in what is waiting (paints, clicks, keys) in the middle of a long
// computation, and hands the processor back to that computation in the state it found it.

namespace torvik::ui {

// Processes the pending events. Qt's painting code may leave the upper halves of the AVX
// registers in use; the calculator's own code, built for every x86-64 processor, then pays a
// penalty on each of its vector instructions until they are cleared (the optimiser ran a third
// slower after a repaint). So they are cleared on the way out.
void processPendingEvents();

} // namespace torvik::ui
