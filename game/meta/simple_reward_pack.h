// A configured list of rewards granted one after the other.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/serial/serial_error.h"
#include "game/meta/reward_asset.h"
#include "game/meta/reward_pack_asset.h"

namespace game::meta {

class SimpleRewardPack final : public RewardPackAsset {
public:
    SimpleRewardPack() = default;
    // Throws std::invalid_argument for a null entry.
    explicit SimpleRewardPack(std::vector<std::shared_ptr<RewardAsset>> rewards);

    std::vector<std::shared_ptr<IReward>> Unpack() const override {
        return {_rewards.begin(), _rewards.end()};
    }
    // Grants each reward in order with the same count, raising their Gained as its own, and returns their
    // results combined; the pack raises nothing for itself.
    RewardGainResultPtr Gain(IRewardsContext& context, int count) override;

    template <class V>
    void Fields(V& v) {
        v("_rewards", _rewards);
    }
    void AfterRead(engine::serial::SerialContext& ctx) {
        for (std::size_t i = 0; i < _rewards.size(); ++i)
            if (!_rewards[i])
                ctx.Fail("_rewards[" + std::to_string(i) + "]: a reward of the pack is missing");
    }

private:
    std::vector<std::shared_ptr<RewardAsset>> _rewards;
};

}  // namespace game::meta
