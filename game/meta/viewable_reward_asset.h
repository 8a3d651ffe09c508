// A configured reward shown with its own look while another reward does the granting.
#pragma once

#include <memory>

#include "game/meta/reward_asset.h"
#include "game/meta/showable.h"

namespace game::meta {

class ViewableRewardAsset final : public RewardAsset {
public:
    // Throws std::invalid_argument for a null reward.
    ViewableRewardAsset(Showable viewData, std::shared_ptr<RewardAsset> reward);
    ~ViewableRewardAsset() override;

    // The inner reward's grant. Its Gained reaches this asset's listeners whenever it is raised.
    RewardGainResultPtr Gain(IRewardsContext& context, int count) override {
        return _reward->Gain(context, count);
    }
    engine::tasks::Task<Icon> GetIcon() const override { return _viewData.GetIcon(); }
    std::string GetInfo(const std::any& context) const override { return _viewData.GetInfo(context); }

private:
    Showable _viewData;
    std::shared_ptr<RewardAsset> _reward;
    engine::EventHandlerId _relay;
};

}  // namespace game::meta
