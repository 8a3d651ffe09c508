// Pushes an object out along a direction and brings it back, optionally in two steps with a hold between;
// its collider is on only while it is out.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/tween/ease.h"

namespace game::components {

class ObjectMover final : public engine::Component {
public:
    struct Def {
        engine::Ref<engine::physics::Collider> frame{};
        engine::Vector3 direction = engine::Vector3::Up();
        bool isLocal = true;  // the direction is turned into the object's own space
        float distance = 1;
        float time = 1;
        float holdTime = 1;
        bool moveBack = true;
        engine::tween::Ease forwardEase = engine::tween::Ease::Linear;
        engine::tween::Ease backEase = engine::tween::Ease::Linear;
        bool twoPhaseMovement = false;
        float firstDistance = 0.3f;
        float firstHoldTime = 0.3f;
    };
    void SetDef(Def def) { _def = std::move(def); }

    void Awake() override;
    // Starts a movement unless one is running; either way the callback (run on the way back) is replaced.
    void Move(std::function<void()> onBackMoveCallback);
    void MoveBack();
    bool IsMoving() const { return _isMoving; }

private:
    void SetFrame(bool on);
    void EndForward();

    Def _def;
    engine::Vector3 _defaultPosition;
    bool _isMoving = false;
    std::function<void()> _backMoveCallback;
};

}  // namespace game::components
