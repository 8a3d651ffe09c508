// World sounds of cell content: an entry on its own child object, playing a library clip through "SFX".
#pragma once

#include "engine/core/game_object.h"
#include "game/foundation/sound/sound_entry.h"

namespace game::level {

// A child `name` of `parent` holding an audio source (the named clip of the engine's clip library, on the
// game's "SFX" group) and the entry that plays it. Without the clip or the group the entry is silent or
// unrouted, never an error: the content works the same without sound.
foundation::SoundEntry& AddContentSound(engine::GameObject& parent, const char* name, const char* clip);

}  // namespace game::level
