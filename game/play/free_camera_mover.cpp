// Two-finger look-around and its hand-back.
#include "game/play/free_camera_mover.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/tasks/waits.h"

namespace game::play {

using engine::Vector2;
using engine::Vector3;
using engine::platform::Input;

namespace {

// A gesture's start distance for the wheel, which has no fingers: any length serves, the zoom follows the
// change.
constexpr float kWheelStartInches = 2;

// Each Update reads one gesture, from two touches or the mouse wheel, and starts, continues or
// ends the look-around with it; LateUpdate then places the free camera. Activate stores the
// starting view and pointer state, and Handle works from those values instead of adding up frame
// changes. Deactivate returns the input and hands the view to the reserved camera, which the task
// here switches off once the controller stops blending.
engine::tasks::Task<void> DisableAfterBlend(engine::Ref<CameraController> camera,
                                            engine::Ref<engine::render::VirtualCamera> reserved,
                                            engine::tasks::CancellationToken token) {
    // The predicate looks the controller up on each call; if it is gone the wait simply ends.
    std::function<bool()> blending = [camera] {
        CameraController* c = camera.Get();
        return c && c->IsBlending();
    };
    // Cancelling only shortens the wait: the reserved camera is switched off on both paths.
    try {
        auto wait = engine::tasks::WaitWhile(blending, token);
        co_await wait;
    } catch (const engine::tasks::OperationCanceled&) {
    }
    if (engine::render::VirtualCamera* r = reserved.Get()) r->SetEnabled(false);
}

}  // namespace

void FreeCameraMover::SetDef(Def def) {
    _def = std::move(def);
    if (auto* free = _def.virtualCamera.Get()) free->SetEnabled(false);
    if (auto* reserved = _def.reservedCamera.Get()) reserved->SetEnabled(false);
}

// Two touches take precedence and end a wheel gesture. A wheel gesture outlives frames without a
// notch, until a finger touches or the release delay passes in unscaled time, so slow motion does
// not stretch it.
bool FreeCameraMover::TakeGesture(Gesture& gesture) {
    const float dpi = engine::platform::Screen::Dpi();
    if (Input::TouchCount() == 2) {
        _wheelGesture = false;
        const Vector2 a = Input::GetTouch(0).position, b = Input::GetTouch(1).position;
        gesture = {(a + b) * 0.5f, (a - b).Magnitude()};
        return true;
    }
    const float notches = Input::MouseScrollDelta().y;
    if (Input::TouchCount() == 0 && notches != 0) {
        if (!_wheelGesture) _wheelNotches = 0;
        _wheelGesture = true;
        // With the default of one inch per notch, two notches away from the user make the distance
        // 2 + 2 = 4 inches, which is 400 pixels at 100 dpi.
        _wheelNotches += notches;
        _wheelIdle = 0;
    } else if (_wheelGesture) {
        _wheelIdle += engine::Time::UnscaledDeltaTime();
        if (Input::TouchCount() != 0 || _wheelIdle >= _def.wheelReleaseDelay) _wheelGesture = false;
    }
    if (!_wheelGesture) return false;
    // Turning away from the user spreads the virtual fingers: the view zooms in.
    gesture = {Input::MousePosition(), (kWheelStartInches + _wheelNotches * _def.wheelInchesPerNotch) * dpi};
    return true;
}

void FreeCameraMover::Update() {
    Gesture gesture;
    if (!TakeGesture(gesture)) {
        Deactivate();
        return;
    }
    if (!_isActive) Activate(gesture);
    // Tested again because Activate can refuse; the next frame with a gesture then tries once
    // more.
    if (_isActive) Handle(gesture);
}

void FreeCameraMover::Activate(const Gesture& start) {
    FlowDragScreenInput* input = _def.input.Get();
    CameraController* camera = _def.camera.Get();
    engine::render::VirtualCamera* free = _def.virtualCamera.Get();
    // An input that is already switched off blocks the start. Otherwise Deactivate would later
    // switch on an input that something else had turned off.
    if (_isActive || !input || !input->Interactable() || !camera || !free) return;
    _isActive = true;
    input->SetInteractable(false);
    _initialFOV = camera->FOV();
    _originalWorldObjectPosition = camera->Position();
    _currentWorldObjectPosition = _originalWorldObjectPosition;
    // The free camera takes the current position and field of view before it is enabled, so the
    // look-around starts from the view the player already has.
    free->GetTransform().SetPosition(_originalWorldObjectPosition);
    free->SetFieldOfView(_initialFOV);
    free->SetEnabled(true);
    CancelHandBack();
    if (auto* reserved = _def.reservedCamera.Get()) reserved->SetEnabled(false);
    _originalScreenPointerPosition = start.midpoint;
    _currentScreenPointerPosition = start.midpoint;
    // The wheel's start distance already holds its first notch.
    _originalDistanceBetweenTouches =
        _wheelGesture ? kWheelStartInches * engine::platform::Screen::Dpi() : start.distance;
    _currentDistanceBetweenTouches = start.distance;
}

// Distances are divided by the dpi, so the same finger travel has the same effect on different
// screens. Starting at 90, a pinch from 3 inches down to 1 with sensitivity 5 gives 90 + 2 * 5 =
// 100, within the default limits of 60 and 160.
void FreeCameraMover::Handle(const Gesture& now) {
    const float dpi = engine::platform::Screen::Dpi();
    _currentScreenPointerPosition = now.midpoint;
    _currentDistanceBetweenTouches = now.distance;
    // Pinching together zooms out.
    const float fov = std::clamp(
        _initialFOV + (_originalDistanceBetweenTouches - now.distance) / dpi * _def.touchZoomSensitivity,
        _def.minFOV, _def.maxFOV);
    if (auto* free = _def.virtualCamera.Get()) free->SetFieldOfView(fov);
    // Start minus now makes the camera move against the fingers: one inch to the right at
    // sensitivity 5 shifts it 5 units towards negative x.
    const Vector2 delta = (_originalScreenPointerPosition - now.midpoint) / dpi * _def.touchMoveSensitivity;
    _deltaPointerPositions = {delta.x, delta.y, 0};
    _currentWorldObjectPosition = _originalWorldObjectPosition + _deltaPointerPositions;
}

// While idle, the free camera keeps to the controller's position. During a gesture without panning
// it stays where Activate put it.
void FreeCameraMover::LateUpdate() {
    engine::render::VirtualCamera* free = _def.virtualCamera.Get();
    CameraController* camera = _def.camera.Get();
    if (!free || !camera) return;
    if (!_isActive)
        free->GetTransform().SetPosition(camera->Position());
    else if (_def.allowMoving)
        free->GetTransform().SetPosition(_currentWorldObjectPosition);
}

void FreeCameraMover::Deactivate() {
    if (!_isActive) return;
    _isActive = false;
    _wheelGesture = false;
    if (FlowDragScreenInput* input = _def.input.Get()) input->SetInteractable(true);
    CameraController* camera = _def.camera.Get();
    engine::render::VirtualCamera* free = _def.virtualCamera.Get();
    if (camera) {
        if (_def.autoZoomReset)
            camera->ResetFOVtoDefault();
        else if (free)
            camera->SetFOV(free->FieldOfView());
    }
    // The reserved camera takes over the pose while the free one is still enabled, so no lower
    // camera is exposed in between.
    HandBack();
    if (free) free->SetEnabled(false);
}

void FreeCameraMover::HandBack() {
    engine::render::VirtualCamera* free = _def.virtualCamera.Get();
    engine::render::VirtualCamera* reserved = _def.reservedCamera.Get();
    if (!free || !reserved) return;
    reserved->SetFieldOfView(free->FieldOfView());
    reserved->GetTransform().SetPosition(free->GetTransform().Position());
    reserved->GetTransform().SetRotation(free->GetTransform().Rotation());
    reserved->SetEnabled(true);
    CancelHandBack();
    _cancellationTokenSource = std::make_shared<engine::tasks::CancellationTokenSource>();
    DisableAfterBlend(_def.camera, _def.reservedCamera, _cancellationTokenSource->Token()).Forget();
}

// The member is emptied before Cancel runs, so a repeated call finds nothing to cancel.
void FreeCameraMover::CancelHandBack() {
    if (auto source = std::exchange(_cancellationTokenSource, nullptr)) source->Cancel();
}

void FreeCameraMover::OnDestroy() {
    CancelHandBack();
}

}  // namespace game::play
