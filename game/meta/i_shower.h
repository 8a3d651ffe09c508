// A view that displays a showable.
#pragma once

#include <memory>

#include "game/meta/i_showable.h"

namespace game::meta {

class IShower {
public:
    virtual ~IShower() = default;
    virtual void Show(std::shared_ptr<const IShowable> showable) = 0;
};

}  // namespace game::meta
