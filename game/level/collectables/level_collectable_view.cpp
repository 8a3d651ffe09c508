// Collectable views.
#include "game/level/collectables/level_collectable_view.h"

#include <string>

#include "game/foundation/haptics/vibration.h"

namespace game::level {

// Plays the feedback of a pickup and hides the body, choosing tap and sound from the record that
// Assign stored last. The berry and star views run this base version first and then add their own
// step. With no record it falls back to the default sound and no heavy tap.
void LevelCollectableView::OnCollected() {
    const LevelCollectableType type = _data ? _data->Type() : LevelCollectableType::Default;
    if (type == LevelCollectableType::Star) foundation::Vibration::HeavyImpact();
    engine::Ref<foundation::SoundEntry>& sound = type == LevelCollectableType::Berry ? _onCollectedBerrySound
                                                 : type == LevelCollectableType::Star
                                                     ? _onCollectedStarSound
                                                     : _onCollectedDefaultSound;
    if (foundation::SoundEntry* s = sound.Get()) s->Play();
    if (engine::GameObject* r = _renderer.Get()) r->SetActive(false);
}

void BerryLevelCollectableView::Assign(const std::shared_ptr<LevelCollectableData>& record) {
    LevelCollectableView::Assign(record);
    // The base has stored the null by now; the variant shown before stays up.
    if (!record) return;
    for (auto& v : _viewVariants)
        if (v.Type == record->SubType()) {
            // Compared by address, not kind: if a kind was added twice, only its first mesh shows.
            for (auto& other : _viewVariants)
                if (engine::GameObject* m = other.Mesh.Get()) m->SetActive(&other == &v);
            _shown = v.Type;
            return;
        }
    throw std::runtime_error("Berry view has no variant for berry kind " +
                             std::to_string(static_cast<int>(record->SubType())));
}

void BerryLevelCollectableView::OnCollected() {
    LevelCollectableView::OnCollected();
    if (_data && _data->IsBerry()) foundation::Vibration::MediumImpact();
}

void StarCollectableView::OnCollected() {
    LevelCollectableView::OnCollected();
    if (engine::GameObject* s = _shine.Get()) s->SetActive(false);
}

}  // namespace game::level
