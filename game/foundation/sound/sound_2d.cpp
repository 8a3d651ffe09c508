// Playing a typed interface sound.
#include "game/foundation/sound/sound_2d.h"

#include "engine/core/log.h"
#include "game/foundation/sound/audio_player_2d.h"

namespace game::foundation {

// Looks the clip up afresh on each Play, so a replaced library takes effect at once; a null clip
// is passed on, and AudioPlayer2D::Play ignores it.
void Sound2D::Play() const {
    const auto& library = AudioPlayer2D::Library();
    if (!library) {
        engine::Debug::LogWarningFormat("Sound2D: no sounds library for {}", SoundTypeName(_sound));
        return;
    }
    AudioPlayer2D::Play(library->GetClip(_sound));
}

}  // namespace game::foundation
