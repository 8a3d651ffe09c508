// A configured reward of one resource pack, grantable multiplied.
#pragma once

#include <memory>

#include "game/meta/i_countable_reward.h"
#include "game/meta/resource_pack.h"
#include "game/meta/reward_asset.h"
#include "game/meta/showable.h"

namespace game::meta {

class ResourceReward final : public RewardAsset, public ICountableReward {
public:
    ResourceReward() = default;
    ResourceReward(ResourcePack pack, Showable viewData)
        : _viewData(std::move(viewData)), _pack(std::move(pack)) {}
    // A reward made at run time rather than configured (the wheel's prizes).
    static std::shared_ptr<ResourceReward> Create(ResourcePack pack, Showable showable);

    int Amount() const override { return _pack.Count(); }
    const IReadOnlyResourcePack& Pack() const { return _pack; }

    // Above 1 the count is a multiplier; otherwise the context is asked to grant the pack `count` times.
    RewardGainResultPtr Gain(IRewardsContext& context, int count) override;
    // Grants one pack of count × multiplier (single precision, halves to even; the largest int at most)
    // through a copy of this reward, so the configured pack never changes, not even while the context
    // reads it. A multiplier below 0 or not a number throws std::invalid_argument before anything is
    // granted.
    RewardGainResultPtr Gain(IRewardsContext& context, float multiplier) override;
    // The icon and the count as they are now, for a result that must keep showing what was granted.
    std::shared_ptr<const IShowable> Snapshot() const;

    engine::tasks::Task<Icon> GetIcon() const override { return _viewData.GetIcon(); }
    // The pack's count.
    std::string GetInfo(const std::any&) const override { return std::to_string(_pack.Count()); }

    template <class V>
    void Fields(V& v) {
        v("_viewData", _viewData);
        v("_pack", _pack);
    }

private:
    Showable _viewData;
    ResourcePack _pack;
};

}  // namespace game::meta
