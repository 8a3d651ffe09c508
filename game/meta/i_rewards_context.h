// Who grants rewards to the player (the game and main-menu controllers).
#pragma once

#include "game/meta/i_reward.h"

namespace game::meta {

// ProcessReward(reward) grants the reward once and returns what was gained; ProcessReward(reward, count)
// grants it count times (below 2: once) and returns the combined result. A resource reward's pack is read at
// the moment of the call.
class IRewardsContext {
public:
    virtual ~IRewardsContext() = default;
    virtual RewardGainResultPtr ProcessReward(IReward& reward) = 0;
    virtual RewardGainResultPtr ProcessReward(IReward& reward, int count) = 0;
};

}  // namespace game::meta
