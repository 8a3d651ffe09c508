// Looking around with two fingers: a pinch zooms the view, a two-finger drag pans it (when allowed), and
// letting go hands the view back to the follow camera smoothly. On a desktop the mouse wheel stands in for
// the pinch, with the mouse as the gesture's midpoint.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/virtual_camera.h"
#include "engine/tasks/cancellation_token.h"
#include "game/play/camera_controller.h"
#include "game/play/flow_drag_screen_input.h"

namespace game::play {

class FreeCameraMover final : public engine::Component {
public:
    struct Def {
        engine::Ref<CameraController> camera;
        engine::Ref<engine::render::VirtualCamera> virtualCamera;   // the free camera, above the others
        engine::Ref<engine::render::VirtualCamera> reservedCamera;  // the hand-back, between them
        engine::Ref<FlowDragScreenInput> input;
        float minFOV = 60;
        float maxFOV = 160;
        float touchMoveSensitivity = 5;
        float touchZoomSensitivity = 5;
        bool allowMoving = false;
        bool autoZoomReset = true;
        // The wheel: one notch is this many inches of pinch; the gesture ends this many real seconds after
        // the last notch.
        float wheelInchesPerNotch = 1;
        float wheelReleaseDelay = 0.6f;
    };
    // Disables the free and the hand-back cameras.
    void SetDef(Def def);
    const Def& GetDef() const { return _def; }

    bool IsActive() const { return _isActive; }

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The gesture of this frame: its midpoint and finger distance in pixels.
    struct Gesture {
        engine::Vector2 midpoint;
        float distance = 0;
    };
    bool TakeGesture(Gesture& gesture);
    void Activate(const Gesture& start);
    void Handle(const Gesture& now);
    void Deactivate();
    void HandBack();
    void CancelHandBack();

    Def _def;
    bool _isActive = false;
    std::shared_ptr<engine::tasks::CancellationTokenSource> _cancellationTokenSource;
    engine::Vector2 _originalScreenPointerPosition;
    engine::Vector2 _currentScreenPointerPosition;
    engine::Vector3 _originalWorldObjectPosition;
    engine::Vector3 _currentWorldObjectPosition;
    engine::Vector3 _deltaPointerPositions;
    float _originalDistanceBetweenTouches = 0;
    float _currentDistanceBetweenTouches = 0;
    float _initialFOV = 60;
    // The wheel's pinch: notches turned since it began and real seconds since the last one.
    float _wheelNotches = 0;
    float _wheelIdle = 0;
    bool _wheelGesture = false;
};

}  // namespace game::play
