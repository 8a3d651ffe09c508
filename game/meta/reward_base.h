// Base of rewards written in code: a grant in three overridable steps, then Gained.
#pragma once

#include "game/meta/i_reward.h"
#include "game/meta/i_rewards_context.h"

namespace game::meta {

class RewardBase : public virtual IReward {
public:
    RewardGainResultPtr Gain(IRewardsContext& context, int count) final;

protected:
    virtual void PreProcessReward(IRewardsContext& context, int count);
    // Grants once through the context.
    virtual RewardGainResultPtr ProcessGain(IRewardsContext& context, int count);
    virtual RewardGainResultPtr PostProcessResult(IRewardsContext& context, RewardGainResultPtr result,
                                                  int count);
};

}  // namespace game::meta
