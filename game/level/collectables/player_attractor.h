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
    // What a resting frame reads comes first, beside the component's own state: a level has thousands of
    // pickups, and each touches as few cache lines as it can.
    engine::Ref<engine::Transform> _player;
    engine::Vector3 _defaultPosition{};
    float _sqrDistance = 25.0f;
    bool _leaned = false;  // the visual stands off its place: every frame looks at it
    engine::Ref<engine::Transform> _pivot;
    engine::anim::AnimationCurve _maxOffset;
};

}  // namespace game::level
