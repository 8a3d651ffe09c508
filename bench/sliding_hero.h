// Keeps a hero sliding to and fro along a row: a slide starts whenever it stands, turning back when it
// cannot move on, so every frame of a benchmark has the hero moving.
#pragma once

#include "game/play/movement_behaviour.h"
#include "game/play/player_behaviour.h"

namespace bench {

class SlidingHero {
public:
    explicit SlidingHero(game::play::PlayerBehaviour& hero) : _hero(&hero) {}
    // Before a frame: starts the next slide when the hero stands; true when one started.
    bool KeepSliding() {
        game::play::MovementBehaviour* movement = _hero->Movement();
        if (movement->IsMoving()) return false;
        movement->Move({_direction, 0});
        if (movement->IsMoving()) return true;
        _direction = -_direction;
        return false;
    }
    bool IsMoving() const { return _hero->Movement()->IsMoving(); }

private:
    game::play::PlayerBehaviour* _hero;
    float _direction = 1;
};

}  // namespace bench
