// A configured reward with its own look over another reward.
#include "game/meta/viewable_reward_asset.h"

#include <stdexcept>

namespace game::meta {

ViewableRewardAsset::ViewableRewardAsset(Showable viewData, std::shared_ptr<RewardAsset> reward)
    : _viewData(std::move(viewData)), _reward(std::move(reward)) {
    if (!_reward) throw std::invalid_argument("ViewableRewardAsset needs a reward");
    _relay =
        _reward->Gained.Add([this](IReward& r, const RewardGainResultPtr& res) { Gained.Invoke(r, res); });
}

// The inner reward may outlive this asset (it is shared), so the relay must not.
ViewableRewardAsset::~ViewableRewardAsset() {
    _reward->Gained.Remove(_relay);
}

}  // namespace game::meta
