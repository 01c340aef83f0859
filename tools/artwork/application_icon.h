#pragma once
// The program's icon for the desktop's menus: a red heater shield with a gold rim, two crossed
// swords and a gold star, the look of the game's own pictures. One set of shapes serves both
// the PNG sizes and the scalable SVG, so they never drift apart.

#include <QByteArray>
#include <QImage>

#include <vector>

namespace torvik::artwork {

// The sizes the desktop's icon theme is given, in pixels.
inline const std::vector<int> kApplicationIconSizes = {48, 128, 256};

// The icon painted at size × size pixels.
QImage applicationIcon(int size);

// The same icon as an SVG document with a 256 × 256 view box.
QByteArray applicationIconSvg();

} // namespace torvik::artwork
