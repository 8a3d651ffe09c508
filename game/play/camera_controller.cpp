// The game scene's camera rig.
#include "game/play/camera_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/rx/frame_streams.h"
#include "engine/rx/message_broker.h"
#include "game/foundation/executable.h"
#include "game/level/collectable_object_collected_event.h"
#include "game/level/collectables/level_collectable_object.h"

namespace game::play {

using foundation::Executable;

namespace {
// Takes the handle by reference and leaves it null, so disposing the same handle again does
// nothing.
void DisposeOf(engine::rx::DisposablePtr& handle) {
    if (handle) handle->Dispose();
    handle.reset();
}
}  // namespace

void CameraController::SetDef(Def def) {
    _def = std::move(def);
    ReadMainCamera();
}

// Runs from both SetDef and Awake, so the cameras are read whether the settings arrive before or
// after waking. The field of view found here is the default that the zooms are measured from; with
// no main camera it keeps its earlier value, at first 60.
void CameraController::ReadMainCamera() {
    if (auto* death = _def.deathCamera.Get()) death->SetEnabled(false);
    if (auto* main = _def.virtualCamera.Get()) {
        _noise = main->Noise();
        _defautFOV = main->FieldOfView();
    }
}

void CameraController::Awake() {
    ReadMainCamera();
    _subscription =
        engine::rx::MessageBroker::Default().Receive<level::CollectableObjectCollectedEvent>().Subscribe(
            [this](const level::CollectableObjectCollectedEvent& e) {
                level::LevelCollectableObject* collectable = e.Collectable.Get();
                // A collectable that is gone or has no data is skipped before its type is read.
                if (!collectable || !collectable->Data()) return;
                if (collectable->Data()->Type() == level::LevelCollectableType::Star) Shake();
            });
}

// The message and level start handlers capture this, so they must be dropped before the controller
// goes away.
void CameraController::OnDestroy() {
    DisposeOf(_subscription);
    DisposeOf(_fovAnimation);
    DisposeOf(_shake);
    DisposeOf(_levelStart);
}

engine::Transform* CameraController::Target() const {
    engine::GameObject* go = _target.Get();
    return go ? &go->GetTransform() : nullptr;
}

void CameraController::SetTarget(engine::Transform* target) {
    _target = target ? engine::Ref<engine::GameObject>(&target->GetGameObject())
                     : engine::Ref<engine::GameObject>();
    if (auto* main = _def.virtualCamera.Get()) {
        main->SetFollow(target);
        main->SetLookAt(target);
    }
    // A zoom begun for the previous target is dropped; the lens is not reset here, which
    // OnLevelStarted does.
    DisposeOf(_fovAnimation);
}

void CameraController::CopyMainTo(engine::render::VirtualCamera& camera) {
    engine::render::VirtualCamera* main = _def.virtualCamera.Get();
    if (!main) return;
    camera.GetTransform().SetPosition(main->GetTransform().Position());
    camera.GetTransform().SetRotation(main->GetTransform().Rotation());
    camera.SetFieldOfView(main->FieldOfView());
}

void CameraController::SetLevelBounds(std::optional<engine::Rect> bounds) {
    if (auto* main = _def.virtualCamera.Get()) main->SetConfiner(bounds);
}

void CameraController::OnLevelStarted() {
    if (auto* main = _def.virtualCamera.Get()) main->SetFieldOfView(_defautFOV);
    _animateFOV = true;
    DisposeOf(_levelStart);
    // The death camera is lined up with the main one on the next frame. The subscription has its
    // own handle, so a second level start before then replaces the first instead of adding to it.
    _levelStart = engine::rx::NextFrame().Subscribe([this](const int64_t&) {
        if (auto* death = _def.deathCamera.Get()) {
            CopyMainTo(*death);
            death->SetEnabled(false);
        }
    });
}

// Only one zoom runs at a time: a new one drops the previous and starts from the current field of
// view, so a revive in the middle of the death zoom turns back without a jump. With no main camera
// nothing runs and onComplete is not called.
void CameraController::AnimateFov(float to, float duration, std::function<void()> onComplete) {
    DisposeOf(_fovAnimation);
    engine::render::VirtualCamera* main = _def.virtualCamera.Get();
    if (!main) return;
    const float from = main->FieldOfView();
    engine::Ref<engine::render::VirtualCamera> camera(main);
    _fovAnimation = Executable::Lerp01RealTime(
        duration,
        [camera, from, to](float p) {
            // Going from 60 to 42, a progress of 0.5 gives 51; the clamp keeps the lens between
            // the two ends.
            if (auto* c = camera.Get()) c->SetFieldOfView(from + (to - from) * std::clamp(p, 0.0f, 1.0f));
        },
        std::move(onComplete));
}

void CameraController::OnPlayerDeath() {
    // Lets one death through until OnLevelStarted, OnPlayerRevive or SetDefaultFOV sets the flag
    // again; without it a repeated call would restart the zoom and put off the death camera.
    if (!_animateFOV) return;
    _animateFOV = false;
    engine::Ref<CameraController> self(this);
    // With the defaults, 60 * 0.7 narrows the view to 42 over one second, and the death camera
    // takes over when that completes.
    AnimateFov(_defautFOV * _def.fovLessCoeff, _def.fovLessTime, [self] {
        if (CameraController* c = self.Get()) c->ActivateDeathCamera();
    });
}

void CameraController::ActivateDeathCamera() {
    engine::render::VirtualCamera* death = _def.deathCamera.Get();
    if (!death) return;
    // The copy comes before enabling, so the death camera takes over with the main camera's
    // position, rotation and field of view.
    CopyMainTo(*death);
    death->SetEnabled(true);
}

void CameraController::OnPlayerRevive() {
    if (auto* death = _def.deathCamera.Get()) death->SetEnabled(false);
    _animateFOV = true;
    AnimateFov(_defautFOV, _def.fovIncreaseTime);
}

void CameraController::ResetFOVtoDefault() {
    AnimateFov(_defautFOV, _def.fovResetTime);
}

void CameraController::Shake() {
    DisposeOf(_shake);
    engine::Ref<engine::render::CameraNoise> noise = _noise;
    // The curve, force and noise are captured by value, so a later SetDef does not alter a shake
    // already running.
    const engine::anim::AnimationCurve curve = _def.shakeCurve;
    const float force = _def.shakeForce;
    _shake = Executable::Lerp01RealTime(_def.shakeTime, [noise, curve, force](float p) {
        // The curve is a factor on the force: a curve value of 0.5 with the default force of 5
        // gives a gain of 2.5.
        if (auto* n = noise.Get()) n->SetAmplitudeGain(curve.Evaluate(p) * force);
    });
}

void CameraController::SetDefaultFOV(float fov) {
    _defautFOV = fov;
    SetFOV(fov);
    _animateFOV = true;
}

void CameraController::SetFOV(float fov) {
    if (auto* main = _def.virtualCamera.Get()) SetFOV(*main, fov);
}

void CameraController::SetFOV(engine::render::VirtualCamera& camera, float fov) {
    camera.SetFieldOfView(fov);
}

float CameraController::FOV() const {
    engine::render::Camera* camera = _def.camera.Get();
    // Reads the scene camera, not the virtual camera that the zooms write to, and falls back to
    // the default when there is none.
    return camera ? camera->FieldOfView() : _defautFOV;
}

engine::Vector3 CameraController::Position() const {
    engine::render::Camera* camera = _def.camera.Get();
    return camera ? camera->GetTransform().Position() : engine::Vector3{};
}

bool CameraController::IsBlending() const {
    engine::render::CameraBrain* brain = _def.brain.Get();
    return brain && brain->IsBlending();
}

}  // namespace game::play
