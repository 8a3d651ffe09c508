// Shows a view by enabling an image and the animator that animates it; hides it by disabling both.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/screens/views/visibility_component.h"

namespace game::screens {

class AnimatedImageVisibility : public VisibilityComponent {
public:
    void Set(engine::ui::Image* image, engine::anim::Animator* animator) {
        _image = image;
        _animator = animator;
    }
    // The first image in the object's first child (the child itself included) and the object's animator.
    void Reset();

    // The image is enabled.
    bool IsVisible() const override;
    void Show() override;
    void Hide() override;

private:
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::anim::Animator> _animator;
};

}  // namespace game::screens
