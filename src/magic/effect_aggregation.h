#pragma once
// Turns a side's magic list into per-class effect figures, writes the side's magic section of
// the report, and combines both sides' effects under the stacking rules and limits.

#include "data/game_types.h"
#include "magic/effect_matrix.h"
#include "magic/effect_settings.h"
#include "magic/magic_list.h"
#include "text/report.h"

namespace torvik {

struct CollectedMagic {
    EffectMatrix own{};     // entries "на себя"
    EffectMatrix hostile{}; // entries "на противника"; they act on the other side
    bool magicShown = false;
};

// The entries that apply on `terrainCode` (1..9) stacked by the current rules. Entries whose
// codes fall outside the dialog's lists are skipped.
CollectedMagic collectMagic(const MagicList& magic, const SiegeInput& siege, int terrainCode,
                            const EffectSettings& settings);

// The side's magic section: header, siege lines, own and hostile blocks.
void writeMagicSection(Report& report, Side side, const CollectedMagic& magic,
                       const SiegeInput& siege);

// situation + own - enemy's hostile, clamped to the limits; the defence cap follows MaxDefence.
EffectMatrix combineEffects(const EffectMatrix& situation, const EffectMatrix& own,
                            const EffectMatrix& enemyHostile, const EffectSettings& settings);

} // namespace torvik
