// Shows a view by activating its object and hides it by deactivating it.
#pragma once

#include "game/screens/views/visibility_component.h"

namespace game::screens {

class ObjectActiveVisibility : public VisibilityComponent {
public:
    bool IsVisible() const override;
    void Show() override;
    void Hide() override;
};

}  // namespace game::screens
