// Components that follow the camera: a constant horizontal view on any screen shape, a two-layer background
// that keeps up with a moving camera, and an object that faces the camera.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace game::components {

// Keeps the camera's horizontal view that of a 720 × 1280 screen: WidthOrHeight 0 keeps the width, 1 the
// view it started with, values between blend the two.
class CameraConstantWidth final : public engine::Component {
public:
    static constexpr engine::Vector2 DefaultResolution{720, 1280};

    float WidthOrHeight = 0;

    void Awake() override;
    void Update() override { Recalculate(); }
    void Init();
    void Recalculate();
    static float CalcVerticalFov(float hFovInDeg, float aspectRatio);
    float HorizontalFov() const { return _horizontalFov; }

private:
    engine::Ref<engine::render::Camera> _camera;
    float _initialSize = 5;
    float _targetAspect = DefaultResolution.x / DefaultResolution.y;
    float _initialFov = 60;
    float _horizontalFov = 120;
};

// Keeps a bottom and a top layer in front of a moving camera and scrolls their images by a share of its
// movement (the sprite renderers' wrapping offsets); the top layer never goes below the top of the bottom
// one.
class ParallaxEffect final : public engine::Component {
public:
    struct Def {
        engine::Ref<engine::GameObject> bottomPart{}, topPart{};
        engine::Ref<engine::render::SpriteRenderer> bottomRenderer{}, topRenderer{};
        engine::Ref<engine::render::Camera> camera{};
        float speed = 0.1f;
        float bottomPartSizeY = 40;
    };
    void SetDef(Def def) { _def = std::move(def); }

    void Start() override;
    void Update() override;

    engine::Vector2 BottomTiling() const { return _bottomTiling; }
    engine::Vector2 TopTiling() const { return _topTiling; }

private:
    Def _def;
    engine::Rect _originalRect;
    engine::Vector2 _bottomTiling, _topTiling;
    float _minTopY = 0;
    bool _ready = false;
};

// Turns its object every frame so that its up axis points at the main camera.
class LookToCamera final : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::render::Camera> _camera;
};

// The rotation that turns `from` into `to` (both need not be unit length).
engine::Quaternion FromToRotation(engine::Vector3 from, engine::Vector3 to);

}  // namespace game::components
