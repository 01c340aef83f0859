/*
 * Computes a paper texture pixel by pixel from three noise fields and a few smooth shading terms.
 * The broad noise shifts the base colour towards or away from a stain colour; the finer noise, the
 * height and the distance from the centre form one brightness factor that is then applied to all
 * three channels. The window backgrounds differ only in the size, seed and base colour they pass
 * in.
 */
#include "parchment.h"

#include "value_noise.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace torvik::artwork {
namespace {

int shadeChannel(int channel, double factor) {
    // The factor can exceed 1, so a light channel could pass 255 without the clamp.
    return std::clamp(static_cast<int>(std::lround(channel * factor)), 0, 255);
}

} // namespace

QImage parchment(const ParchmentStyle& style) {
    const int width = style.size.width();
    const int height = style.size.height();
    QImage image(width, height, QImage::Format_RGB32);
    const ValueNoise blotches(style.seed);
    const ValueNoise fibres(style.seed + 1U);
    const ValueNoise grain(style.seed + 2U);
    const QColor warm(0xb8, 0x96, 0x5a); // stain colour the blotches lean towards

    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Sampling at pixel centres makes the shading symmetrical between opposite edges.
        const double v = (y + 0.5) / height;
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width;
            // Large soft stains, fine horizontal fibres and a faint grain; all small so the
            // texture stays quiet under text.
            const double stain = blotches.fractal(x / 190.0, y / 150.0, 4) - 0.5;
            // Dividing y by 3.5 but x by 70 stretches the noise twentyfold sideways, which turns
            // spots into fibres.
            const double fibre = fibres.fractal(x / 70.0, y / 3.5, 2) - 0.5;
            const double speck = grain.grain(x, y) - 0.5;
            // Lighter towards the top, a gentle darkening towards the edges.
            const double dx = (u - 0.5) * 2.0;
            const double dy = (v - 0.5) * 2.0;
            // The value is 0 at the centre, about 0.35 at the middle of a side and 1 in a corner,
            // so a corner loses 9 percent of its light and a side about 3.
            const double edge = std::pow(std::min(1.0, (dx * dx + dy * dy) / 2.0), 1.5);
            const double light =
                1.0 + 0.035 * (0.5 - v) - 0.09 * edge + 0.032 * fibre + 0.02 * speck;
            // Negative values move away from the stain colour and lighten the paper. The limits
            // are uneven, so stains may go deeper than highlights: a base red of 238 against a
            // stain red of 184 stays within 226 to 244.
            const double stainMix = std::clamp(stain * 0.55, -0.12, 0.22);
            const int r = style.base.red() +
                          static_cast<int>(std::lround((warm.red() - style.base.red()) * stainMix));
            const int g =
                style.base.green() +
                static_cast<int>(std::lround((warm.green() - style.base.green()) * stainMix));
            const int b =
                style.base.blue() +
                static_cast<int>(std::lround((warm.blue() - style.base.blue()) * stainMix));
            line[x] = qRgb(shadeChannel(r, light), shadeChannel(g, light), shadeChannel(b, light));
        }
    }
    return image;
}

QImage mainBackground() {
    // Each background uses its seed and the next two, so seeds must differ by at least 3 to avoid
    // sharing a noise field.
    return parchment({QSize(918, 423), 1207U, QColor(0xee, 0xe3, 0xc8)});
}

QImage buildingDialogBackground() {
    return parchment({QSize(243, 147), 2207U, QColor(0xea, 0xdf, 0xc2)});
}

QImage exactValuesBackground() {
    return parchment({QSize(651, 126), 3207U, QColor(0xec, 0xe1, 0xc5)});
}

} // namespace torvik::artwork
