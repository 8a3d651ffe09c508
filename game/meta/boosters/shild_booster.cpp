// The shield booster.
#include "game/meta/boosters/shild_booster.h"

#include "game/play/player_behaviour.h"

namespace game::meta {

ShildBooster::ShildBooster(float duration) : TimedBooster(BoosterID::Shild, duration) {}

ShildBooster::~ShildBooster() {
    Dispose();
}

bool ShildBooster::TakeTarget() {
    _player = CurrentHero();
    return _player.IsAlive();
}

bool ShildBooster::HasTarget() const {
    return CurrentHero() != nullptr;
}

void ShildBooster::SwitchEffect(bool on) {
    // Only the shield's own reason: the finish or a revive may keep the hero invincible.
    if (play::PlayerBehaviour* hero = _player.Get())
        hero->SetInvincible(play::PlayerBehaviour::InvincibilityReason::Shield, on);
}

}  // namespace game::meta
