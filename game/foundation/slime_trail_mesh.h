// The slime trail's look as plain geometry: the emission mesh itself, drawn once the trail plays.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "game/foundation/i_mesh_emitter.h"

namespace game::foundation {

// Draws through a MeshRenderer on its object (added when it wakes, if missing), hidden until Play.
class SlimeTrailMesh final : public engine::Component, public IMeshEmitter {
public:
    void SetShapeMesh(std::shared_ptr<engine::render::Mesh> mesh) override;
    void SetRateOverTime(float rate) override { _rateOverTime = rate; }
    void Play() override;

    float RateOverTime() const { return _rateOverTime; }
    const std::shared_ptr<engine::render::Mesh>& ShapeMesh() const { return _mesh; }
    bool IsPlaying() const { return _playing; }

protected:
    void Awake() override;

private:
    engine::Ref<engine::render::MeshRenderer> _renderer;
    std::shared_ptr<engine::render::Mesh> _mesh;
    float _rateOverTime = 0;
    bool _playing = false;
};

}  // namespace game::foundation
