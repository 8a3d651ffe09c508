// Content the freeze booster stops: spikes, shooter walls and the moving enemies.
#pragma once

namespace game::level {

class IFreezableObject {
public:
    virtual ~IFreezableObject() = default;
    virtual void SetFreezeState(bool freeze) = 0;
};

}  // namespace game::level
