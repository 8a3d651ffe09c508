// A configured reward of several resource packs.
#pragma once

#include <vector>

#include "game/meta/resource_pack.h"
#include "game/meta/reward_asset.h"
#include "game/meta/showable.h"

namespace game::meta {

class ResourcesListReward final : public RewardAsset {
public:
    ResourcesListReward() = default;
    ResourcesListReward(std::vector<ResourcePack> packs, Showable mainReward)
        : _mainReward(std::move(mainReward)), _packs(std::move(packs)) {}

    const std::vector<ResourcePack>& Packs() const { return _packs; }

    // The context grants the packs (and multiplies them) itself.
    RewardGainResultPtr Gain(IRewardsContext& context, int count) override;
    engine::tasks::Task<Icon> GetIcon() const override { return _mainReward.GetIcon(); }
    // The first pack's count; empty without packs.
    std::string GetInfo(const std::any&) const override {
        return _packs.empty() ? std::string() : std::to_string(_packs.front().Count());
    }

    template <class V>
    void Fields(V& v) {
        v("_mainReward", _mainReward);
        v("_packs", _packs);
    }

private:
    Showable _mainReward;
    std::vector<ResourcePack> _packs;
};

}  // namespace game::meta
