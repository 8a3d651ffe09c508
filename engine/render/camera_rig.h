// Per-engine service that updates virtual cameras and brains once a frame, after LateUpdate.
#pragma once

#include "engine/core/engine.h"
#include "engine/render/component_registry.h"

namespace engine::render {

class VirtualCamera;
class CameraBrain;

class CameraRig final : public EngineService {
public:
    CameraRig();
    ~CameraRig() override;
    static CameraRig& Current();

    uint64_t AddVirtualCamera(VirtualCamera& v);
    uint64_t AddBrain(CameraBrain& b);
    // Runs in Phase::LateUpdate: virtual cameras take their follow and look-at poses, then every brain
    // picks and blends. Times are real time, so slow motion does not stretch camera moves.
    void Update(float dt, double realTime);

private:
    Engine& _engine;
    int _hook = 0;
    ComponentRegistry<VirtualCamera> _cameras;
    ComponentRegistry<CameraBrain> _brains;
    // Kept from frame to frame, so a steady frame allocates nothing.
    std::vector<VirtualCamera*> _liveCameras;
    std::vector<CameraBrain*> _liveBrains;
};

}  // namespace engine::render
