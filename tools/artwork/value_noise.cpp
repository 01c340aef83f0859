/*
 * Produces repeatable noise by hashing whole-number grid points with the seed. Smooth values blend
 * the four corners around a point, octaves sum such blends, and grain reads one corner directly.
 * The seed is the only state, so calls may come in any order.
 */
#include "value_noise.h"

#include <cmath>

namespace torvik::artwork {
namespace {

std::uint32_t mixBits(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

double smoothStep(double t) {
    return t * t * (3.0 - 2.0 * t);
}

} // namespace

double ValueNoise::lattice(std::int64_t x, std::int64_t y) const {
    const auto ux = static_cast<std::uint32_t>(x);
    // Negative coordinates wrap modulo 2^32, so -1 becomes 0xffffffff and still hashes
    // consistently.
    const auto uy = static_cast<std::uint32_t>(y);
    const std::uint32_t h = mixBits(ux * 0x9e3779b1U ^ mixBits(uy + seed_ * 0x85ebca6bU));
    return h / 4294967295.0;
}

double ValueNoise::at(double x, double y) const {
    // Floor, unlike truncation, keeps the fraction right below zero: -0.25 gives cell -1 and
    // fraction 0.75.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx);
    const auto iy = static_cast<std::int64_t>(fy);
    const double tx = smoothStep(x - fx);
    const double ty = smoothStep(y - fy);
    const double top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * tx;
    const double bottom =
        lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

double ValueNoise::fractal(double x, double y, int octaves) const {
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave is shifted so the lattices do not line up.
        sum += weight * at(x + 17.31 * i, y + 9.73 * i);
        total += weight;
        x *= 2.0;
        y *= 2.0;
        weight *= 0.5;
    }
    // Dividing by the summed weights restores the range; three octaves total 1.75. At least one
    // octave is required.
    return sum / total;
}

double ValueNoise::grain(int x, int y) const {
    return lattice(x, y);
}

} // namespace torvik::artwork
