// Leans a collectable's visual towards the hero when it comes near, and snaps it back when it goes.
#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game::level {

class PlayerAttractor final : public engine::Component {
public:
    static constexpr float MOVE_SPEED = 0.5f;

    void Setup(engine::Transform& pivot, engine::anim::AnimationCurve maxOffset);
    void Assing(engine::Transform* player);
    engine::Vector3 SelfPosition() const;
    void Update() override;

private:
    engine::Ref<engine::Transform> _pivot;
    engine::Ref<engine::Transform> _player;
    engine::anim::AnimationCurve _maxOffset;
    float _sqrDistance = 25.0f;
    engine::Vector3 _defaultPosition{};
    bool _leaned = false;  // the visual stands off its place: every frame looks at it
};

}  // namespace game::level
