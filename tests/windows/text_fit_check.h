#pragma once
// Measures every text a window shows against the room its control gives it: labels, buttons,
// check boxes, fields, group titles, the items of every choice box (in the closed box and in
// its open list), the cells and column titles of lists and tables, and a window's title in its
// title bar. A text is a misfit when it is wider or taller than that room, or when a
// control lying over it hides part of it.

#include <QStringList>

class QWidget;

namespace torvik::test {

// One line per misfit under `root` among the controls visible in it: the control's name, its
// text and what does not fit.
QStringList textMisfits(QWidget* root);

} // namespace torvik::test
