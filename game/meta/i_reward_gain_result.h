// What a grant gave, for display; it keeps the context that granted it.
#pragma once

#include <memory>

#include "engine/core/object.h"

namespace game::meta {

class IRewardsContext;

class IRewardGainResult {
public:
    virtual ~IRewardGainResult() = default;
    // A handle: the result may outlive the controller that granted it.
    virtual engine::Ref<IRewardsContext> Context() const = 0;
};

// Null means nothing to show.
using RewardGainResultPtr = std::shared_ptr<IRewardGainResult>;

}  // namespace game::meta
