// Hooking the click sound to a button's event.
#include "game/foundation/sound/button_sound.h"

#include "engine/core/object.h"

namespace game::foundation {

void ButtonSound::Listen(engine::Event<>& click) {
    engine::Ref<ButtonSound> self(this);
    click.Add([self] {
        if (ButtonSound* sound = self.Get()) sound->PlaySound();
    });
}

}  // namespace game::foundation
