// Saving on focus loss, pause and quit.
#include "game/data/db_autosave.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/data/db.h"

namespace game::data {

void DbAutosave::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveNow();
}

void DbAutosave::OnApplicationPause(bool paused) {
    if (paused) SaveNow();
}

void DbAutosave::OnApplicationQuit() {
    SaveNow();
}

DbAutosave& DbAutosave::Attach() {
    engine::GameObject* go = engine::GameObject::Create("DbAutosave");
    engine::Engine::Current().Scenes().DontDestroyOnLoad(*go);
    return *go->AddComponent<DbAutosave>();
}

void DbAutosave::SaveNow() {
    // Written within the call (also on quit, when no frame follows); a failure is logged by Save.
    Db::Instance().Save().Forget();
}

}  // namespace game::data
