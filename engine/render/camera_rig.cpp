// The camera rig's frame step.
#include "engine/render/camera_rig.h"

#include "engine/core/time.h"
#include "engine/render/camera_brain.h"
#include "engine/render/virtual_camera.h"

namespace engine::render {

CameraRig::CameraRig() : _engine(Engine::Current()) {
    _hook = _engine.AddHook(HookSlots::CameraRig,
                            [this] { Update(Time::UnscaledDeltaTime(), Time::UnscaledElapsed()); });
}

CameraRig::~CameraRig() {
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
    auto cams = _cameras.Live([](VirtualCamera& v) { return v.RegistrationToken(); });
    for (VirtualCamera* v : cams)
        if (v->IsActiveAndEnabled()) Engine::Guard([&] { v->UpdateState(realTime); }, "virtual camera");
    for (CameraBrain* b : _brains.Live([](CameraBrain& b) { return b.RegistrationToken(); }))
        if (b->IsActiveAndEnabled()) Engine::Guard([&] { b->UpdateBrain(cams, dt); }, "camera brain");
}

}  // namespace engine::render
