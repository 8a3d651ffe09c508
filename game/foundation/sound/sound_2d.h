// An interface sound named by its type, played through the shared interface sound player.
#pragma once

#include "game/foundation/sound/sound_type.h"

namespace game::foundation {

class Sound2D {
public:
    Sound2D() = default;
    explicit Sound2D(SoundType soundType) : _sound(soundType) {}

    SoundType Sound() const { return _sound; }
    void SetSound(SoundType sound) { _sound = sound; }

    // Looks the clip up in AudioPlayer2D::Library() and plays it; plays nothing without a library or clip.
    void Play() const;

private:
    SoundType _sound = SoundType::ButtonClick;
};

}  // namespace game::foundation
