// A grant of several things, shown as the first.
#include "game/meta/multi_showable_gain_result.h"

namespace game::meta {

engine::tasks::Task<Icon> MultiShowableGainResult::GetIcon() const {
    return !_showables.empty() && _showables[0] ? _showables[0]->GetIcon()
                                                : engine::tasks::FromResult(Icon());
}

std::string MultiShowableGainResult::GetInfo(const std::any& context) const {
    return !_showables.empty() && _showables[0] ? _showables[0]->GetInfo(context) : std::string();
}

}  // namespace game::meta
