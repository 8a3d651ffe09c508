// A configured list of rewards.
#include "game/meta/simple_reward_pack.h"

#include <stdexcept>

#include "game/meta/combined_gain_result.h"
#include "game/meta/gained_relay.h"

namespace game::meta {

SimpleRewardPack::SimpleRewardPack(std::vector<std::shared_ptr<RewardAsset>> rewards)
    : _rewards(std::move(rewards)) {
    for (auto& r : _rewards)
        if (!r) throw std::invalid_argument("SimpleRewardPack: a reward of the pack is missing");
}

RewardGainResultPtr SimpleRewardPack::Gain(IRewardsContext& context, int count) {
    std::vector<RewardGainResultPtr> results;
    // A copy, so a listener cannot change the list while it is granted.
    auto rewards = _rewards;
    for (auto& reward : rewards) {
        GainedRelay relay(*reward, *this);
        results.push_back(reward->Gain(context, count));
    }
    return std::make_shared<CombinedGainResult>(std::move(results), engine::Ref<IRewardsContext>(&context));
}

}  // namespace game::meta
