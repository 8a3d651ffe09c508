// How a view appears and disappears: switching its object, its canvas or its canvas group, with or
// without an animation. Each view has one.
#pragma once

#include "engine/core/component.h"

namespace game::screens {

class VisibilityComponent : public engine::Component {
public:
    virtual bool IsVisible() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace game::screens
