// Shows a view by enabling a canvas (its subtree draws and takes pointers) and hides it by disabling it.
#pragma once

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "game/screens/views/visibility_component.h"

namespace game::screens {

class CanvasVisibility : public VisibilityComponent {
public:
    engine::ui::Canvas* GetCanvas() const { return _canvas.Get(); }
    void SetCanvas(engine::ui::Canvas* canvas) { _canvas = canvas; }
    // The canvas on the object.
    virtual void Reset();

    bool IsVisible() const override;
    void Show() override;
    void Hide() override;

private:
    engine::Ref<engine::ui::Canvas> _canvas;
};

}  // namespace game::screens
