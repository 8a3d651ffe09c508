// How a shake moves: how long, how far, how often, how irregularly.
#pragma once

#include "engine/core/math.h"

namespace engine::tween {

struct ShakeSettings {
    float duration = 1;
    Vector3 strength{1, 1, 1};  // largest offset on each axis (units, degrees or scale)
    int vibrato = 10;           // direction changes per second
    float randomness = 90;      // degrees of scatter around the reversed direction, 0..180
    bool snapping = false;      // round the shaken value to whole numbers
    bool fadeOut = true;        // offsets shrink to nothing over the shake
};

}  // namespace engine::tween
