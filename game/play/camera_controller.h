// The game scene's cameras: the main camera follows the hero, zooms in when it is about to die or dies,
// freezes on a death camera, zooms back on revive, and shakes for stars.
#pragma once

#include <functional>
#include <optional>

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/render/camera_noise.h"
#include "engine/render/virtual_camera.h"
#include "engine/rx/disposable.h"

namespace game::play {

class CameraController final : public engine::Component {
public:
    struct Def {
        engine::Ref<engine::render::Camera> camera;
        engine::Ref<engine::render::CameraBrain> brain;
        engine::Ref<engine::render::VirtualCamera> virtualCamera;
        engine::Ref<engine::render::VirtualCamera> deathCamera;
        float fovLessTime = 1;
        float fovIncreaseTime = 0.7f;
        float fovResetTime = 0.7f;
        float fovLessCoeff = 0.7f;
        float shakeForce = 5;
        float shakeTime = 0.2f;
        engine::anim::AnimationCurve shakeCurve = engine::anim::AnimationCurve::Linear(0, 1, 1, 0);
    };
    // Also reads the main camera's lens and noise (set after creation, as a scene builder does).
    void SetDef(Def def);
    const Def& GetDef() const { return _def; }

    engine::Transform* Target() const;
    void SetTarget(engine::Transform* target);
    // The level in view: the main camera shows as much of it as fits and never runs past its edges, so a
    // level no wider than the view is seen whole and the followed hero stays in view; none follows freely.
    void SetLevelBounds(std::optional<engine::Rect> bounds);
    void OnLevelStarted();
    void OnPlayerDeath();
    void ActivateDeathCamera();
    void OnPlayerRevive();
    void ResetFOVtoDefault();
    void Shake();
    void SetDefaultFOV(float fov);
    void SetFOV(float fov);
    static void SetFOV(engine::render::VirtualCamera& camera, float fov);

    engine::render::Camera* Camera() const { return _def.camera.Get(); }
    float FOV() const;
    engine::Vector3 Position() const;
    bool IsBlending() const;
    float DefaultFOV() const { return _defautFOV; }

    void Awake() override;
    void OnDestroy() override;

private:
    void AnimateFov(float to, float duration, std::function<void()> onComplete = nullptr);
    void CopyMainTo(engine::render::VirtualCamera& camera);
    void ReadMainCamera();

    Def _def;
    float _defautFOV = 60;
    bool _animateFOV = true;
    engine::Ref<engine::GameObject> _target;
    engine::rx::DisposablePtr _fovAnimation;
    engine::rx::DisposablePtr _shake;
    engine::rx::DisposablePtr _levelStart;
    engine::Ref<engine::render::CameraNoise> _noise;
    engine::rx::DisposablePtr _subscription;
};

}  // namespace game::play
