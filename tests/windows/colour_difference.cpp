/*
 * Turns two colours into one distance by way of CIELAB. Each sRGB value is made linear, weighted
 * into XYZ and scaled by the D65 white, then passed through a cube root to give lightness and two
 * opponent axes. The distance weights differences in lightness, chroma and hue by how strongly the
 * eye notices them there. Nothing is kept between calls.
 */
#include "colour_difference.h"

#include <array>
#include <cmath>
#include <numbers>

namespace torvik::test {
namespace {

using Lab = std::array<double, 3>;

double radians(double degrees) { return degrees * std::numbers::pi / 180; }
double degrees(double radians) { return radians * 180 / std::numbers::pi; }

Lab toLab(const QColor& colour) {
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double r = linear(colour.redF());
    const double g = linear(colour.greenF());
    const double b = linear(colour.blueF());
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

} // namespace

double colourDifference(const QColor& first, const QColor& second) {
    const auto [l1, a1, b1] = toLab(first);
    const auto [l2, a2, b2] = toLab(second);
    const double meanChroma = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2;
    const double pow7 = std::pow(meanChroma, 7);
    // Near 0.5 for greyish pairs and near 0 for vivid ones, so only weak colours have their a axis
    // stretched. The 25^7 term keeps the divisor above zero even when both chromas are 0.
    const double g = 0.5 * (1 - std::sqrt(pow7 / (pow7 + std::pow(25.0, 7))));
    const double a1p = (1 + g) * a1;
    const double a2p = (1 + g) * a2;
    const double c1 = std::hypot(a1p, b1);
    const double c2 = std::hypot(a2p, b2);
    const auto hue = [](double b, double a) { return std::fmod(degrees(std::atan2(b, a)) + 360, 360); };
    const double h1 = hue(b1, a1p);
    const double h2 = hue(b2, a2p);
    double dh = h2 - h1;
    // Black has a and b of exactly 0, hence no hue, so no hue difference is counted.
    if (c1 * c2 == 0) {
        dh = 0;
    } else if (dh > 180) {
        // Takes the short way round the circle: hues 10 and 350 differ by 340, which becomes -20.
        dh -= 360;
    } else if (dh < -180) {
        dh += 360;
    }
    const double dL = l2 - l1;
    const double dC = c2 - c1;
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2));
    const double meanL = (l1 + l2) / 2;
    const double meanC = (c1 + c2) / 2;
    // With a zero chroma on one side its hue is 0, so the sum is the other colour's hue. Otherwise
    // 350 and 10 average to 0, not 180.
    double meanH = h1 + h2;
    if (c1 * c2 != 0) {
        meanH = std::abs(h1 - h2) <= 180 ? (h1 + h2) / 2 : (h1 + h2 + (h1 + h2 < 360 ? 360 : -360)) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(meanH - 30)) + 0.24 * std::cos(radians(2 * meanH)) +
                     0.32 * std::cos(radians(3 * meanH + 6)) - 0.20 * std::cos(radians(4 * meanH - 63));
    const double rotation = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double meanPow7 = std::pow(meanC, 7);
    const double rc = 2 * std::sqrt(meanPow7 / (meanPow7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    const double sc = 1 + 0.045 * meanC;
    const double sh = 1 + 0.015 * meanC * t;
    const double rt = -std::sin(radians(2 * rotation)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

} // namespace torvik::test
