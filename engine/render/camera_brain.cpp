// Choosing the live virtual camera and blending from the previous one.
#include "engine/render/camera_brain.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/camera_rig.h"

namespace engine::render {

// Picks the live virtual camera on each update, the enabled one of highest priority with the
// latest activation winning ties, and drives this object's transform and Camera from its state.
// When the pick changes after something has been output, and the default blend is no cut, it
// blends over from the previous camera or from the last output. With no enabled virtual camera,
// the transform and lens stay as they were.
float CameraBrain::BlendProgress() const {
    if (!_blending) return 1;
    return _blend.time > 0 ? Mathf::Clamp01(_blendElapsed / _blend.time) : 1;
}

void CameraBrain::UpdateBrain(const std::vector<VirtualCamera*>& cameras, float dt) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : cameras) {
        if (!v->IsActiveAndEnabled()) continue;
        if (!best || v->Priority() > best->Priority() ||
            (v->Priority() == best->Priority() && v->ActivationIndex() > best->ActivationIndex()))
            best = v;
    }
    if (!best) {
        // _output and _hasOutput are kept, so the next camera to appear can blend in from the last
        // view applied.
        _active.Reset();
        _blending = false;
        return;
    }
    if (best != _active.Get()) {
        if (_hasOutput && !_defaultBlend.IsCut()) {
            // Interrupting a blend starts the new one from what is on screen now.
            VirtualCamera* previous = _active.Get();
            if (_blending || !previous) {
                // With _from empty, the start state stays frozen for the whole blend; a camera
                // held in _from is read anew on each update instead.
                _from.Reset();
                _fromState = _output;
            } else {
                _from = previous;
                _fromState = previous->State();
            }
            _blend = _defaultBlend;
            _blendElapsed = 0;
            _blending = true;
        } else {
            _blending = false;
        }
        _active = best;
    } else if (_blending) {
        // The update that starts a blend adds no time: with steps of 0.5 s, a 2 s blend runs
        // through progress 0, 0.25, 0.5 and 0.75, then ends on the target.
        _blendElapsed += dt;
        if (_blendElapsed >= _blend.time) _blending = false;
    }

    CameraState target = best->State();
    if (_blending) {
        // When _from yields no camera, the last state read from it remains the start.
        if (VirtualCamera* from = _from.Get()) _fromState = from->State();
        Apply(CameraState::Lerp(_fromState, target, _blend.Evaluate(BlendProgress())));
    } else {
        _from.Reset();
        Apply(target);
    }
}

void CameraBrain::Apply(const CameraState& s) {
    _output = s;
    _hasOutput = true;
    GetTransform().SetPositionAndRotation(s.position, s.rotation);
    if (Camera* cam = GetComponent<Camera>()) {
        cam->SetFieldOfView(s.lens.fieldOfView);
        cam->SetOrthographicSize(s.lens.orthographicSize);
    }
}

void CameraBrain::OnEnable() {
    _registration = CameraRig::Current().AddBrain(*this);
}
void CameraBrain::OnDisable() {
    _registration = 0;
}

}  // namespace engine::render
