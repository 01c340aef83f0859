/*
 * Turns frames into indexed GIF data in three passes. The first counts how many sufficiently
 * opaque pixels each colour has over all frames. The second puts those colours in one box and
 * keeps splitting boxes until the slots are used up or nothing can be split, then averages each
 * box into a palette entry. The third matches each counted colour to its nearest entry and
 * rewrites the frames through that map. Counting and rewriting must use the same alpha threshold
 * and colour key, because the second relies on what the first recorded.
 */
#include "colour_reduction.h"

#include <algorithm>
#include <array>
#include <map>

namespace torvik::artwork {
namespace {

// A distinct colour and its pixel count over all frames. Boxes are filled from the histogram's
// keys, so no colour occurs twice in them.
struct ColourCount {
    std::array<int, 3> rgb;
    long count;
};

using Box = std::vector<ColourCount>;

// An empty box would give 0 - 255 = -255, so callers must pass at least one colour.
int channelRange(const Box& box, int channel) {
    int low = 255;
    int high = 0;
    for (const ColourCount& c : box) {
        low = std::min(low, c.rgb[static_cast<std::size_t>(channel)]);
        high = std::max(high, c.rgb[static_cast<std::size_t>(channel)]);
    }
    return high - low;
}

int widestChannel(const Box& box) {
    int best = 0;
    for (int channel = 1; channel < 3; ++channel) {
        if (channelRange(box, channel) > channelRange(box, best)) {
            best = channel;
        }
    }
    return best;
}

// Splits at the weighted median of the widest channel; both halves keep at least one colour.
std::pair<Box, Box> split(Box box) {
    const auto channel = static_cast<std::size_t>(widestChannel(box));
    std::sort(box.begin(), box.end(), [channel](const ColourCount& a, const ColourCount& b) {
        if (a.rgb[channel] != b.rgb[channel]) {
            return a.rgb[channel] < b.rgb[channel];
        }
        // Equal channel values fall back to the whole colour. std::sort is not stable, so without
        // this the cut, and with it the palette, could vary between library implementations.
        return a.rgb < b.rgb;
    });
    long total = 0;
    for (const ColourCount& c : box) {
        total += c.count;
    }
    long running = 0;
    std::size_t cut = 1;
    // Stopping before the last element keeps the second half non-empty. Counts 1, 1, 1, 5 never
    // reach half of 8 within the loop and cut at 3; counts 5, 1, 1 cut at 1 because 2 * 5 >= 7.
    for (std::size_t i = 0; i + 1 < box.size(); ++i) {
        running += box[i].count;
        cut = i + 1;
        if (2 * running >= total) {
            break;
        }
    }
    Box second(box.begin() + static_cast<std::ptrdiff_t>(cut), box.end());
    box.resize(cut);
    return {std::move(box), std::move(second)};
}

QRgb average(const Box& box) {
    std::array<long, 3> sum{};
    long total = 0;
    for (const ColourCount& c : box) {
        for (std::size_t i = 0; i < 3; ++i) {
            sum[i] += c.rgb[i] * c.count;
        }
        total += c.count;
    }
    // Adding half the divisor rounds to nearest: a sum of 5 over 2 pixels gives (5 + 1) / 2 = 3.
    // The box must not be empty, or this divides by zero.
    auto channel = [&](std::size_t i) { return static_cast<int>((sum[i] + total / 2) / total); };
    return qRgb(channel(0), channel(1), channel(2));
}

// Weighted squared distance in which green counts most and blue least. Results are only compared,
// so no root is taken; the largest, 9 * 255 * 255 = 585225, fits an int.
int distance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

} // namespace

GifAnimation reduceToPalette(const std::vector<QImage>& frames, int maxColours,
                             int delayCentiseconds) {
    std::vector<QImage> argb;
    std::map<QRgb, long> histogram;
    for (const QImage& frame : frames) {
        argb.push_back(frame.convertToFormat(QImage::Format_ARGB32));
        const QImage& image = argb.back();
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(line[x]) >= 128) {
                    // qRgb drops the alpha, so shades that differ only in opacity share one entry.
                    ++histogram[qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x]))];
                }
            }
        }
    }

    std::vector<Box> boxes(1);
    for (const auto& [colour, count] : histogram) {
        boxes.front().push_back({{qRed(colour), qGreen(colour), qBlue(colour)}, count});
    }
    // One entry is kept for transparency, so 256 leaves 255 for boxes. Indices are stored in eight
    // bits, so maxColours must not exceed 256.
    const auto colourSlots = static_cast<std::size_t>(std::max(1, maxColours - 1));
    while (boxes.size() < colourSlots) {
        // Split the box that spans the most, weighted by how many pixels it covers.
        std::size_t pick = boxes.size();
        long bestScore = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].size() < 2) {
                continue;
            }
            long pixels = 0;
            for (const ColourCount& c : boxes[i]) {
                pixels += c.count;
            }
            // A range of 10 over 1000 pixels scores 10000 and is split before a range of 200 over
            // 40 pixels, which scores 8000.
            const long score = channelRange(boxes[i], widestChannel(boxes[i])) * pixels;
            if (score > bestScore) {
                bestScore = score;
                pick = i;
            }
        }
        // Two distinct colours always score above zero, so no pick means that every box is down to
        // one colour or none.
        if (pick == boxes.size()) {
            break;
        }
        auto [first, second] = split(std::move(boxes[pick]));
        boxes[pick] = std::move(first);
        boxes.push_back(std::move(second));
    }

    GifAnimation animation;
    animation.width = frames.empty() ? 0 : frames.front().width();
    animation.height = frames.empty() ? 0 : frames.front().height();
    animation.transparentIndex = 0;
    animation.palette.push_back(qRgb(0, 0, 0));
    for (const Box& box : boxes) {
        // When no pixel is opaque enough, the starting box stays empty and the palette holds just
        // the transparent entry.
        if (!box.empty()) {
            animation.palette.push_back(average(box));
        }
    }

    std::map<QRgb, std::uint8_t> nearest;
    for (const auto& [colour, count] : histogram) {
        // The search starts at 1 so that opaque black is never matched to the transparent entry,
        // which is also stored as black.
        std::size_t best = 1;
        for (std::size_t i = 2; i < animation.palette.size(); ++i) {
            if (distance(colour, animation.palette[i]) <
                distance(colour, animation.palette[best])) {
                best = i;
            }
        }
        nearest[colour] = static_cast<std::uint8_t>(best);
    }
    for (const QImage& image : argb) {
        GifFrame frame;
        frame.delayCentiseconds = delayCentiseconds;
        frame.indices.reserve(static_cast<std::size_t>(image.width() * image.height()));
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = line[x];
                frame.indices.push_back(
                    qAlpha(pixel) < 128 ? 0
                                        : nearest[qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel))]);
            }
        }
        animation.frames.push_back(std::move(frame));
    }
    return animation;
}

} // namespace torvik::artwork
