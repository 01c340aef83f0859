#pragma once
// What a battle earns besides the survivors: the attacker's faction rating and each hero's
// experience, as the report's last lines give them.

#include "engine/battle_records.h"

#include <array>
#include <string>

namespace torvik {

enum class RatingChange : std::uint8_t { None, Lost, Gained };

struct HeroRewards {
    // None when monsters fight; lost against one's own or an allied faction.
    RatingChange ratingChange = RatingChange::None;
    double rating = 0;                  // whole amount, without its sign
    std::array<double, 2> experience{}; // [attacker, defender], whole
};

// `attackerFaction` and `defenderFaction` are game codes 1..5.
HeroRewards heroRewards(int attackerFaction, int defenderFaction, const BattleResult& result);

// The rating as the report writes it after "Фракционный рейтинг ": "+0", "- 1'200", "+1'200".
std::string ratingText(const HeroRewards& rewards);

} // namespace torvik
