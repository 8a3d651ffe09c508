// A view's show and hide sounds.
#include "game/screens/views/view_sound.h"

#include "engine/rx/add_to.h"
#include "game/foundation/executable.h"

namespace game::screens {

// Plays sounds on a view's Shown and Hiden events. SetView drops the old view's handlers before
// adding new ones, and OnDestroy drops them for good; each handler leads to Play, which starts the
// sound now or after a delay.
void ViewSound::SetView(ViewBase& view) {
    Unlisten();
    _view = &view;
    engine::Ref<ViewSound> self(this);
    _shown = view.Shown.Add([self] {
        if (self) self->PlayShowSound();
    });
    _hiden = view.Hiden.Add([self] {
        if (self) self->PlayHideSound();
    });
}

void ViewSound::Reset() {
    if (auto* view = GetComponent<ViewBase>()) SetView(*view);
}

void ViewSound::Unlisten() {
    // The handler ids belong to this view, so they are removed before the reference is cleared.
    if (ViewBase* view = _view.Get()) {
        view->Shown.Remove(_shown);
        view->Hiden.Remove(_hiden);
    }
    _view.Reset();
}

void ViewSound::OnDestroy() {
    Unlisten();
}

void ViewSound::Play(float delay, const foundation::Sound2D& sound) {
    // A delay of zero or less plays at once. A delayed sound is captured by value, so a later
    // SetDef does not change it.
    if (delay > 0)
        engine::rx::AddTo(foundation::Executable::Delay(delay, [sound] { sound.Play(); }), *this);
    else
        sound.Play();
}

void ViewSound::PlayShowSound() {
    Play(_def.showSoundDelay, _def.showSound);
}

void ViewSound::PlayHideSound() {
    Play(_def.hideSoundDelay, _def.hideSound);
}

}  // namespace game::screens
