// A cancellation token tied to the life of a component or game object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/tasks/cancellation_token.h"

namespace engine::tasks {

// Cancelled when the object is destroyed, right after its OnDestroy (for a game object, after the
// OnDestroy of all its components), while it still exists: its tasks unwind with OperationCanceled
// before it is freed. The same token every call; already cancelled once that moment has passed.
CancellationToken GetCancellationTokenOnDestroy(Component& owner);
CancellationToken GetCancellationTokenOnDestroy(GameObject& owner);

}  // namespace engine::tasks
