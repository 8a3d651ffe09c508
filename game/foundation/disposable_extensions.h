// Attaching a subscription handle to its owning behaviour at the end of a chain.
#pragma once

#include "engine/rx/disposable.h"
#include "game/foundation/disposable_behaviour.h"

namespace game::foundation {

// behaviour.AddTo(disposable), in the order a chain reads: AddTo(Executable::Delay(...), *this).
inline void AddTo(engine::rx::DisposablePtr disposable, DisposableBehaviour& behaviour) {
    behaviour.AddTo(std::move(disposable));
}

}  // namespace game::foundation
