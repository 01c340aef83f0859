#pragma once
// A small GIF89a writer for looping animations: one global palette, full-size frames, LZW
// data with clear codes whenever the code table fills up.

#include <QByteArray>
#include <QRgb>

#include <cstdint>
#include <vector>

namespace torvik::artwork {

struct GifFrame {
    std::vector<std::uint8_t> indices; // width × height palette indices, row by row
    int delayCentiseconds = 10;
};

struct GifAnimation {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette; // 1..256 colours; alpha is ignored
    int transparentIndex = -1; // a palette index shown as transparent, or -1
    int loopCount = 0;         // 0 repeats forever
    std::vector<GifFrame> frames;
};

// The smallest LZW minimum code size GIF allows for a palette of `colours` entries (2..8).
int gifMinimumCodeSize(std::size_t colours);

// The LZW code stream of `indices` (each below 2^minimumCodeSize), packed least significant
// bit first, before it is cut into sub-blocks.
std::vector<std::uint8_t> lzwCompress(const std::vector<std::uint8_t>& indices,
                                      int minimumCodeSize);

// The whole file. The caller guarantees a non-empty palette of at most 256 colours, at least
// one frame, and frames of width × height indices that are all inside the palette.
QByteArray encodeGif(const GifAnimation& animation);

} // namespace torvik::artwork
