// Saves the player data when the program loses focus, pauses or quits, so no change waits for a level end.
#pragma once

#include "engine/core/component.h"

namespace game::data {

// Put one on an object that lives across scenes. Each notification saves what changed (Db::Save).
class DbAutosave final : public engine::Component {
public:
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // The same save, for callers outside the component model.
    static void SaveNow();
    // Puts one on a new object of the current engine that is kept across scene loads; gives it.
    static DbAutosave& Attach();
};

}  // namespace game::data
