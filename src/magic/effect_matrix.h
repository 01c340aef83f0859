#pragma once
// Per unit class, one figure for each effect kind.

#include "data/game_types.h"
#include "magic/effect_settings.h"

#include <array>

namespace torvik {

// matrix[class - 1][kind]
using EffectMatrix = SlotArray<std::array<double, kEffectKindCount>>;

inline double& cell(EffectMatrix& matrix, int unitClass, EffectKind kind) {
    return matrix[static_cast<std::size_t>(unitClass - 1)][static_cast<std::size_t>(kind)];
}
inline double cell(const EffectMatrix& matrix, int unitClass, EffectKind kind) {
    return matrix[static_cast<std::size_t>(unitClass - 1)][static_cast<std::size_t>(kind)];
}

} // namespace torvik
