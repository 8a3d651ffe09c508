/*
 * Hooks a handler to the global storage's change event that passes on each delta and its source,
 * and returns a disposable that unhooks it.
 */
#include "game/play/resource_change_report.h"

#include "game/services/analytics.h"

namespace game::play {

engine::rx::DisposablePtr ReportResourceChanges(const std::shared_ptr<meta::ResourcesController>& resources) {
    const engine::EventHandlerId changed =
        resources->GlobalStorage().Changed.Add([](const meta::ResourcesStorage::ResourceChange& change) {
            services::Analytics::Game::ResourceChange(
                change.Delta.ID(), static_cast<float>(static_cast<int>(change.Delta.Value())),
                meta::ResourcesStorage::ToString(change.Source));
        });
    // Held weakly, the handle does not keep the controller alive, and disposing it later is
    // harmless.
    std::weak_ptr<meta::ResourcesController> weak = resources;
    return engine::rx::Disposable::Create([weak, changed] {
        if (auto r = weak.lock()) r->GlobalStorage().Changed.Remove(changed);
    });
}

}  // namespace game::play
