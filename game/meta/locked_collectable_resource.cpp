// Chests.
#include "game/meta/locked_collectable_resource.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/rx/add_to.h"
#include "game/foundation/executable.h"
#include "game/foundation/haptics/vibration.h"
#include "game/foundation/injection_service.h"
#include "game/level/ground.h"
#include "game/meta/resources_controller.h"

namespace game::meta {

// Makes a collectable that costs keys. Init injects the resources controller before anything else
// and throws without it; on contact, CheckContactConditions tests the balance, spends the keys and
// then defers to the base class, and OnCollected adds two delayed vibrations to the base
// behaviour. The reward comes from the shared configuration, while the key price comes from this
// chest's own record.
void LockedCollectableResource::Inject(engine::di::Injector& in) {
    in(_resourcesController);
}

engine::tasks::Task<void> LockedCollectableResource::Init(level::LevelBehaviour& level,
                                                          level::GridBehaviour& grid,
                                                          level::CellBehaviour& cell) {
    foundation::InjectionService::Inject(*this);
    if (!_resourcesController || !_resourcesController->Config())
        throw std::runtime_error(
            "Chest '" + GetGameObject().Name() +
            "': no resources controller with its configuration was injected, so it could never open");
    level::StandOnGroundAfterNextStep(*this);
    engine::tasks::Task<void> init = CollectableResource::Init(level, grid, cell);
    co_await init;
}

const IReadOnlyResourcePack* LockedCollectableResource::Content() const {
    // The pointer leads into the configuration, so it must not be kept longer than the
    // configuration lives.
    return _resourcesController && _resourcesController->Config()
               ? &_resourcesController->Config()->GetChestReward()
               : nullptr;
}

bool LockedCollectableResource::IsEnoughResourcesToOpen() const {
    // Without a record there is no price to compare with, so the chest counts as not affordable.
    if (!_resourcesController || !_resourcesController->Config() || !data) return false;
    const ResourceTemplate& keys = _resourcesController->Config()->GetResourceForChestOpening();
    return _resourcesController->GetTotalCount(keys) >= data->KeysPriceToOpen();
}

bool LockedCollectableResource::CheckContactConditions(play::PlayerBehaviour& player) {
    if (!IsEnoughResourcesToOpen()) return false;
    const ResourceTemplate& keys = _resourcesController->Config()->GetResourceForChestOpening();
    // A price of 3 sends a change of -3; a price of 0 sends no change at all.
    if (const int price = data->KeysPriceToOpen(); price > 0)
        _resourcesController->ChangeTotal(keys,
                                          foundation::ValueChange(keys.ID(), -static_cast<float>(price)),
                                          ResourcesStorage::ChangeSource::OpenChest);
    return CollectableResource::CheckContactConditions(player);
}

void LockedCollectableResource::OnCollected() {
    CollectableResource::OnCollected();
    // These are the second and third taps. AddTo ties the pending ones to this chest, so they do
    // not run on after it is gone.
    for (float delay : {kSecondTap, kThirdTap})
        engine::rx::AddTo(foundation::Executable::Delay(delay, [] { foundation::Vibration::MediumImpact(); }),
                          *this);
}

}  // namespace game::meta
