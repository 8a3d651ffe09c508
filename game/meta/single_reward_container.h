// A chooser that always gives the same reward.
#pragma once

#include <memory>

#include "game/meta/reward_asset.h"
#include "game/meta/reward_container_asset.h"

namespace game::meta {

class SingleRewardContainer final : public RewardContainerAsset {
public:
    explicit SingleRewardContainer(std::shared_ptr<RewardAsset> reward) : _reward(std::move(reward)) {}
    std::shared_ptr<IReward> GetReward(const std::any&) const override { return _reward; }

private:
    std::shared_ptr<RewardAsset> _reward;
};

}  // namespace game::meta
