// The running score of the level being played: the collected share of its collectables' value, the stars
// and the keys, as values the screens show and the level's end carries.
#pragma once

#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"

namespace game::level {
class LevelBehaviour;
struct CollectableObjectCollectedEvent;
}  // namespace game::level

namespace game::play {

class LevelProgress {
public:
    // Listens for pickups on the current engine's message broker until disposed.
    LevelProgress();
    ~LevelProgress();
    LevelProgress(const LevelProgress&) = delete;
    LevelProgress& operator=(const LevelProgress&) = delete;

    const engine::rx::IReadOnlyReactiveProperty<float>& CurrentScore() const { return _score; }
    // Score over the level's maximum; 0 for a level whose collectables are worth nothing.
    const engine::rx::IReadOnlyReactiveProperty<float>& CollectablesProgress() const { return _progress; }
    const engine::rx::IReadOnlyReactiveProperty<int>& Stars() const { return _stars; }
    const engine::rx::IReadOnlyReactiveProperty<int>& Keys() const { return _keys; }
    float MaxScore() const { return _maxScore; }

    // Every level load: the maximum is the value of every collectable of the level; the rest back to 0.
    void OnLevelLoaded(level::LevelBehaviour& level);
    void HandleCollectable(const level::CollectableObjectCollectedEvent& event);
    void AddKeys(int count);
    // Collectables that left the level uncollected (spheres turned into coins) no longer count towards
    // the maximum.
    void ExcludeFromMaxScore(float value);
    void Dispose();

private:
    void UpdateProgress();

    engine::rx::ReactiveProperty<float> _score{0.0f};
    engine::rx::ReactiveProperty<float> _progress{0.0f};
    engine::rx::ReactiveProperty<int> _stars{0};
    engine::rx::ReactiveProperty<int> _keys{0};
    float _maxScore = 0;
    engine::rx::DisposablePtr _subscription;
};

}  // namespace game::play
