// The GIF writer is checked by decoding its output with Qt's own GIF reader and comparing
// every pixel of every frame with what was written.

#include "colour_reduction.h"
#include "gif_writer.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace torvik::artwork {
namespace {

// Reading stops at the end of the data and equally at a frame that cannot be decoded, so a damaged
// file shows only as too few frames. Callers therefore check the number of frames before they
// index them.
std::vector<QImage> decodeAll(const QByteArray& gif, int* loopCount = nullptr) {
    // QBuffer needs a byte array it may change, which the const argument is not.
    QByteArray copy = gif;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    std::vector<QImage> frames;
    QImage frame;
    while (reader.read(&frame)) {
        frames.push_back(frame.convertToFormat(QImage::Format_ARGB32));
    }
    if (loopCount != nullptr) {
        *loopCount = reader.loopCount();
    }
    return frames;
}

// The red value alone tells up to 256 entries apart, because 37 is odd and its multiples do not
// repeat within 256 steps. Entry 0 is (0, 40, 255) and entry 1 is (37, 131, 254). A wrong index in
// a decoded picture therefore always shows as a wrong colour.
std::vector<QRgb> spreadPalette(int colours) {
    std::vector<QRgb> palette;
    for (int i = 0; i < colours; ++i) {
        palette.push_back(qRgb((i * 37) % 256, (i * 91 + 40) % 256, (255 - i) % 256));
    }
    return palette;
}

// Counts the pixels of `decoded` that differ from the palette colour of the index written;
// the transparent index must decode with alpha 0.
int mismatches(const QImage& decoded, const GifAnimation& animation, const GifFrame& frame) {
    // Indices run row by row, so pixel (x, y) is at y * width + x. The decoded picture must be at
    // least as large as the animation; the round-trip test checks its size first.
    int wrong = 0;
    for (int y = 0; y < animation.height; ++y) {
        for (int x = 0; x < animation.width; ++x) {
            const std::uint8_t index =
                frame.indices[static_cast<std::size_t>(y * animation.width + x)];
            const QRgb pixel = decoded.pixel(x, y);
            // Only the alpha is compared here, since the colour under a clear pixel has no
            // meaning.
            if (index == animation.transparentIndex) {
                wrong += qAlpha(pixel) == 0 ? 0 : 1;
            } else {
                const QRgb expected = animation.palette[index];
                wrong += (qAlpha(pixel) == 255 && qRed(pixel) == qRed(expected) &&
                          qGreen(pixel) == qGreen(expected) && qBlue(pixel) == qBlue(expected))
                             ? 0
                             : 1;
            }
        }
    }
    return wrong;
}

enum class Pattern { Noise, Checkerboard, Stripes, Constant, Runs };

struct RoundTripCase {
    std::string name;
    int width;
    int height;
    int colours;
    Pattern pattern;
    int frames;
};

// Gives one index per pixel, row by row, each below `colours`, which may be at most 256 to fit a
// byte. Checkerboard uses only 0 and 1 and so needs two colours or more. `frame` shifts the
// regular patterns, so that successive frames differ.
std::vector<std::uint8_t> fill(Pattern pattern, int width, int height, int colours, int frame) {
    // A fixed seed for each frame number gives the same noise in each run, so a failure can be
    // repeated.
    std::mt19937 random(static_cast<std::uint32_t>(1234 + frame));
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int value = 0;
            switch (pattern) {
            case Pattern::Noise:
                value = static_cast<int>(random() % static_cast<std::uint32_t>(colours));
                break;
            case Pattern::Checkerboard:
                value = (x + y + frame) % 2;
                break;
            case Pattern::Stripes:
                value = (x / 3 + frame) % colours;
                break;
            case Pattern::Constant:
                value = frame % colours;
                break;
            case Pattern::Runs:
                // Seven equal pixels at a time, and each row starts three values further: with
                // frame 0, row 1 begins with seven pixels of 3.
                value = (x / 7 + y * 3 + frame) % colours;
                break;
            }
            indices.push_back(static_cast<std::uint8_t>(value));
        }
    }
    return indices;
}

// The test framework finds this by its name and prints the case's name in place of its raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.name;
}

class GifRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Writes all frames with one shared palette, then decodes them and compares each pixel with the
// index that went in.
TEST_P(GifRoundTrip, DecodesToTheFramesWritten) {
    const RoundTripCase& c = GetParam();
    GifAnimation animation;
    animation.width = c.width;
    animation.height = c.height;
    animation.palette = spreadPalette(c.colours);
    for (int i = 0; i < c.frames; ++i) {
        animation.frames.push_back({fill(c.pattern, c.width, c.height, c.colours, i), 7 + i});
    }
    int loops = 0;
    const std::vector<QImage> decoded = decodeAll(encodeGif(animation), &loops);

    // Must stop on a difference, as the loop below uses the same index for both lists.
    ASSERT_EQ(decoded.size(), animation.frames.size());
    EXPECT_EQ(loops, -1) << "a loop count of 0 means forever";
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        ASSERT_EQ(decoded[i].size(), QSize(c.width, c.height)) << "frame " << i;
        EXPECT_EQ(mismatches(decoded[i], animation, animation.frames[i]), 0) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, GifRoundTrip,
    ::testing::Values(
        // Random data fills the 4096-entry code table many times over: clear codes mid-frame.
        RoundTripCase{"NoiseWith256Colours", 160, 120, 256, Pattern::Noise, 2},
        RoundTripCase{"NoiseWith4Colours", 200, 150, 4, Pattern::Noise, 1},
        RoundTripCase{"CheckerboardWith2Colours", 33, 17, 2, Pattern::Checkerboard, 2},
        RoundTripCase{"StripesWith16Colours", 64, 64, 16, Pattern::Stripes, 3},
        RoundTripCase{"ConstantLargeImage", 400, 400, 3, Pattern::Constant, 2},
        RoundTripCase{"RunsWith256Colours", 300, 200, 256, Pattern::Runs, 1},
        RoundTripCase{"SinglePixel", 1, 1, 2, Pattern::Constant, 1}),
    [](const ::testing::TestParamInfo<RoundTripCase>& param) { return param.param.name; });

// Code widths change at table sizes 2^n; ending a frame right at such a step must still give
// the end code the width the decoder expects. Every length up to a few hundred crosses the
// steps for small palettes.
TEST(GifWriter, DecodesEveryShortLengthForSmallPalettes) {
    // For 2 and 4 colours the code size is the same, 2 bits, but the noise differs; 8 colours need
    // 3 bits.
    for (const int colours : {2, 4, 8}) {
        for (int length = 1; length <= 400; ++length) {
            GifAnimation animation;
            animation.width = length;
            animation.height = 1;
            animation.palette = spreadPalette(colours);
            // The length takes the place of the frame number, so each length gets noise of its
            // own. With a height of 1, it is also the number of indices.
            animation.frames.push_back({fill(Pattern::Noise, length, 1, colours, length), 5});
            const std::vector<QImage> decoded = decodeAll(encodeGif(animation));
            ASSERT_EQ(decoded.size(), 1U) << colours << " colours, length " << length;
            ASSERT_EQ(mismatches(decoded[0], animation, animation.frames[0]), 0)
                << colours << " colours, length " << length;
        }
    }
}

// A strict reading of an LZW code stream as GIF defines it, written apart from the encoder:
// it must open with a clear code, widen codes exactly when the table reaches 2^width, end
// with the end code at the width the decoder then expects, and leave only padding after it.
// Qt's reader stops once it has every pixel, so it cannot see a wrong end code.
std::optional<std::vector<std::uint8_t>> strictLzwDecode(const std::vector<std::uint8_t>& bytes,
                                                         int minimumCodeSize) {
    // For a minimum code size of 2 the values 0 to 3 are colours, 4 clears, 5 ends, and the first
    // free code is 6. Codes start 3 bits wide.
    const auto clearCode = std::size_t{1} << minimumCodeSize;
    const std::size_t endCode = clearCode + 1;
    std::size_t bit = 0;
    int width = minimumCodeSize + 1;
    auto read = [&]() -> std::optional<std::size_t> {
        // A code that is only partly there counts as missing; the position is not moved then.
        if (bit + static_cast<std::size_t>(width) > bytes.size() * 8) {
            return std::nullopt;
        }
        std::size_t code = 0;
        for (int i = 0; i < width; ++i, ++bit) {
            // Codes are packed from the lowest bit of each byte upwards and may run over into the
            // next byte.
            if ((bytes[bit / 8] >> (bit % 8) & 1U) != 0) {
                code |= std::size_t{1} << i;
            }
        }
        return code;
    };
    std::vector<std::vector<std::uint8_t>> table;
    auto reset = [&] {
        // The two extra empty entries stand for the clear and end codes, so an entry's place in
        // the table is its code.
        table.assign(clearCode + 2, {});
        for (std::size_t i = 0; i < clearCode; ++i) {
            table[i] = {static_cast<std::uint8_t>(i)};
        }
        width = minimumCodeSize + 1;
    };

    // An empty stream is refused here as well, because an empty optional equals no value.
    if (read() != clearCode) {
        return std::nullopt;
    }
    reset();
    std::vector<std::uint8_t> out;
    bool hasPrevious = false; // false right after a clear code
    std::size_t previous = 0;
    for (;;) {
        const std::optional<std::size_t> code = read();
        if (!code) {
            return std::nullopt; // ran out before the end code
        }
        if (*code == clearCode) {
            reset();
            hasPrevious = false;
            continue;
        }
        if (*code == endCode) {
            break;
        }
        std::vector<std::uint8_t> entry;
        if (*code < table.size()) {
            entry = table[*code];
        } else if (*code == table.size() && hasPrevious) {
            // This code names the entry that is only now being made. It can only be the previous
            // entry with its own first value added: after {1, 2} it stands for {1, 2, 1}.
            entry = table[previous];
            entry.push_back(entry.front());
        } else {
            return std::nullopt;
        }
        // The first code after a clear adds nothing, having no predecessor. At 4096 entries the
        // table is full, as codes go no wider than 12 bits, and it stays as it is until the next
        // clear code.
        if (hasPrevious && table.size() < 4096) {
            std::vector<std::uint8_t> added = table[previous];
            added.push_back(entry.front());
            table.push_back(std::move(added));
            // With a minimum code size of 2 the table starts with 6 entries. The second code makes
            // it 7 and the third 8 = 2^3, so the fourth code is read with 4 bits.
            if (table.size() == (std::size_t{1} << width) && width < 12) {
                ++width;
            }
        }
        out.insert(out.end(), entry.begin(), entry.end());
        previous = *code;
        hasPrevious = true;
    }
    // The bits read, rounded up to whole bytes, must be the full length: a stream of 17 bits has
    // to take exactly 3 bytes.
    if ((bit + 7) / 8 != bytes.size()) {
        return std::nullopt; // more than padding after the end code
    }
    return out;
}

TEST(LzwCodeStream, StrictReadingGivesBackEveryInput) {
    // One generator serves all lengths, so the inputs differ from each other yet are the same in
    // each run.
    std::mt19937 random(99);
    for (const int bits : {2, 3, 8}) {
        const std::uint32_t colours = 1U << bits;
        // Every short length crosses each width step, and the long one fills the table again
        // and again.
        std::vector<std::size_t> lengths;
        // Length 0 is included: even an empty input must give a clear code and an end code.
        for (std::size_t n = 0; n <= 600; ++n) {
            lengths.push_back(n);
        }
        lengths.push_back(30000);
        for (const std::size_t length : lengths) {
            std::vector<std::uint8_t> input(length);
            for (std::uint8_t& value : input) {
                value = static_cast<std::uint8_t>(random() % colours);
            }
            const auto decoded = strictLzwDecode(lzwCompress(input, bits), bits);
            ASSERT_TRUE(decoded.has_value()) << bits << " bits, length " << length;
            ASSERT_EQ(*decoded, input) << bits << " bits, length " << length;
        }
    }
}

TEST(GifWriter, TransparentIndexDecodesAsClearPixels) {
    GifAnimation animation;
    animation.width = 8;
    animation.height = 8;
    animation.palette = spreadPalette(4);
    // Stripes are three pixels wide and start with 0, so columns 0 to 2 must come out clear and
    // the rest painted.
    animation.transparentIndex = 0;
    animation.frames.push_back({fill(Pattern::Stripes, 8, 8, 4, 0), 10});
    const std::vector<QImage> decoded = decodeAll(encodeGif(animation));
    ASSERT_EQ(decoded.size(), 1U);
    EXPECT_EQ(mismatches(decoded[0], animation, animation.frames[0]), 0);
    EXPECT_EQ(qAlpha(decoded[0].pixel(0, 0)), 0);
}

TEST(GifWriter, MinimumCodeSizeFollowsThePaletteSize) {
    // The size is the number of bits that can name each colour, with 2 as the least: 4 colours
    // need 2 bits, 5 already need 3, and 1 or 2 colours stay at 2.
    const std::pair<std::size_t, int> cases[] = {{1, 2},  {2, 2},  {4, 2},   {5, 3},
                                                 {16, 4}, {17, 5}, {128, 7}, {256, 8}};
    for (const auto& [colours, bits] : cases) {
        EXPECT_EQ(gifMinimumCodeSize(colours), bits) << colours << " colours";
    }
}

// Repeats the colours in reading order across row ends. Six colours on a width of 12 give the same
// row each time; a single colour fills the picture.
QImage frameOf(int width, int height, const std::vector<QRgb>& colours) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, colours[static_cast<std::size_t>(x + y * width) % colours.size()]);
        }
    }
    return image;
}

TEST(ColourReduction, KeepsFewColoursExactlyAndClearPixelsClear) {
    const std::vector<QRgb> colours = {qRgb(255, 0, 0),   qRgb(0, 128, 0),     qRgb(10, 20, 30),
                                       qRgba(0, 0, 0, 0), qRgb(250, 250, 250), qRgba(9, 9, 9, 100)};
    // The second frame brings a colour the first lacks, so the shared palette has to be built from
    // both.
    const std::vector<QImage> frames = {frameOf(12, 5, colours), frameOf(12, 5, {qRgb(1, 2, 3)})};
    const GifAnimation animation = reduceToPalette(frames, 256, 10);
    const std::vector<QImage> decoded = decodeAll(encodeGif(animation));

    ASSERT_EQ(decoded.size(), 2U);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 12; ++x) {
                const QRgb original = frames[f].pixel(x, y);
                const QRgb back = decoded[f].pixel(x, y);
                // A GIF pixel is either clear or opaque. Alpha 100 is below the limit of 128 and
                // must become clear, though its colour is not black.
                if (qAlpha(original) < 128) {
                    EXPECT_EQ(qAlpha(back), 0) << "frame " << f << " at " << x << "," << y;
                } else {
                    EXPECT_EQ(back, original) << "frame " << f << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(ColourReduction, ManyColoursFitThePaletteWithSmallError) {
    // 256 * 16 = 4096 different colours, far more than the palette can hold, so colours must be
    // merged.
    QImage gradient(256, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 256; ++x) {
            gradient.setPixel(x, y, qRgb(x, y * 16, 255 - x));
        }
    }
    const GifAnimation animation = reduceToPalette({gradient}, 64, 10);
    EXPECT_LE(animation.palette.size(), 64U);
    const std::vector<QImage> decoded = decodeAll(encodeGif(animation));
    ASSERT_EQ(decoded.size(), 1U);
    // The largest error of any channel in any pixel, so one badly matched pixel is enough to fail
    // and no average can hide it.
    int worst = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 256; ++x) {
            const QRgb a = gradient.pixel(x, y);
            const QRgb b = decoded[0].pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    }
    // 63 boxes over this 256 x 16 grid leave about 8 x 8 grid cells each: some 32 steps of red
    // and blue and two green steps (32). The nearest palette colour lies within one box.
    EXPECT_LT(worst, 32);
}

} // namespace
} // namespace torvik::artwork
