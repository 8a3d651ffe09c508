// Ties a subscription handle to an owner: a composite, or the lifetime of a component or game object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/rx/composite_disposable.h"

namespace engine::rx {

// Adds the handle to the composite (disposed at once when the composite already is).
void AddTo(DisposablePtr handle, CompositeDisposable& owner);
// Disposes the handle when the component is destroyed (right after its OnDestroy, while it still exists),
// or at once when that has already happened. Each object keeps one composite of such handles, dropping
// finished ones as it goes, so short-lived delays can be tied to a long-lived owner.
void AddTo(DisposablePtr handle, Component& owner);
// The same for a game object: disposed after the OnDestroy of all its components.
void AddTo(DisposablePtr handle, GameObject& owner);

}  // namespace engine::rx
