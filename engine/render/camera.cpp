// Camera projection both ways, and the list of cameras.
#include "engine/render/camera.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/render_system.h"

namespace engine::render {

namespace {
// Maps points between world, screen and viewport through a Projection, a snapshot of the camera's
// transform, lens and pixel rectangle for one screen size. World points are turned into view
// space, scaled to -1..1 across the rectangle and then to pixels; the way back reverses these
// steps, with z carrying the view depth in both directions. Enabling a camera registers it with
// the current RenderSystem, whose list serves Main and AllCameras.
std::atomic<uint64_t> g_cameraCreation{0};
}

Vector3 Camera::Projection::WorldToScreen(Vector3 world) const {
    Vector3 v = inverseRotation * (world - position);
    float nx, ny;
    if (orthographic) {
        nx = v.x / (orthographicSize * aspect);
        ny = v.y / orthographicSize;
    } else {
        // Keeps the division finite at depth 0. Negative depths stay negative, so a point behind
        // the camera lands mirrored on the screen and only the returned z tells it apart.
        float z = std::fabs(v.z) > 1e-12f ? v.z : 1e-12f;
        nx = v.x / (z * tanHalfFov * aspect);
        ny = v.y / (z * tanHalfFov);
    }
    return {pixelRect.x + (nx + 1) * 0.5f * pixelRect.width, pixelRect.y + (ny + 1) * 0.5f * pixelRect.height,
            v.z};
}

Vector3 Camera::Projection::ScreenToWorld(Vector3 s) const {
    // A rectangle without width or height has no scale to undo, so the point is taken as its
    // centre.
    float nx = pixelRect.width > 0 ? (s.x - pixelRect.x) / pixelRect.width * 2 - 1 : 0;
    float ny = pixelRect.height > 0 ? (s.y - pixelRect.y) / pixelRect.height * 2 - 1 : 0;
    Vector3 v;
    if (orthographic)
        v = {nx * orthographicSize * aspect, ny * orthographicSize, s.z};
    else
        v = {nx * s.z * tanHalfFov * aspect, ny * s.z * tanHalfFov, s.z};
    return position + rotation * v;
}

bool Camera::Projection::ScreenToPlane(Vector2 s, Vector3& world) const {
    Vector3 a = ScreenToWorld({s.x, s.y, 1});
    Vector3 b = ScreenToWorld({s.x, s.y, 2});
    // Orthographic rays run parallel, each from its own point at depth 0; perspective rays all
    // leave from the camera's position.
    Vector3 origin = orthographic ? ScreenToWorld({s.x, s.y, 0}) : position;
    Vector3 dir = b - a;
    if (std::fabs(dir.z) < 1e-9f) return false;
    // dir spans one unit of depth, so t is the depth of the hit: from z = -10 with dir.z = 1, t is
    // 10. A negative t puts the plane behind the camera.
    float t = -origin.z / dir.z;
    if (t < 0) return false;
    world = origin + dir * t;
    // Removes the rounding error left by the sum above.
    world.z = 0;
    return true;
}

float Camera::Projection::VisibleHeight(float depth) const {
    return orthographic ? orthographicSize * 2 : 2 * depth * tanHalfFov;
}

float Camera::Projection::PixelsPerUnit(float depth) const {
    float h = VisibleHeight(depth);
    return h > 0 ? pixelRect.height / h : 0;
}

Camera::Camera() : Component(), _creation(++g_cameraCreation) {}

void Camera::SetFieldOfView(float degrees) {
    // NaN is the one value unequal to itself; it is dropped and the previous angle kept.
    if (!(degrees == degrees)) return;
    _fieldOfView = Mathf::Clamp(degrees, 0.01f, 179.0f);
}

Camera* Camera::Main() {
    auto all = RenderSystem::Current().Cameras();
    for (Camera* c : all)
        if (c->GetGameObject().CompareTag("MainCamera")) return c;
    return all.empty() ? nullptr : all.front();
}

std::vector<Camera*> Camera::AllCameras() {
    auto all = RenderSystem::Current().Cameras();
    std::stable_sort(all.begin(), all.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    return all;
}

Rect Camera::PixelRect() const {
    float w = static_cast<float>(platform::Screen::Width()),
          h = static_cast<float>(platform::Screen::Height());
    return {_rect.x * w, _rect.y * h, _rect.width * w, _rect.height * h};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Camera::Projection Camera::GetProjection() const {
    return GetProjection({platform::Screen::Width(), platform::Screen::Height()});
}

Camera::Projection Camera::GetProjection(Vector2Int screen) const {
    Projection p;
    const Transform& t = GetTransform();
    p.position = t.Position();
    p.rotation = t.Rotation();
    p.inverseRotation = Quaternion::Inverse(p.rotation);
    p.orthographic = _orthographic;
    // Half the angle, in radians: 60 degrees gives tan 30, about 0.577, so a depth of 10 shows
    // about 11.5 units of height.
    p.tanHalfFov = std::tan(_fieldOfView * 0.5f * Mathf::Deg2Rad);
    p.orthographicSize = _orthographicSize;
    float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
    // On a 450 x 800 screen, a viewport of (0, 0.5, 1, 0.5) gives the pixels (0, 400, 450, 400)
    // and an aspect of 1.125.
    p.pixelRect = {_rect.x * w, _rect.y * h, _rect.width * w, _rect.height * h};
    p.aspect = p.pixelRect.height > 0 ? p.pixelRect.width / p.pixelRect.height : 1.0f;
    p.nearClip = _near;
    p.farClip = _far;
    return p;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Projection p = GetProjection();
    Vector3 s = p.WorldToScreen(world);
    // A size of 1 stands in for an empty rectangle to avoid dividing by zero.
    float w = p.pixelRect.width > 0 ? p.pixelRect.width : 1,
          h = p.pixelRect.height > 0 ? p.pixelRect.height : 1;
    return {(s.x - p.pixelRect.x) / w, (s.y - p.pixelRect.y) / h, s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Projection p = GetProjection();
    return p.ScreenToWorld(
        {p.pixelRect.x + v.x * p.pixelRect.width, p.pixelRect.y + v.y * p.pixelRect.height, v.z});
}

void Camera::OnEnable() {
    _registration = RenderSystem::Current().AddCamera(*this);
}
void Camera::OnDisable() {
    _registration = 0;
}

}  // namespace engine::render
