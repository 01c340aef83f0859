/*
 * Derives the attacker's rating change and both heroes' experience from a finished battle's money
 * losses and outcomes. Each hero earns from what the other side lost, and amounts are rounded down
 * only at the end.
 */
#include "engine/hero_rewards.h"

#include "data/battle_tables.h"
#include "text/number_format.h"

#include <cmath>

namespace torvik {

HeroRewards heroRewards(int attackerFaction, int defenderFaction, const BattleResult& result) {
    const double attackerLoss = result.lossValue[sideIndex(Side::Attacker)];
    const double defenderLoss = result.lossValue[sideIndex(Side::Defender)];
    HeroRewards rewards;
    // Tested first, so two monster sides also give None rather than counting as the same faction;
    // the rating then stays 0.
    if (attackerFaction == kRuinsCode || defenderFaction == kRuinsCode) {
        rewards.ratingChange = RatingChange::None;
    } else if (attackerFaction == defenderFaction || alliedFactions(attackerFaction, defenderFaction)) {
        rewards.ratingChange = RatingChange::Lost;
        // The amount is the same as for a gain; only ratingChange carries the sign.
        rewards.rating = std::floor(defenderLoss);
    } else {
        rewards.ratingChange = RatingChange::Gained;
        rewards.rating = std::floor(defenderLoss);
    }
    // Experience from monsters is a hundredth of that from heroes.
    double attackerExperience =
        defenderLoss / heroExperienceDivisor(result.outcome[sideIndex(Side::Attacker)] == Outcome::Won);
    // Dividing before the final floor matters: 1250.9 becomes 12, and anything under 100 becomes
    // 0.
    if (defenderFaction == kRuinsCode) {
        attackerExperience /= 100;
    }
    double defenderExperience =
        attackerLoss / heroExperienceDivisor(result.outcome[sideIndex(Side::Defender)] == Outcome::Won);
    if (attackerFaction == kRuinsCode) {
        defenderExperience /= 100;
    }
    rewards.experience = {std::floor(attackerExperience), std::floor(defenderExperience)};
    return rewards;
}

// A loss is written with a space after the sign and a gain without one.
std::string ratingText(const HeroRewards& rewards) {
    switch (rewards.ratingChange) {
    case RatingChange::None:
        return "+0";
    case RatingChange::Lost:
        return "- " + formatGrouped(rewards.rating);
    case RatingChange::Gained:
        break;
    }
    return "+" + formatGrouped(rewards.rating);
}

} // namespace torvik
