// Screens tell analytics which one the player saw last when they open.
#pragma once

namespace engine {
class Object;
}

namespace game::screens {

struct UIAnalytics {
    // Stores the screen's analytics name as the current screen (sent later, with the session's end).
    static void LogScreenOpened(const engine::Object& screen);
};

}  // namespace game::screens
