#pragma once
// The strikes of one round. Both take the striker's start-of-round snapshot and the target's
// current state and return the target's new state; the striker is never changed.
// The battle driver uses the in-place forms of engine/combat_side.h; these serve callers that
// hold plain records.

#include "engine/battle_records.h"

namespace torvik {

// Spreads `damage` over all eight slots by count; what overflows from emptied slots is spread
// again without defence. A slot whose damage per unit after defence is not positive keeps its
// count exactly, so damage never makes a slot grow.
SideRecord spreadDamage(SideRecord target, double damage);

// The striker's ordinary towers; the target's mages absorb with their tower shield first.
SideRecord towerVolley(const SideRecord& striker, SideRecord target);

// Army, per-round damage, ballista and magic towers, less mage absorption, then pursuit.
SideRecord armyStrike(const SideRecord& striker, SideRecord target);

} // namespace torvik
