#pragma once
// Pictures of the defender's buildings. They are shown stretched to 37 x 40 under a yellow
// level digit and to 44 x 44 in the building dialog, so the stone is kept dark enough for
// yellow text and the outline bold.

#include <QImage>

namespace torvik::artwork {

inline constexpr int kBuildingPictureSize = 64;

// `kind` 1 fortification (a crenellated wall), 2 ordinary tower, 3 magic tower with a
// glowing orb.
QImage buildingPicture(int kind);

} // namespace torvik::artwork
