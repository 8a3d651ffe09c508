// Virtual camera placement: follow, look-at, lens and noise.
#include "engine/render/virtual_camera.h"

#include <cmath>

#include "engine/platform/screen.h"
#include "engine/render/camera_noise.h"
#include "engine/render/camera_rig.h"

namespace engine::render {

namespace {

// Rotation turning +z to `forward` with +y as close to `up` as possible.
Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    Vector3 r = Vector3::Cross(up, f);
    // Up and forward are parallel here, so their cross product has no direction; crossing with
    // Back instead makes Back the up side of the view.
    if (r.SqrMagnitude() < 1e-12f) r = Vector3::Cross(Vector3::Back(), f);  // looking straight up or down
    if (r.SqrMagnitude() < 1e-12f) r = Vector3::Right();
    r = r.Normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    // Each branch divides by a quaternion component known to be well away from zero. A half turn
    // about y has trace -1 and m11 = 1, so it takes the m11 branch with s = 4 and y = 1, where w
    // would be 0.
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1 + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1 + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1 + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

}  // namespace

Transform* VirtualCamera::TargetOf(const Ref<GameObject>& go) {
    GameObject* g = go.Get();
    // A target already marked for destruction counts as none, so UpdateState leaves the transform
    // as it was.
    return g && !g->IsDestroyRequested() ? &g->GetTransform() : nullptr;
}

CameraNoise* VirtualCamera::Noise() const {
    return GetComponent<CameraNoise>();
}

// Works out how far to move the camera so that its view of the plane z = 0 stays within the
// confiner. It takes the camera to look straight along +z, ignoring rotation, and gives no shift
// at or beyond that plane.
Vector3 VirtualCamera::ConfinerShift(Vector3 position) const {
    const float depth = -position.z;
    if (!_confiner || depth <= 0) return {};
    const int w = platform::Screen::Width(), h = platform::Screen::Height();
    const float aspect = w > 0 && h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
    const float halfHeight = depth * std::tan(_lens.fieldOfView * 0.5f * Mathf::Deg2Rad);
    const Vector2 half{halfHeight * aspect, halfHeight};
    auto axis = [](float at, float lo, float hi, float halfView) {
        // A view wider than the confiner can't fit, so it is centred; this also keeps the clamp's
        // limits in order. Otherwise, with limits 0 and 20 and a half view of 4, a camera at 1 is
        // moved by 3.
        if (hi - lo <= 2 * halfView) return (lo + hi) * 0.5f - at;
        return Mathf::Clamp(at, lo + halfView, hi - halfView) - at;
    };
    const Rect& b = *_confiner;
    return {axis(position.x, b.XMin(), b.XMax(), half.x), axis(position.y, b.YMin(), b.YMax(), half.y), 0};
}

CameraState VirtualCamera::UpdateState(double realTime) {
    Transform& t = GetTransform();
    Vector3 shift;
    if (Transform* f = Follow()) {
        const Vector3 at = f->Position() + _followOffset;
        shift = ConfinerShift(at);
        t.SetPosition(at + shift);
    }
    if (Transform* l = LookAt()) {
        // The look-at point moves by the same shift as the camera, so being held at the confiner's
        // edge doesn't turn the view.
        Vector3 d = l->Position() + shift - t.Position();
        if (d.SqrMagnitude() > 1e-10f) t.SetRotation(LookRotation(d, Vector3::Up()));
    }
    _state = {t.Position(), t.Rotation(), _lens};
    // Noise goes into the state alone, along the camera's own axes. Written to the transform, it
    // would pile up from update to update when nothing is followed.
    if (CameraNoise* n = Noise(); n && n->IsActiveAndEnabled())
        _state.position += _state.rotation * n->Offset(realTime);
    _hasState = true;
    return _state;
}

CameraState VirtualCamera::State() const {
    if (_hasState) return _state;
    // Before the first UpdateState this is the bare transform, without follow, confiner or noise.
    return {GetTransform().Position(), GetTransform().Rotation(), _lens};
}

void VirtualCamera::OnEnable() {
    // Each enabling registers afresh with the rig that is current at that moment.
    _registration = CameraRig::Current().AddVirtualCamera(*this);
}
void VirtualCamera::OnDisable() {
    _registration = 0;
}

}  // namespace engine::render
