// A chest: it opens when the hero touches it holding enough keys, spends them and gives the configured
// chest reward.
#pragma once

#include <memory>

#include "engine/di/container.h"
#include "game/meta/collectable_resource.h"

namespace game::meta {

class ResourcesController;

class LockedCollectableResource final : public CollectableResource, public engine::di::IInjectable {
public:
    static constexpr float kSecondTap = 0.12f, kThirdTap = 0.24f;

    void Inject(engine::di::Injector& in) override;
    // Injected through the scene; without a resources controller the chest cannot open, which is an error
    // here rather than at the first touch.
    engine::tasks::Task<void> Init(level::LevelBehaviour& level, level::GridBehaviour& grid,
                                   level::CellBehaviour& cell) override;
    // The chest reward of the resources configuration, whatever its own record holds.
    const IReadOnlyResourcePack* Content() const override;
    // The keys (level haul first, then the saved balance) cover the record's price.
    bool IsEnoughResourcesToOpen() const;

protected:
    // Stays shut when the keys do not cover its price; otherwise spends them and announces the pickup.
    bool CheckContactConditions(play::PlayerBehaviour& player) override;
    // Three medium taps: now, after 0.12 and after 0.24 seconds.
    void OnCollected() override;

private:
    std::shared_ptr<ResourcesController> _resourcesController;
};

}  // namespace game::meta
