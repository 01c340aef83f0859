#pragma once
// One picture showing the whole artwork at the sizes the program shows it, for checking by
// eye: every unit at 33 x 33 over both army panel colours, heroes, buildings with their level
// digit, icons, the animation's frames and the backgrounds with sample text.

#include <QImage>

namespace torvik::artwork {

QImage contactSheet();

} // namespace torvik::artwork
