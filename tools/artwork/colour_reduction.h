#pragma once
// Turns true-colour animation frames into palette indices for GIF, by median cut over all
// frames together so the whole animation shares one palette.

#include "gif_writer.h"

#include <QImage>

#include <vector>

namespace torvik::artwork {

// Pixels with alpha below 128 become the transparent index 0; the others get the nearest of
// at most `maxColours` - 1 colours chosen by median cut. Frames must all have one size.
// Deterministic: the same frames always give the same palette.
GifAnimation reduceToPalette(const std::vector<QImage>& frames, int maxColours,
                             int delayCentiseconds);

} // namespace torvik::artwork
