// The power-up: the hero's score is multiplied at once (doubled by default).
#pragma once

#include "engine/core/object.h"
#include "game/meta/boosters/booster.h"

namespace game::play {
class PlayerBehaviour;
}

namespace game::meta {

class PowerBooster final : public Booster {
public:
    explicit PowerBooster(float coeff = 2);

    // Adds round(coeff × score) − score (single precision, halves to even) when that is above 0; the task
    // is complete on return.
    engine::tasks::Task<void> Use() override;
    void CheckAvailability() override { _isAvailable.SetValue(!_isLocked.Value()); }
    bool CanBeUsed() const override;
    void Dispose() override {}
    // The gain of a use on that score.
    static int Bonus(float coeff, int score);

private:
    float _coeff;
    engine::Ref<play::PlayerBehaviour> _player;
};

}  // namespace game::meta
