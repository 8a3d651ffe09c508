// A slime trail left along the surfaces a moving character slides past.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/line_renderer.h"
#include "engine/rx/disposable.h"
#include "game/foundation/i_mesh_emitter.h"
#include "game/foundation/template_instance.h"

namespace game::foundation {

// Which emitter template a trail on the surfaces below direction `_direction` uses. The template's root
// carries an IMeshEmitter.
struct ParticleTemplateData {
    engine::Vector2 _direction;
    TemplatePtr _particlesTemplate;
};

// While a move runs it probes, once per physics step, the surface below the character (against the
// character's own up) and keeps the points per probe direction; when the move ends each direction with
// two or more points becomes a trail: the points as a line, baked into a mesh, emitted from by the
// template matching that direction. A mover calls OnMoveStarted and OnMoveFinished. The trails it made
// are destroyed with it.
class SlimeMoveEffect final : public engine::Component {
public:
    // Editor data.
    void SetTemplates(std::vector<ParticleTemplateData> templates) { _templates = std::move(templates); }
    // The line used to bake meshes; when none is set the object's own LineRenderer is taken.
    void SetLine(engine::render::LineRenderer& line) { _line = &line; }
    void SetHitOffset(float offset) { _hitOffset = offset; }
    void SetRayLength(float length) { _rayLength = length; }
    void SetLayerMask(engine::LayerMask mask) { _layerMask = mask; }

    // Starts sampling from the next physics step (a move still sampling is ended first, without trails).
    void OnMoveStarted(std::function<engine::Vector2()> getPivotUp, engine::Vector2 moveDirection);
    // Stops sampling and creates the trails.
    void OnMoveFinished();

    // The emitters created so far (those destroyed meanwhile read as null).
    const std::vector<engine::Ref<IMeshEmitter>>& ParticleInstances() const { return _particleInstaces; }
    // The points sampled during the current or last move, per probe direction in first-seen order.
    const std::vector<std::pair<engine::Vector2, std::vector<engine::Vector3>>>& Positions() const {
        return _positions;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Sample();
    void CreateTrail(engine::Vector2 direction, const std::vector<engine::Vector3>& points);
    void StopSampling();

    std::vector<ParticleTemplateData> _templates;
    engine::Ref<engine::render::LineRenderer> _line;
    float _hitOffset = 0.1f;
    float _rayLength = 1;
    engine::LayerMask _layerMask = engine::LayerMask::All();
    std::function<engine::Vector2()> _getPivotUp;
    engine::Vector2 _moveDirection;
    engine::rx::DisposablePtr _moveProcess;
    // A dictionary in insertion order, each value a set in insertion order (exact equality, as keys are).
    std::vector<std::pair<engine::Vector2, std::vector<engine::Vector3>>> _positions;
    std::vector<engine::Ref<IMeshEmitter>> _particleInstaces;
};

}  // namespace game::foundation
