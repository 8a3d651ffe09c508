// Where a camera is, where it looks and through what lens: what virtual cameras produce and brains blend.
#pragma once

#include "engine/core/math.h"

namespace engine::render {

struct LensSettings {
    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 5;  // half the visible height, for orthographic cameras
};

struct CameraState {
    Vector3 position;
    Quaternion rotation;
    LensSettings lens;

    static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
        return {Vector3::Lerp(a.position, b.position, t),
                Quaternion::Slerp(a.rotation, b.rotation, t),
                {Mathf::Lerp(a.lens.fieldOfView, b.lens.fieldOfView, t),
                 Mathf::Lerp(a.lens.orthographicSize, b.lens.orthographicSize, t)}};
    }
};

// How a brain moves from one virtual camera to the next.
struct CameraBlend {
    enum class Style { Cut, Linear, EaseInOut };
    Style style = Style::EaseInOut;
    float time = 2.0f;  // seconds of real time

    bool IsCut() const { return style == Style::Cut || !(time > 0); }
    // Weight of the incoming camera at a progress of 0..1.
    float Evaluate(float progress) const {
        float t = Mathf::Clamp01(progress);
        if (IsCut()) return 1;
        return style == Style::Linear ? t : t * t * (3 - 2 * t);
    }
};

}  // namespace engine::render
