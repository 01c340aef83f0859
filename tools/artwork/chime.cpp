#include "chime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torvik::artwork {
namespace {

struct Note {
    double start;     // seconds
    double frequency; // Hz
    double loudness;
};

// A bell-like tone: a few partials, each dying away faster the higher it is.
double bell(double t, double frequency) {
    if (t < 0.0) {
        return 0.0;
    }
    struct Partial {
        double ratio;
        double amplitude;
        double decay; // seconds to fall to 1/e
    };
    constexpr Partial partials[] = {
        {1.0, 1.0, 0.22}, {2.0, 0.35, 0.12}, {3.01, 0.15, 0.07}, {4.2, 0.06, 0.05}};
    const double attack = std::min(1.0, t / 0.004); // 4 ms, so the start does not click
    double value = 0.0;
    for (const Partial& p : partials) {
        value += p.amplitude * std::exp(-t / p.decay) *
                 std::sin(2.0 * std::numbers::pi * frequency * p.ratio * t);
    }
    return attack * value;
}

void putText(QByteArray& out, const char* text) {
    out.append(text);
}

void putLittleEndian(QByteArray& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.append(static_cast<char>((value >> (8 * i)) & 0xffU));
    }
}

} // namespace

std::vector<std::int16_t> chimeSamples() {
    // E6 then B6: a rising fifth, bright and friendly.
    constexpr Note notes[] = {{0.0, 1318.51, 0.55}, {0.11, 1975.53, 0.45}};
    const auto count = static_cast<std::size_t>(std::lround(kChimeSeconds * kChimeSampleRate));
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kChimeSampleRate;
        double value = 0.0;
        for (const Note& note : notes) {
            value += note.loudness * bell(t - note.start, note.frequency);
        }
        // The last 30 ms fade to silence so the sound ends cleanly.
        const double tail = std::clamp((kChimeSeconds - t) / 0.03, 0.0, 1.0);
        value *= 0.7 * tail;
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
    }
    return samples;
}

QByteArray wavFile(const std::vector<std::int16_t>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    QByteArray out;
    putText(out, "RIFF");
    putLittleEndian(out, 36U + dataBytes, 4);
    putText(out, "WAVE");
    putText(out, "fmt ");
    putLittleEndian(out, 16U, 4);
    putLittleEndian(out, 1U, 2); // PCM
    putLittleEndian(out, 1U, 2); // mono
    putLittleEndian(out, static_cast<std::uint32_t>(kChimeSampleRate), 4);
    putLittleEndian(out, static_cast<std::uint32_t>(kChimeSampleRate) * 2U, 4); // bytes per second
    putLittleEndian(out, 2U, 2);                                                // bytes per frame
    putLittleEndian(out, 16U, 2);                                               // bits per sample
    putText(out, "data");
    putLittleEndian(out, dataBytes, 4);
    for (const std::int16_t sample : samples) {
        putLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

} // namespace torvik::artwork
