// A grant shown as one showable's icon and text.
#pragma once

#include <memory>

#include "game/meta/gain_result_base.h"
#include "game/meta/i_showable.h"

namespace game::meta {

class ShowableGainResult final : public GainResultBase, public IShowable {
public:
    // A null showable shows no icon and an empty text.
    ShowableGainResult(std::shared_ptr<const IShowable> showable, engine::Ref<IRewardsContext> context)
        : GainResultBase(std::move(context)), _showable(std::move(showable)) {}
    const std::shared_ptr<const IShowable>& Showable() const { return _showable; }
    engine::tasks::Task<Icon> GetIcon() const override;
    std::string GetInfo(const std::any& context) const override;

private:
    std::shared_ptr<const IShowable> _showable;
};

}  // namespace game::meta
