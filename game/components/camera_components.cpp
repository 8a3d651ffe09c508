// The camera-following components.
#include "game/components/camera_components.h"

#include <cmath>

#include "game/foundation/renderer_extensions.h"

namespace game::components {

namespace {
// Fits a camera's view to the screen shape, scrolls a two-part background with the camera and
// turns objects toward it. CameraConstantWidth stores the camera's starting values in Init, and
// Recalculate works from those and not from the current ones, so repeated calls do not add up.
// ParallaxEffect measures the view in Start, and Update then moves that rectangle with the camera.
// LookToCamera gets its rotation from FromToRotation.
constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;
}  // namespace

void CameraConstantWidth::Awake() {
    // Must come first: Recalculate reads the values stored here.
    Init();
    Recalculate();
}

void CameraConstantWidth::Init() {
    _camera = GetGameObject().GetComponent<engine::render::Camera>();
    engine::render::Camera* camera = _camera.Get();
    if (!camera) return;
    _initialSize = camera->OrthographicSize();
    _targetAspect = DefaultResolution.x / DefaultResolution.y;
    _initialFov = camera->FieldOfView();
    // The half-angle's tangent scales with the aspect: 90 degrees vertical at aspect 0.5 gives
    // about 53.1 horizontal.
    _horizontalFov = 2 * std::atan(std::tan(_initialFov * kDeg2Rad / 2) * _targetAspect) * kRad2Deg;
}

void CameraConstantWidth::Recalculate() {
    engine::render::Camera* camera = _camera.Get();
    if (!camera) return;
    const float aspect = camera->Aspect();
    // Written this way to stop NaN as well as zero, since the aspect is a divisor below.
    if (!(aspect > 0)) return;
    const float k = engine::Mathf::Clamp01(WidthOrHeight);
    if (camera->Orthographic()) {
        // The size that keeps the width. With size 5, target aspect 0.5 and actual 0.4 it is 6.25;
        // k = 0 uses that, k = 1 keeps 5, and 0.5 gives 5.625.
        const float w = _initialSize * _targetAspect / aspect;
        camera->SetOrthographicSize(w + k * (_initialSize - w));
    } else {
        const float v = CalcVerticalFov(_horizontalFov, aspect);
        camera->SetFieldOfView(v + k * (_initialFov - v));
    }
}

float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
    // Inverse of the formula in Init, so at the target aspect it returns the initial field of
    // view.
    return 2 * std::atan(std::tan(hFovInDeg * kDeg2Rad / 2) / aspectRatio) * kRad2Deg;
}

void ParallaxEffect::Start() {
    engine::render::Camera* camera = _def.camera.Get();
    engine::GameObject* bottom = _def.bottomPart.Get();
    engine::GameObject* top = _def.topPart.Get();
    if (!camera || !bottom || !top) return;
    // For a camera at z = -10 looking along +z, distance 11 reaches the plane z = 1, where both
    // parts are placed.
    _originalRect = foundation::RendererExtensions::GetWorldRect(
        *camera, std::abs(camera->GetTransform().Position().z) + 1);
    bottom->GetTransform().SetPosition({_originalRect.x, _originalRect.y, 1});
    top->GetTransform().SetPosition({_originalRect.x, _originalRect.y + _def.bottomPartSizeY, 1});
    _minTopY = _originalRect.y + _def.bottomPartSizeY;
    // Set last, so Update does nothing unless the parts were found and measured.
    _ready = true;
}

void ParallaxEffect::Update() {
    engine::render::Camera* camera = _def.camera.Get();
    engine::GameObject* bottom = _def.bottomPart.Get();
    engine::GameObject* top = _def.topPart.Get();
    if (!_ready || !camera || !bottom || !top) return;
    const engine::Vector3 c = camera->GetTransform().Position();
    // Width and height stay as measured in Start; only the position follows the camera.
    const engine::Vector2 corner{c.x - 0.5f * _originalRect.width, c.y - 0.5f * _originalRect.height};
    _originalRect.x = corner.x;
    _originalRect.y = corner.y;
    engine::Vector3 b = bottom->GetTransform().Position();
    // Follows in x alone, so the part keeps its height while the camera rises.
    bottom->GetTransform().SetPosition({corner.x, b.y, b.z});
    _bottomTiling.x = corner.x * _def.speed;
    if (auto* r = _def.bottomRenderer.Get()) r->SetUvOffset(_bottomTiling);
    _topTiling = corner * _def.speed;
    float topY = corner.y;
    // The top part never sinks below the bottom part's upper edge. With that edge at 2, a corner
    // at 1 leaves it at 2 with no vertical scroll, and a corner at 3 takes it to 3.
    if (corner.y < _minTopY) {
        topY = _minTopY;
        _topTiling.y = 0;
    }
    const engine::Vector3 t = top->GetTransform().Position();
    top->GetTransform().SetPosition({corner.x, topY, t.z});
    if (auto* r = _def.topRenderer.Get()) r->SetUvOffset(_topTiling);
}

engine::Quaternion FromToRotation(engine::Vector3 from, engine::Vector3 to) {
    const engine::Vector3 a = from.Normalized(), b = to.Normalized();
    // Rounding can push the product just past 1, where acos would give NaN.
    const float dot = engine::Mathf::Clamp(engine::Vector3::Dot(a, b), -1.0f, 1.0f);
    engine::Vector3 axis = engine::Vector3::Cross(a, b);
    // The cross product vanishes for parallel and for opposite directions; the sign of dot tells
    // them apart.
    if (axis.SqrMagnitude() < 1e-12f) {
        if (dot > 0) return engine::Quaternion::Identity();
        // Opposite: any axis square to `from`.
        axis = std::abs(a.x) < 0.9f ? engine::Vector3::Cross(a, engine::Vector3::Right())
                                    : engine::Vector3::Cross(a, engine::Vector3::Up());
    }
    return engine::Quaternion::AngleAxis(std::acos(dot) * kRad2Deg, axis.Normalized());
}

void LookToCamera::Start() {
    _camera = engine::render::Camera::Main();
}

void LookToCamera::Update() {
    engine::render::Camera* camera = _camera.Get();
    if (!camera) return;
    // The object's up axis, not its forward one, is aimed at the camera.
    const engine::Vector3 up = camera->GetTransform().Position() - GetTransform().Position();
    // At the camera's own position there is no direction, so the last rotation stays.
    if (up.SqrMagnitude() < 1e-12f) return;
    GetTransform().SetRotation(FromToRotation(engine::Vector3::Up(), up));
}

}  // namespace game::components
