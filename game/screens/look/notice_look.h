// A small dialog with a title, a message and an OK button that closes it (the unavailable-ads panel),
// and a banner that shows a line for a moment (an error inside a dialog).
#pragma once

#include <string>

#include "engine/core/transform.h"
#include "game/screens/views/simple_view.h"

namespace game::screens {

struct NoticeLook {
    // Hidden until shown; OK hides it.
    static SimpleView* BuildDialog(const std::string& name, engine::Transform& parent,
                                   const std::string& title, const std::string& message);
    // A banner across the parent at the offset, hiding itself 2.5 s of game time after each show.
    static SimpleView* BuildBanner(const std::string& name, engine::Transform& parent,
                                   engine::Vector2 position, const std::string& message);
};

}  // namespace game::screens
