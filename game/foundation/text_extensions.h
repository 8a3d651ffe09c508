// Rich-text helpers for texts on screen.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace game::foundation {

class TextExtensions {
public:
    static constexpr const char* COLOR_FORMAT = "<color=#{0}>{1}</color>";
    // The text in a colour tag; the colour as RRGGBBAA, each channel clamped, scaled to 0..255, rounded.
    static std::string Colored(const std::string& text, engine::Color color);
};

}  // namespace game::foundation
