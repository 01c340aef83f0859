#pragma once
// Hero pictures: a heraldic shield per faction, and the empty hero shown while a side has no
// magic yet (a grey silhouette with a plus, inviting a click).

#include <QImage>

namespace torvik::artwork {

inline constexpr int kHeroPictureSize = 64;

// `faction` 1..5 gives that faction's hero; 0 gives the empty hero.
QImage heroPicture(int faction);

} // namespace torvik::artwork
