// Sits on the rendering camera and shows the enabled virtual camera of highest priority, blending on change.
#pragma once

#include "engine/core/component.h"
#include "engine/render/camera_state.h"
#include "engine/render/virtual_camera.h"

namespace engine::render {

class CameraBrain : public Component {
public:
    const CameraBlend& DefaultBlend() const { return _defaultBlend; }
    void SetDefaultBlend(CameraBlend b) { _defaultBlend = b; }

    VirtualCamera* ActiveVirtualCamera() const { return _active.Get(); }
    bool IsBlending() const { return _blending; }
    // Time share of the running blend, 0..1 (1 when not blending).
    float BlendProgress() const;
    // Weight of the incoming camera after easing.
    float BlendWeight() const { return _blend.Evaluate(BlendProgress()); }
    // What the camera showed after the last update.
    const CameraState& Output() const { return _output; }

    // Chooses the live camera, advances the blend by dt seconds of real time and moves this object and
    // its Camera. The camera rig calls it in Phase::LateUpdate.
    void UpdateBrain(const std::vector<VirtualCamera*>& cameras, float dt);

    void OnEnable() override;
    void OnDisable() override;
    uint64_t RegistrationToken() const { return _registration; }

private:
    void Apply(const CameraState& s);

    CameraBlend _defaultBlend;
    Ref<VirtualCamera> _active;
    bool _hasOutput = false;
    CameraState _output;
    bool _blending = false;
    CameraBlend _blend;
    float _blendElapsed = 0;
    Ref<VirtualCamera> _from;
    CameraState _fromState;
    uint64_t _registration = 0;
};

}  // namespace engine::render
