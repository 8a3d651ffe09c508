// One pass a frame over a level's attractors.
#include "game/level/collectables/resting_attractors.h"

#include "engine/core/game_object.h"
#include "game/level/collectables/player_attractor.h"

namespace game::level {

namespace {
bool InReach(engine::Vector3 player, engine::Vector3 place, float sqrDistance) {
    return (player - place).SqrMagnitude() < sqrDistance;
}
}  // namespace

void RestingAttractors::SetPlayer(engine::Transform* player) {
    if (_player.Get() == player) return;
    // The places were measured against the old hero: their attractors are stepped on their own until they
    // rest again.
    while (!_places.empty()) {
        engine::Ref<PlayerAttractor> moved = _resting.back();
        RemoveResting(_places.size() - 1);
        if (PlayerAttractor* a = moved.Get()) AddLeaning(*a);
    }
    _player = player ? engine::Ref<engine::Transform>(player->GetGameObject().LifeHandle(), player)
                     : engine::Ref<engine::Transform>();
}

void RestingAttractors::Watch(PlayerAttractor& attractor) {
    if (attractor._watched != PlayerAttractor::Watched::No) return;
    // At rest and aimed at this list's hero: one place to look at. Anything else is stepped on its own.
    if (!attractor._leaned && attractor._player.Get() == _player.Get())
        AddResting(attractor);
    else
        AddLeaning(attractor);
}

void RestingAttractors::Forget(PlayerAttractor& attractor) {
    const auto slot = static_cast<size_t>(attractor._slot);
    if (attractor._watched == PlayerAttractor::Watched::Resting && slot < _resting.size() &&
        _resting[slot] == &attractor)
        RemoveResting(slot);
    else if (attractor._watched == PlayerAttractor::Watched::Leaning && slot < _leaning.size() &&
             _leaning[slot] == &attractor)
        RemoveLeaning(slot);
    attractor._watched = PlayerAttractor::Watched::No;
    attractor._slot = -1;
}

void RestingAttractors::AddResting(PlayerAttractor& attractor) {
    attractor._watched = PlayerAttractor::Watched::Resting;
    attractor._slot = static_cast<int>(_places.size());
    _places.push_back({attractor._defaultPosition, attractor._sqrDistance});
    _resting.emplace_back(&attractor);
}

void RestingAttractors::AddLeaning(PlayerAttractor& attractor) {
    attractor._watched = PlayerAttractor::Watched::Leaning;
    attractor._slot = static_cast<int>(_leaning.size());
    _leaning.emplace_back(&attractor);
}

// Swaps the last entry into the slot: the order of the entries does not matter, as an attractor moves
// only its own visual.
void RestingAttractors::RemoveResting(size_t slot) {
    if (PlayerAttractor* a = _resting[slot].Get()) {
        a->_watched = PlayerAttractor::Watched::No;
        a->_slot = -1;
    }
    if (slot + 1 != _places.size()) {
        _places[slot] = _places.back();
        _resting[slot] = std::move(_resting.back());
        if (PlayerAttractor* moved = _resting[slot].Get()) moved->_slot = static_cast<int>(slot);
    }
    _places.pop_back();
    _resting.pop_back();
}

void RestingAttractors::RemoveLeaning(size_t slot) {
    if (PlayerAttractor* a = _leaning[slot].Get()) {
        a->_watched = PlayerAttractor::Watched::No;
        a->_slot = -1;
    }
    if (slot + 1 != _leaning.size()) {
        _leaning[slot] = std::move(_leaning.back());
        if (PlayerAttractor* moved = _leaning[slot].Get()) moved->_slot = static_cast<int>(slot);
    }
    _leaning.pop_back();
}

void RestingAttractors::Update() {
    // Both passes walk down, so the entry a removal swaps into a slot has been looked at already (or has
    // just come over from the other list and had its step): each attractor is stepped once a frame.
    const size_t leaning = _leaning.size();
    if (engine::Transform* player = _player.Get()) {
        const engine::Vector3 at = player->Position();
        for (size_t i = _places.size(); i-- > 0;) {
            if (!InReach(at, _places[i].at, _places[i].sqrDistance)) continue;
            PlayerAttractor* a = _resting[i].Get();
            if (!a) {
                RemoveResting(i);
                continue;
            }
            a->Lean();
            if (!a->_leaned) continue;
            RemoveResting(i);
            AddLeaning(*a);
        }
    }
    for (size_t i = leaning; i-- > 0;) {
        PlayerAttractor* a = _leaning[i].Get();
        if (!a) {
            RemoveLeaning(i);
            continue;
        }
        a->Lean();
        if (a->_leaned || !(a->_player == _player)) continue;
        RemoveLeaning(i);
        AddResting(*a);
    }
}

}  // namespace game::level
