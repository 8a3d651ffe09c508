// The seam between effects that emit along a shape and whatever draws the emission.
#pragma once

#include <memory>

#include "engine/render/mesh.h"

namespace game::foundation {

// An emitter whose emission shape is a mesh in world space (the component sits at the world origin).
class IMeshEmitter {
public:
    virtual ~IMeshEmitter() = default;
    virtual void SetShapeMesh(std::shared_ptr<engine::render::Mesh> mesh) = 0;
    // Emissions per second.
    virtual void SetRateOverTime(float rate) = 0;
    virtual void Play() = 0;
};

}  // namespace game::foundation
