// Clips the drawing of an element's descendants to its rectangle (and their hit tests with it).
#pragma once

#include "engine/core/component.h"

namespace engine::ui {

// The clip is the screen-aligned bounds of the element's rectangle; nested masks intersect. The element's
// own drawing is not clipped.
class RectMask : public Component {};

}  // namespace engine::ui
