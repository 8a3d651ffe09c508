// Building the sound objects of content templates.
#include "game/level/content_sounds.h"

#include "engine/core/transform.h"
#include "game/game_audio.h"

namespace game::level {

foundation::SoundEntry& AddContentSound(engine::GameObject& parent, const char* name, const char* clip) {
    return *GameAudio::Current().AddWorldSound(parent.GetTransform(), name, clip);
}

}  // namespace game::level
