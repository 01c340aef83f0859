#pragma once
// The about box's sound: a short two-note bell chime, synthesised so no recording is needed.

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace torvik::artwork {

inline constexpr int kChimeSampleRate = 22050;
inline constexpr double kChimeSeconds = 0.6;

// 16-bit mono samples of the chime.
std::vector<std::int16_t> chimeSamples();

// `samples` as a PCM WAV file (RIFF, 16-bit mono at kChimeSampleRate).
QByteArray wavFile(const std::vector<std::int16_t>& samples);

} // namespace torvik::artwork
