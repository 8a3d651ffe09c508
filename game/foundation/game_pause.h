// Scene-wide pause flag kept across scene loads; the first one created stays the instance.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "game/foundation/i_pause_handler.h"

namespace game::foundation {

class GamePause final : public engine::Component {
public:
    // False while there is no instance.
    static bool IsPaused();
    // Ignored while there is no instance.
    static void Set(bool pause);
    // Calls handler.SetPause with the current value at once and on each change, while the handler
    // lives. Without an instance there is nothing to follow: an empty handle.
    static engine::rx::DisposablePtr Subscribe(engine::Ref<IPauseHandler> handler);

    void Awake() override;

private:
    engine::rx::ReactiveProperty<bool> _isPaused{false};
    static engine::Ref<GamePause> instance;
};

}  // namespace game::foundation
