// Rewards written in code.
#include "game/meta/reward_base.h"

namespace game::meta {

// Runs a grant as preparation, granting and post-processing, then raises Gained, so listeners
// receive the result as the last step left it. By default only the middle step does anything, and
// it ignores the count.
RewardGainResultPtr RewardBase::Gain(IRewardsContext& context, int count) {
    PreProcessReward(context, count);
    auto result = ProcessGain(context, count);
    result = PostProcessResult(context, std::move(result), count);
    Gained.Invoke(*this, result);
    return result;
}

void RewardBase::PreProcessReward(IRewardsContext&, int) {}

RewardGainResultPtr RewardBase::ProcessGain(IRewardsContext& context, int) {
    return context.ProcessReward(*this);
}

RewardGainResultPtr RewardBase::PostProcessResult(IRewardsContext&, RewardGainResultPtr result, int) {
    return result;
}

}  // namespace game::meta
