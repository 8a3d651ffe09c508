// Plays a sound when its view is shown and another when it is hidden, each after an optional delay.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/foundation/sound/sound_2d.h"
#include "game/screens/views/view_base.h"

namespace game::screens {

class ViewSound : public engine::Component {
public:
    struct Def {
        float showSoundDelay = 0;
        foundation::Sound2D showSound{foundation::SoundType::ScreenShow};
        float hideSoundDelay = 0;
        foundation::Sound2D hideSound{foundation::SoundType::ScreenHide};
    };
    void SetDef(Def def) { _def = def; }
    // Listens to the view's Shown and Hiden (a later call moves to another view).
    void SetView(ViewBase& view);
    // The view on the same object.
    void Reset();

    // At once, or after the delay in game time (still played if the view hides meanwhile, never once
    // this component is gone).
    void PlayShowSound();
    void PlayHideSound();

    void OnDestroy() override;

private:
    void Play(float delay, const foundation::Sound2D& sound);
    void Unlisten();

    Def _def;
    engine::Ref<ViewBase> _view;
    engine::EventHandlerId _shown = 0, _hiden = 0;
};

}  // namespace game::screens
