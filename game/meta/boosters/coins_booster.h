// The coins conversion: every green sphere of the level not yet picked up becomes a coin in its cell.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/meta/boosters/booster.h"
#include "game/meta/resources_config.h"

namespace game::level {
class CellBehaviour;
}

namespace game::meta {

class CoinsBooster final : public Booster {
public:
    explicit CoinsBooster(std::shared_ptr<ResourcesConfig> resourcesConfig);

    // Available while unlocked and some sphere can be converted.
    void CheckAvailability() override;
    // Some sphere of the level is still uncollected in a cell that holds no coin yet.
    bool CanBeUsed() const override;
    // Converts those spheres; the task is complete on return (the coins appear a frame or two later).
    engine::tasks::Task<void> Use() override;
    void Dispose() override {}

    // After a use: how many spheres became coins and the collectable value they took out of the level,
    // which the level's progress no longer counts towards its maximum.
    engine::Event<int, float> SpheresConverted;

private:
    std::vector<level::CellBehaviour*> Convertible() const;

    std::shared_ptr<ResourcesConfig> _resourcesConfig;
    std::vector<engine::Ref<level::CellBehaviour>> _cellsWithSphere;
};

}  // namespace game::meta
