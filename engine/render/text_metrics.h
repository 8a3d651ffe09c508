// The size of a line of text as the backends draw it, without a font library: DejaVu Sans advances.
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace engine::render {

struct TextMetrics {
    // Line height of a font of pixelSize pixels (DejaVu Sans: 1.165 em).
    static constexpr float kLineHeight = 1.165f;

    // Width and height in pixels of one line at pixelSize, from the advance widths of DejaVu Sans (or
    // Sans Bold) for printable ASCII; every other code point counts as a wide letter. Headless runs
    // measure with this; the SDL2 backend measures with the real font, which it matches within kerning.
    static Vector2 Approximate(std::string_view text, float pixelSize, bool bold);
};

}  // namespace engine::render
