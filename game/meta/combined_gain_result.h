// The results of several grants made together.
#pragma once

#include <vector>

#include "game/meta/gain_result_base.h"

namespace game::meta {

// Carries several grant results as one, moving the list in at construction and leaving null
// entries in place, so a reader of Content must check each one.
class CombinedGainResult final : public GainResultBase {
public:
    CombinedGainResult(std::vector<RewardGainResultPtr> content, engine::Ref<IRewardsContext> context)
        : GainResultBase(std::move(context)), _content(std::move(content)) {}
    const std::vector<RewardGainResultPtr>& Content() const { return _content; }

private:
    std::vector<RewardGainResultPtr> _content;
};

}  // namespace game::meta
