// A configured reward wrapping a reward written in code, with its own look.
#pragma once

#include <memory>

#include "game/meta/reward_asset.h"
#include "game/meta/showable.h"

namespace game::meta {

class SerializedRewardAsset final : public RewardAsset {
public:
    // Throws std::invalid_argument for a null reward.
    SerializedRewardAsset(Showable view, std::shared_ptr<IReward> reward);

    // The inner reward's grant; its Gained is raised as this asset's too while it runs.
    RewardGainResultPtr Gain(IRewardsContext& context, int count) override;
    engine::tasks::Task<Icon> GetIcon() const override { return _view.GetIcon(); }
    std::string GetInfo(const std::any& context) const override { return _view.GetInfo(context); }

private:
    Showable _view;
    std::shared_ptr<IReward> _reward;
};

}  // namespace game::meta
