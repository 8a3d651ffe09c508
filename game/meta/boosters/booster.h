// The common part of the five boosters: their id and the four values screens watch.
#pragma once

#include <string>

#include "engine/rx/reactive_property.h"
#include "game/meta/boosters/booster_id.h"
#include "game/meta/boosters/i_booster.h"

namespace game::level {
class GridBehaviour;
}
namespace game::play {
class PlayerBehaviour;
}

namespace game::meta {

class Booster : public IBooster {
public:
    ~Booster() override = default;
    Booster(const Booster&) = delete;
    Booster& operator=(const Booster&) = delete;

    BoosterID Kind() const { return _id; }
    const std::string& ID() const override { return _name; }
    const engine::rx::IReadOnlyReactiveProperty<bool>& IsActive() const override { return _isActive; }
    const engine::rx::IReadOnlyReactiveProperty<bool>& IsAvailable() const override { return _isAvailable; }
    const engine::rx::IReadOnlyReactiveProperty<float>& WorkProgress() const override {
        return _workProgress;
    }
    const engine::rx::IReadOnlyReactiveProperty<bool>& IsLocked() const override { return _isLocked; }

    void CheckAvailability() override {}
    bool CanBeUsed() const override { return true; }
    void SetLockState(bool isLocked) { _isLocked.SetValue(isLocked); }

protected:
    explicit Booster(BoosterID id) : _id(id), _name(BoosterIDs::Name(id)) {}
    // The hero and the grid of the level being played (the level loader's current level), or null.
    static play::PlayerBehaviour* CurrentHero();
    static level::GridBehaviour* CurrentGrid();

    BoosterID _id;
    std::string _name;
    engine::rx::ReactiveProperty<bool> _isActive{false};
    engine::rx::ReactiveProperty<bool> _isAvailable{false};
    engine::rx::ReactiveProperty<float> _workProgress{0.0f};
    engine::rx::ReactiveProperty<bool> _isLocked{false};
};

}  // namespace game::meta
