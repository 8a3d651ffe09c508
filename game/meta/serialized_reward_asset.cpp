// A configured reward wrapping a reward written in code.
#include "game/meta/serialized_reward_asset.h"

#include <stdexcept>

#include "game/meta/gained_relay.h"

namespace game::meta {

// Gives a reward written in code its own look and lets it be used as an asset, leaving the
// granting to the inner reward.
SerializedRewardAsset::SerializedRewardAsset(Showable view, std::shared_ptr<IReward> reward)
    : _view(std::move(view)), _reward(std::move(reward)) {
    if (!_reward) throw std::invalid_argument("SerializedRewardAsset needs a reward");
}

RewardGainResultPtr SerializedRewardAsset::Gain(IRewardsContext& context, int count) {
    // A named local lives through the inner call below; a temporary would be gone before Gained is
    // raised.
    GainedRelay relay(*_reward, *this);
    return _reward->Gain(context, count);
}

}  // namespace game::meta
