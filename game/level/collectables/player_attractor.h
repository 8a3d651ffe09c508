// Leans a collectable's visual towards the hero when it comes near, and snaps it back when it goes.
#pragma once

#include <cstdint>

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game::level {

class RestingAttractors;

// It has no frame call of its own: the level's RestingAttractors steps it from its Start while it is
// enabled, where the engine would have called its Update.
class PlayerAttractor final : public engine::Component {
public:
    static constexpr float MOVE_SPEED = 0.5f;

    void Setup(engine::Transform& pivot, engine::anim::AnimationCurve maxOffset);
    // The hero to lean towards, and the level's list that steps this attractor.
    void Assing(engine::Transform* player, RestingAttractors& rest);
    engine::Vector3 SelfPosition() const;
    // One frame of attraction.
    void Lean();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RestingAttractors;
    enum class Watched : uint8_t { No, Resting, Leaning };
    // Joins the list's resting or leaning entries, or leaves them.
    void Join();
    void Leave();

    // What a frame of leaning reads comes first.
    engine::Ref<engine::Transform> _player;
    engine::Vector3 _defaultPosition{};
    float _sqrDistance = 25.0f;
    bool _leaned = false;  // the visual stands off its place
    Watched _watched = Watched::No;
    int _slot = -1;  // place in the list's entries of that kind
    engine::Ref<engine::Transform> _pivot;
    engine::anim::AnimationCurve _maxOffset;
    engine::Ref<RestingAttractors> _rest;
};

}  // namespace game::level
