// The camera rig's frame step.
#include "engine/render/camera_rig.h"

#include "engine/core/time.h"
#include "engine/render/camera_brain.h"
#include "engine/render/virtual_camera.h"

namespace engine::render {

// Hooks itself into the frame and, on each step, refreshes the list of registered virtual cameras,
// updates their states, then lets the brains choose among them. The cameras must go first, because
// brains read the states computed in the same frame.
CameraRig::CameraRig() : _engine(Engine::Current()) {
    _hook = _engine.AddHook(HookSlots::CameraRig,
                            [this] { Update(Time::UnscaledDeltaTime(), Time::UnscaledElapsed()); });
}

CameraRig::~CameraRig() {
    // The hook captures this object, so it must not outlive it.
    _engine.RemoveHook(_hook);
}

CameraRig& CameraRig::Current() {
    return Engine::Current().Service<CameraRig>();
}

uint64_t CameraRig::AddVirtualCamera(VirtualCamera& v) {
    return _cameras.Add(v);
}
uint64_t CameraRig::AddBrain(CameraBrain& b) {
    return _brains.Add(b);
}

void CameraRig::Update(float dt, double realTime) {
    _cameras.Live(_liveCameras, [](VirtualCamera& v) { return v.RegistrationToken(); });
    // The enabled check is made just before each call, since an earlier camera's update may have
    // switched this one off.
    for (VirtualCamera* v : _liveCameras)
        if (v->IsActiveAndEnabled()) Engine::Guard([&] { v->UpdateState(realTime); }, "virtual camera");
    _brains.Live(_liveBrains, [](CameraBrain& b) { return b.RegistrationToken(); });
    for (CameraBrain* b : _liveBrains)
        if (b->IsActiveAndEnabled()) Engine::Guard([&] { b->UpdateBrain(_liveCameras, dt); }, "camera brain");
}

}  // namespace engine::render
