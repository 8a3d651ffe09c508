// A reward with an amount that can be granted multiplied.
#pragma once

#include "game/meta/i_reward.h"

namespace game::meta {

class ICountableReward : public virtual IReward {
public:
    virtual int Amount() const = 0;
    using IReward::Gain;
    virtual RewardGainResultPtr Gain(IRewardsContext& context, float multiplier) = 0;
};

}  // namespace game::meta
