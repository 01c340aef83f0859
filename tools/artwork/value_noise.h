#pragma once
// Smooth value noise from a fixed seed: the same seed gives the same texture on every build.

#include <cstdint>

namespace torvik::artwork {

class ValueNoise {
  public:
    explicit ValueNoise(std::uint32_t seed) : seed_(seed) {}

    // Smoothly interpolated noise in [0, 1]; lattice points are one unit apart.
    double at(double x, double y) const;

    // `octaves` layers, each twice as fine and half as strong; result in [0, 1].
    double fractal(double x, double y, int octaves) const;

    // Uncorrelated noise in [0, 1] for one whole-number point (grain).
    double grain(int x, int y) const;

  private:
    double lattice(std::int64_t x, std::int64_t y) const;

    std::uint32_t seed_;
};

} // namespace torvik::artwork
