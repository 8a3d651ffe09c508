// A grant shown as one showable.
#include "game/meta/showable_gain_result.h"

namespace game::meta {

engine::tasks::Task<Icon> ShowableGainResult::GetIcon() const {
    return _showable ? _showable->GetIcon() : engine::tasks::FromResult(Icon());
}

std::string ShowableGainResult::GetInfo(const std::any& context) const {
    return _showable ? _showable->GetInfo(context) : std::string();
}

}  // namespace game::meta
