// Something the player can be given through a rewards context.
#pragma once

#include "engine/core/event.h"
#include "game/meta/i_reward_gain_result.h"

namespace game::meta {

class IRewardsContext;

class IReward {
public:
    IReward() = default;
    // Listeners belong to one reward; a copy would share them.
    IReward(const IReward&) = delete;
    IReward& operator=(const IReward&) = delete;
    virtual ~IReward() = default;

    // Grants through the context; count is how many times the context grants it.
    virtual RewardGainResultPtr Gain(IRewardsContext& context, int count) = 0;

    // Raised by the reward that was granted, with what it gave.
    engine::Event<IReward&, const RewardGainResultPtr&> Gained;
};

}  // namespace game::meta
