// The pieces the developer screens are built of, in the shared look.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/screens/animations/animated_button.h"
#include "game/screens/dev/dev_text_field.h"
#include "game/screens/look/screen_style.h"

namespace game::screens {

class DevKit {
public:
    // What opens a developer screen: the E key going down this frame, or more than two touches.
    static bool OpenRequested();
    // A button labelled with its name, centred at an offset in the parent.
    static AnimatedButton* Button(const std::string& label, engine::Transform& parent, engine::Vector2 at,
                                  engine::Vector2 size, engine::Color face = ScreenStyle::kBlue);
    // A number field: a dark well that lights while typed into.
    static DevTextField* Field(const std::string& name, engine::Transform& parent, engine::Vector2 at,
                               engine::Vector2 size, const std::string& hint);
    static engine::ui::Text* Label(const std::string& text, engine::Transform& parent, engine::Vector2 at,
                                   engine::Vector2 size, float fontSize = ScreenStyle::kBodySize);
};

}  // namespace game::screens
