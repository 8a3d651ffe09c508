// Visibility by an image's and its animator's enabled flags.
#include "game/screens/views/animated_image_visibility.h"

#include "engine/core/game_object.h"

namespace game::screens {

// Turns an image and its animator on and off together. Reset takes the image from the first
// child's subtree and the animator from this object; without children the image is null. Show and
// Hide check each part separately, so one may be missing.
void AnimatedImageVisibility::Reset() {
    const auto& children = GetTransform().Children();
    _image = children.empty()
                 ? nullptr
                 : children.front()->GetGameObject().GetComponentInChildren<engine::ui::Image>(true);
    _animator = GetComponent<engine::anim::Animator>();
}

bool AnimatedImageVisibility::IsVisible() const {
    // The animator has no say here; without an image the view counts as hidden.
    return _image && _image->Enabled();
}

void AnimatedImageVisibility::Show() {
    if (_image) _image->SetEnabled(true);
    if (_animator) _animator->SetEnabled(true);
}

void AnimatedImageVisibility::Hide() {
    if (_image) _image->SetEnabled(false);
    if (_animator) _animator->SetEnabled(false);
}

}  // namespace game::screens
