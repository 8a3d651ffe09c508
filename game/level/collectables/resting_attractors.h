// A level's attractors in one place: the visuals at rest are checked from one dense list of places, so
// the thousands of pickups of a level cost one squared distance each a frame and no call of their own.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game::level {

class PlayerAttractor;

class RestingAttractors final : public engine::Component {
public:
    // The hero every resting place is measured against; an attractor leaning towards another one is
    // stepped on its own every frame.
    void SetPlayer(engine::Transform* player);
    void Update() override;

    size_t RestingCount() const { return _places.size(); }
    size_t LeaningCount() const { return _leaning.size(); }

private:
    friend class PlayerAttractor;
    // Called by an attractor as it starts or stops being stepped (enabled and started, or disabled).
    void Watch(PlayerAttractor& attractor);
    void Forget(PlayerAttractor& attractor);

    struct Place {
        engine::Vector3 at;  // where the visual rests
        float sqrDistance;   // the square of the reach
    };
    void AddResting(PlayerAttractor& attractor);
    void AddLeaning(PlayerAttractor& attractor);
    void RemoveResting(size_t slot);
    void RemoveLeaning(size_t slot);

    engine::Ref<engine::Transform> _player;
    // Resting attractors: their places packed together, what a frame reads, and beside them who they are.
    std::vector<Place> _places;
    std::vector<engine::Ref<PlayerAttractor>> _resting;
    std::vector<engine::Ref<PlayerAttractor>> _leaning;
};

}  // namespace game::level
