// A reward of several resource packs.
#include "game/meta/resources_list_reward.h"

#include "game/meta/i_rewards_context.h"

namespace game::meta {

RewardGainResultPtr ResourcesListReward::Gain(IRewardsContext& context, int count) {
    auto result = context.ProcessReward(*this, count);
    Gained.Invoke(*this, result);
    return result;
}

}  // namespace game::meta
