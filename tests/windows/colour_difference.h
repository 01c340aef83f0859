#pragma once
// How different two colours look: CIEDE2000 in CIELAB under D65. About 1 is the least a
// careful eye sees side by side; lines of a chart need tens to be told apart at a glance.

#include <QColor>

namespace torvik::test {

double colourDifference(const QColor& first, const QColor& second);

} // namespace torvik::test
