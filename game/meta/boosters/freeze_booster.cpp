// The freeze booster.
#include "game/meta/boosters/freeze_booster.h"

#include <algorithm>

#include "game/level/grid_behaviour.h"

namespace game::meta {

// Freezes the level's content through a list of references that the availability check rebuilds.
// HasTarget and SwitchEffect work from that same list, and the base class skips the rebuild while
// the effect runs, so the objects switched off are the ones that were switched on.
FreezeBooster::FreezeBooster(float duration) : TimedBooster(BoosterID::Freeze, duration) {}

FreezeBooster::~FreezeBooster() {
    // Needed at this level: ending the effect calls the virtual SwitchEffect, whose override can
    // no longer be reached from the base destructor.
    Dispose();
}

bool FreezeBooster::IsUsableHere() {
    _freezable.clear();
    if (level::GridBehaviour* grid = CurrentGrid())
        for (level::IFreezableObject* o : grid->GetObjectsOfType<level::IFreezableObject>())
            _freezable.emplace_back(o);
    return !_freezable.empty();
}

bool FreezeBooster::HasTarget() const {
    return std::any_of(_freezable.begin(), _freezable.end(), [](const auto& o) { return o.IsAlive(); });
}

void FreezeBooster::SwitchEffect(bool on) {
    // Objects destroyed during the freeze give null here and are passed over.
    for (const auto& o : _freezable)
        if (level::IFreezableObject* f = o.Get()) f->SetFreezeState(on);
}

}  // namespace game::meta
