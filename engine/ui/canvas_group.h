// Alpha, interactability and pointer blocking for a whole subtree of interface elements.
#pragma once

#include "engine/core/component.h"

namespace engine::ui {

// Alpha multiplies down the tree through nested groups. A group that does not block raycasts takes its
// subtree out of hit tests (pointers reach what lies below); a non-interactable group still blocks
// pointers but the buttons below it do not respond.
class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float a);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }

    // Whether every enabled group from the object up through its parents is interactable.
    static bool AllowsInteraction(const GameObject& go);
    // The product of the enabled groups' alpha from the object up through its parents.
    static float AlphaOf(const GameObject& go);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace engine::ui
