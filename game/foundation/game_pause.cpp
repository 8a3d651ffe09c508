// The scene-wide pause flag.
#include "game/foundation/game_pause.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace game::foundation {

// Holds one pause flag for the whole game behind static calls. The first component to wake becomes
// the instance and survives scene loads, later ones destroy themselves, and the static methods go
// through this reference.
engine::Ref<GamePause> GamePause::instance;

void GamePause::Awake() {
    if (GamePause* existing = instance.Get(); existing && existing != this) {
        engine::Object::Destroy(this);
        return;
    }
    instance = engine::Ref<GamePause>(this);
    engine::Engine::Current().Scenes().DontDestroyOnLoad(GetGameObject());
}

bool GamePause::IsPaused() {
    GamePause* self = instance.Get();
    return self && self->_isPaused.Value();
}

void GamePause::Set(bool pause) {
    if (GamePause* self = instance.Get()) self->_isPaused.SetValue(pause);
}

engine::rx::DisposablePtr GamePause::Subscribe(engine::Ref<IPauseHandler> handler) {
    GamePause* self = instance.Get();
    if (!self) return engine::rx::Disposable::Empty();
    return self->_isPaused.Subscribe([handler](const bool& paused) {
        // The handler is looked up on each change, so one that has been destroyed is skipped.
        if (IPauseHandler* h = handler.Get()) h->SetPause(paused);
    });
}

}  // namespace game::foundation
