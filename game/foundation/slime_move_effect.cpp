// Sampling the surfaces below a moving character and turning the samples into trails.
#include "game/foundation/slime_move_effect.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/line_mesh.h"
#include "engine/rx/frame_streams.h"

namespace game::foundation {

namespace {
// Records where rays from a moving character hit nearby surfaces and turns the points into
// particle trails when the move ends. OnMoveStarted clears the points and subscribes Sample to the
// physics step; Sample groups hits by ray direction in _positions; OnMoveFinished stops sampling
// and hands the groups to CreateTrail, which bakes them one at a time through the shared line
// renderer. The emitters are remembered so that OnDestroy can destroy them.
constexpr float kSameDirection = 1e-10f;  // squared distance below which a template's direction matches
constexpr float kSamePoint = 0.00001f;    // a hit this close to the origin is not pulled back

// Negating an up of (0, 1) gives (-0, -1), which still equals (0, -1); any real difference,
// however small, opens a separate group.
bool ExactlyEqual(engine::Vector2 a, engine::Vector2 b) {
    return a.x == b.x && a.y == b.y;
}
bool ExactlyEqual(engine::Vector3 a, engine::Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
}  // namespace

void SlimeMoveEffect::Awake() {
    if (!_line) _line = GetComponent<engine::render::LineRenderer>();
}

void SlimeMoveEffect::OnMoveStarted(std::function<engine::Vector2()> getPivotUp,
                                    engine::Vector2 moveDirection) {
    StopSampling();
    _getPivotUp = std::move(getPivotUp);
    _moveDirection = moveDirection;
    _positions.clear();
    engine::Ref<SlimeMoveEffect> self(this);
    _moveProcess = engine::rx::EveryFixedUpdate().Subscribe([self](const int64_t&) {
        if (SlimeMoveEffect* effect = self.Get()) effect->Sample();
    });
}

void SlimeMoveEffect::StopSampling() {
    if (_moveProcess) _moveProcess->Dispose();
    _moveProcess = nullptr;
}

void SlimeMoveEffect::Sample() {
    if (!_getPivotUp) return;
    const engine::Vector2 probe = -_getPivotUp();
    const engine::Vector3 origin = GetTransform().Position();
    engine::physics::RaycastHit hit;
    if (!engine::physics::Physics::Raycast(origin, engine::Vector3(probe), hit, _rayLength, _layerMask))
        return;
    engine::Vector3 point = hit.point;
    const engine::Vector3 back = origin - hit.point;
    // Lifts the point off the surface towards the character: origin y 2, hit y 1.5 and offset 0.1
    // give 1.6. A hit at the origin has no direction to normalise.
    if (back.Magnitude() > kSamePoint) point += back.Normalized() * _hitOffset;

    auto entry = std::find_if(_positions.begin(), _positions.end(),
                              [probe](const auto& e) { return ExactlyEqual(e.first, probe); });
    // The insertion may move the vector's storage, so entry is taken from its return value.
    if (entry == _positions.end()) entry = _positions.insert(_positions.end(), {probe, {}});
    auto& points = entry->second;
    // A character standing still adds its point once. The order of arrival is kept because the
    // points later form the line.
    if (std::none_of(points.begin(), points.end(),
                     [point](engine::Vector3 p) { return ExactlyEqual(p, point); }))
        points.push_back(point);
}

void SlimeMoveEffect::OnMoveFinished() {
    StopSampling();
    for (const auto& [direction, points] : _positions)
        if (points.size() >= 2) CreateTrail(direction, points);
}

void SlimeMoveEffect::CreateTrail(engine::Vector2 direction, const std::vector<engine::Vector3>& points) {
    auto match =
        std::find_if(_templates.begin(), _templates.end(), [direction](const ParticleTemplateData& t) {
            // The limit is on the squared length, so directions match within about 0.00001; the
            // first matching template wins.
            return (t._direction - direction).SqrMagnitude() < kSameDirection;
        });
    if (match == _templates.end()) return;
    engine::render::LineRenderer* line = _line.Get();
    if (!line) {
        engine::Debug::LogError("SlimeMoveEffect: no line renderer to bake the trail with");
        return;
    }
    IMeshEmitter& emitter = InstantiateComponent<IMeshEmitter>(match->_particlesTemplate, nullptr);
    auto& component = dynamic_cast<engine::Component&>(emitter);
    engine::GameObject& instance = component.GetGameObject();
    instance.SetName("Particle " + std::to_string(_particleInstaces.size()));
    instance.GetTransform().SetParent(nullptr, true);
    // The sampled points are world positions, so the instance sits unrotated at the origin to
    // leave the mesh where the hits were.
    instance.GetTransform().SetPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());

    line->SetPoints(points);
    auto mesh = engine::render::BakeLineMesh(*line);
    emitter.SetShapeMesh(mesh);
    // The rate follows the vertex count, so a longer trail with more vertices emits more.
    emitter.SetRateOverTime(static_cast<float>(mesh->vertices.size()));
    emitter.Play();
    _particleInstaces.emplace_back(&emitter);
}

void SlimeMoveEffect::OnDestroy() {
    StopSampling();
    for (auto& ref : _particleInstaces)
        if (auto* component = dynamic_cast<engine::Component*>(ref.Get()))
            engine::Object::Destroy(component->GetGameObject());
}

}  // namespace game::foundation
