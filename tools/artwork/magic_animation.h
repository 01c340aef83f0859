#pragma once
// "dm.gif", the magic dialog's apply button: a round violet seal whose golden sparkle pulses
// and turns while small sparks circle it. Loops forever.

#include <QByteArray>
#include <QImage>

#include <vector>

namespace torvik::artwork {

inline constexpr int kMagicAnimationSize = 40;
inline constexpr int kMagicAnimationFrames = 8;
inline constexpr int kMagicAnimationDelayCentiseconds = 10;

// The frames in true colour, transparent outside the seal.
std::vector<QImage> magicAnimationFrames();

// The finished GIF file.
QByteArray magicAnimationGif();

} // namespace torvik::artwork
