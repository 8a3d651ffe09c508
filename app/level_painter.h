// Gives every content object of a loaded level that has no look of its own a simple drawn one, so a level
// reads on screen whatever content kinds already bring their views.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game::level {
class LevelBehaviour;
}

namespace app {

class LevelPainter final : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    // Paints the level's content now.
    static void Paint(game::level::LevelBehaviour& level);

private:
    engine::EventHandlerId _handler = 0;
};

}  // namespace app
