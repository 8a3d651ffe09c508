// The level's running score.
#include "game/play/level_progress.h"

#include <algorithm>

#include "engine/rx/message_broker.h"
#include "game/level/collectable_object_collected_event.h"
#include "game/level/collectables/level_collectable_object.h"
#include "game/level/grid_behaviour.h"
#include "game/level/level_behaviour.h"

namespace game::play {

// Keeps the running score of one level in observable values. Pickup messages from the broker add
// to the score and stars, and UpdateProgress divides the score by the maximum that OnLevelLoaded
// summed up, so a level has to be announced there before its pickups count properly.
LevelProgress::LevelProgress() {
    _subscription =
        engine::rx::MessageBroker::Default().Receive<level::CollectableObjectCollectedEvent>().Subscribe(
            [this](const level::CollectableObjectCollectedEvent& e) { HandleCollectable(e); });
}

LevelProgress::~LevelProgress() {
    Dispose();
}

void LevelProgress::OnLevelLoaded(level::LevelBehaviour& level) {
    float max = 0;
    // Without a grid the maximum stays 0, and the progress then stays 0 as well.
    if (level::GridBehaviour* grid = level.Grid())
        for (level::LevelCollectableObject* c : grid->GetObjectsOfType<level::LevelCollectableObject>())
            if (c->Data()) max += static_cast<float>(c->Data()->Value());
    _maxScore = max;
    _score.SetValue(0);
    _progress.SetValue(0);
    _stars.SetValue(0);
    _keys.SetValue(0);
}

void LevelProgress::HandleCollectable(const level::CollectableObjectCollectedEvent& event) {
    level::LevelCollectableObject* collectable = event.Collectable.Get();
    // A pickup whose object is gone or has no data changes nothing.
    if (!collectable || !collectable->Data()) return;
    _score.SetValue(_score.Value() + static_cast<float>(collectable->Data()->Value()));
    UpdateProgress();
    if (collectable->Data()->Type() == level::LevelCollectableType::Star) _stars.SetValue(_stars.Value() + 1);
}

void LevelProgress::AddKeys(int count) {
    _keys.SetValue(_keys.Value() + count);
}

void LevelProgress::ExcludeFromMaxScore(float value) {
    // Lowering the maximum raises the progress: 30 points of 100 is 0.3, and after excluding 40 it
    // is 30 / 60 = 0.5. The clamp keeps the maximum from going negative.
    _maxScore = std::max(0.0f, _maxScore - value);
    UpdateProgress();
}

void LevelProgress::UpdateProgress() {
    // A level worth nothing has nothing to show (score over 0 would be NaN for the screens and analytics).
    _progress.SetValue(_maxScore > 0 ? _score.Value() / _maxScore : 0.0f);
}

void LevelProgress::Dispose() {
    if (_subscription) _subscription->Dispose();
    // Dropping the pointer makes a second call harmless, which matters because the destructor
    // calls Dispose again.
    _subscription.reset();
}

}  // namespace game::play
