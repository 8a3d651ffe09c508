// A pool of effect instances: spawn a template at a position and rotation, return it (now or after a delay of
// game time), and reuse returned instances of the same template.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/object_template.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace engine::anim {

// One per engine. Instances live at the root of the active scene; an instance destroyed with its scene is
// simply forgotten (the pool holds only weak handles).
class EffectPool final : public EngineService {
public:
    EffectPool();
    ~EffectPool() override;
    static EffectPool& Current();

    // A free instance of the template (by address) made active at the pose, else a new one. Null when the
    // template builds nothing.
    GameObject* Spawn(const assets::ObjectTemplate& effect, Vector3 position, Quaternion rotation);
    // Deactivates the instance and keeps it for reuse; an instance the pool did not make is destroyed.
    void Return(GameObject& instance);
    // The same after `seconds` of game time (checked in the EffectReturns hook slot).
    void Return(GameObject& instance, float seconds);
    // Free instances of the template.
    size_t FreeCount(const std::string& address) const;

private:
    struct Pending {
        Ref<GameObject> instance;
        double dueAt;
    };
    void Step();

    Engine* _engine;
    int _hook;
    std::unordered_map<std::string, std::vector<Ref<GameObject>>> _free;
    struct Made {
        Ref<GameObject> instance;
        std::string address;
    };
    const Made* FindMade(const GameObject& instance) const;
    std::vector<Made> _made;  // every live instance the pool built
    std::vector<Pending> _pending;
};

}  // namespace engine::anim
