// The click sound of a button: plays a typed interface sound whenever the button's click event fires.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/foundation/sound/sound_2d.h"

namespace game::foundation {

// Until the interface toolkit has buttons, the button is any click event: Listen(button.onPreClick) for
// an animated button (sounding before its animation), otherwise its ordinary click.
class ButtonSound : public engine::Component {
public:
    const Sound2D& GetSound() const { return _sound; }
    void SetSound(Sound2D sound) { _sound = sound; }

    // Adds PlaySound as a listener. The listener holds this component by handle, so a click after it
    // is gone does nothing, and the event may outlive it.
    void Listen(engine::Event<>& click);
    void PlaySound() const { _sound.Play(); }

private:
    Sound2D _sound{SoundType::ButtonClick};
};

}  // namespace game::foundation
