// A chooser of a reward, shown with its own look.
#pragma once

#include <memory>

#include "game/meta/i_showable.h"
#include "game/meta/reward_container_asset.h"
#include "game/meta/showable.h"

namespace game::meta {

class ViewableRewardContainer final : public RewardContainerAsset, public IShowable {
public:
    // A null container chooses no reward.
    ViewableRewardContainer(Showable viewData, std::shared_ptr<RewardContainerAsset> container)
        : _viewData(std::move(viewData)), _container(std::move(container)) {}
    std::shared_ptr<IReward> GetReward(const std::any& context) const override {
        return _container ? _container->GetReward(context) : nullptr;
    }
    engine::tasks::Task<Icon> GetIcon() const override { return _viewData.GetIcon(); }
    std::string GetInfo(const std::any& context) const override { return _viewData.GetInfo(context); }

private:
    Showable _viewData;
    std::shared_ptr<RewardContainerAsset> _container;
};

}  // namespace game::meta
