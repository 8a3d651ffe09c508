// A grant of several things, shown as the first one.
#pragma once

#include <memory>
#include <vector>

#include "game/meta/gain_result_base.h"
#include "game/meta/i_showable.h"

namespace game::meta {

class MultiShowableGainResult final : public GainResultBase, public IShowable {
public:
    MultiShowableGainResult(std::vector<std::shared_ptr<const IShowable>> showables,
                            engine::Ref<IRewardsContext> context)
        : GainResultBase(std::move(context)), _showables(std::move(showables)) {}
    const std::vector<std::shared_ptr<const IShowable>>& Showables() const { return _showables; }
    // The first showable's; with none (or a null first) no icon and an empty text.
    engine::tasks::Task<Icon> GetIcon() const override;
    std::string GetInfo(const std::any& context) const override;

private:
    std::vector<std::shared_ptr<const IShowable>> _showables;
};

}  // namespace game::meta
