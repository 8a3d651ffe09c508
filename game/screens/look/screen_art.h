// The screens' pictures, painted at start: panels and buttons that stretch without losing their rounded
// corners, badges, and the icons of the dialogs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace game::screens {

using Sprite = std::shared_ptr<engine::render::Sprite>;

class ScreenArt {
public:
    // A sliced rounded rectangle: the fill, and a border of `border` pixels in borderColor.
    static Sprite Panel(engine::Color fill, engine::Color borderColor, float radius = 28, float border = 4);
    // A sliced raised button face: a darker lip under the face.
    static Sprite ButtonFace(engine::Color face, float radius = 26);
    // A round badge.
    static Sprite Disc(engine::Color fill, engine::Color ring);
    // A soft glow for particles.
    static Sprite Spark(engine::Color c);

    // "SoundOn", "SoundOff", "MusicOn", "MusicOff", "VibrationOn", "VibrationOff", "Close", "Plus",
    // "Lock", "Settings", "Ad", "Privacy", "Home", "Play"; white on transparent, 100 × 100; null for
    // another name.
    static Sprite Icon(const std::string& name);
    static std::vector<std::string> IconNames();
};

}  // namespace game::screens
