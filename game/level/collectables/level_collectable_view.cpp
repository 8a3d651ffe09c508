// Collectable views.
#include "game/level/collectables/level_collectable_view.h"

#include <string>

namespace game::level {

void LevelCollectableView::OnCollected() {
    if (engine::GameObject* r = _renderer.Get()) r->SetActive(false);
}

void BerryLevelCollectableView::Assign(const std::shared_ptr<LevelCollectableData>& record) {
    LevelCollectableView::Assign(record);
    if (!record) return;
    for (auto& v : _viewVariants)
        if (v.Type == record->SubType()) {
            for (auto& other : _viewVariants)
                if (engine::GameObject* m = other.Mesh.Get()) m->SetActive(&other == &v);
            _shown = v.Type;
            return;
        }
    throw std::runtime_error("Berry view has no variant for berry kind " +
                             std::to_string(static_cast<int>(record->SubType())));
}

void StarCollectableView::OnCollected() {
    LevelCollectableView::OnCollected();
    if (engine::GameObject* s = _shine.Get()) s->SetActive(false);
}

}  // namespace game::level
