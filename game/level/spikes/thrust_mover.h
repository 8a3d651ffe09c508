// Thrusts a part out by an offset and back on game time, arming a trigger while it is out; a new move is
// ignored while one runs.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/level/spikes/custom_trigger.h"

namespace game::level {

class ThrustMover final : public engine::Component {
public:
    struct Settings {
        engine::Vector3 outOffset{0, 0.5f, 0};
        float outTime = 0.1f;
        float holdTime = 0.4f;
        float backTime = 0.2f;
    };
    void Setup(engine::Transform& part, Settings settings, CustomTrigger* armed);
    bool IsMoving() const { return _moving; }
    // Out, hold, back; onMoveBack runs as the part starts back.
    void Move(std::function<void()> onMoveBack);
    void Update() override;

private:
    void Place(float outness);
    engine::Ref<engine::Transform> _part;
    engine::Ref<CustomTrigger> _armed;
    Settings _settings;
    engine::Vector3 _home{};
    bool _moving = false;
    bool _goingBack = false;
    double _elapsed = 0;
    std::function<void()> _onMoveBack;
};

}  // namespace game::level
