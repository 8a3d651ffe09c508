// A camera placement the brain can take over: follows and looks at targets through a lens, by priority.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera_state.h"

namespace engine::render {

class CameraNoise;

class VirtualCamera : public Component {
public:
    // With a follow target the camera stands at the target's position plus FollowOffset; without one it
    // stays where its object is. With a look-at target it turns toward it.
    // Targets are held weakly: a destroyed target reads as none.
    Transform* Follow() const { return TargetOf(_follow); }
    void SetFollow(Transform* t) { _follow = t ? Ref<GameObject>(&t->GetGameObject()) : Ref<GameObject>(); }
    Transform* LookAt() const { return TargetOf(_lookAt); }
    void SetLookAt(Transform* t) { _lookAt = t ? Ref<GameObject>(&t->GetGameObject()) : Ref<GameObject>(); }
    Vector3 FollowOffset() const { return _followOffset; }
    void SetFollowOffset(Vector3 o) { _followOffset = o; }

    // Keeps a following camera's view of the z = 0 plane on these bounds (world units): along an axis where
    // the view is at least as wide as the bounds it centres on them, otherwise it follows up to their
    // edges. The look-at point moves with the camera, so the view stays square to the plane. For a
    // perspective lens looking along +z from z < 0; the aspect is the screen's.
    const std::optional<Rect>& Confiner() const { return _confiner; }
    void SetConfiner(std::optional<Rect> bounds) { _confiner = bounds; }

    const LensSettings& Lens() const { return _lens; }
    void SetLens(LensSettings l) { _lens = l; }
    float FieldOfView() const { return _lens.fieldOfView; }
    void SetFieldOfView(float degrees) { _lens.fieldOfView = Mathf::Clamp(degrees, 0.01f, 179.0f); }

    int Priority() const { return _priority; }
    void SetPriority(int p) { _priority = p; }

    // The noise component on this object, or null.
    CameraNoise* Noise() const;

    // Moves the object to its follow position and turns it to its look-at target; returns the state
    // the brain should show, noise included (noise runs on real time).
    CameraState UpdateState(double realTime);
    // The last state UpdateState produced (its object's pose before the first update).
    CameraState State() const;

    void OnEnable() override;
    void OnDisable() override;
    uint64_t RegistrationToken() const { return _registration; }
    // Bigger for a more recent enable; among equal priorities the most recently enabled camera wins.
    uint64_t ActivationIndex() const { return _registration; }

private:
    // Transforms are not engine objects; a target is held through its GameObject.
    static Transform* TargetOf(const Ref<GameObject>& go);
    // How far the confiner moves a camera standing at `position`.
    Vector3 ConfinerShift(Vector3 position) const;

    Ref<GameObject> _follow, _lookAt;
    std::optional<Rect> _confiner;
    Vector3 _followOffset{0, 0, -10};
    LensSettings _lens;
    int _priority = 10;
    bool _hasState = false;
    CameraState _state;
    uint64_t _registration = 0;
};

}  // namespace engine::render
