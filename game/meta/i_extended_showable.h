// A showable with further pictures for a context.
#pragma once

#include <any>

#include "game/meta/i_showable.h"

namespace game::meta {

class IExtendedShowable : public IShowable {
public:
    virtual engine::tasks::Task<Icon> GetOtherGraphics(const std::any& context) const = 0;
};

}  // namespace game::meta
