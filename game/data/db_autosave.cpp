// Saving on focus loss, pause and quit.
#include "game/data/db_autosave.h"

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

void DbAutosave::SaveNow() {
    // Written within the call (also on quit, when no frame follows); a failure is logged by Save.
    Db::Instance().Save().Forget();
}

}  // namespace game::data
