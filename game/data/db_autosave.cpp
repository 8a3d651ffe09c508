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
    Db::Instance().Save();
}

}  // namespace game::data
