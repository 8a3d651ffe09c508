// Pop-in and shrink of a canvas view.
#include "game/screens/views/animated_canvas_visibility.h"

#include "engine/tween/tweens.h"
#include "game/screens/views/pop_in.h"

namespace game::screens {

using engine::tween::Tweens;

// Switches a canvas on and off around a scale tween of the target. Show enables the canvas while
// PopIn runs; Hide shrinks first and disables the canvas from the tween's OnKill. Both raise the
// call counter, which tells an outdated shrink to leave the canvas alone.
void AnimatedCanvasVisibility::SetSettings(Settings settings) {
    _settings = settings;
    _minScale = {settings.hideScale, settings.hideScale, settings.hideScale};
}

void AnimatedCanvasVisibility::Reset() {
    CanvasVisibility::Reset();
    _target = &GetGameObject();
}

void AnimatedCanvasVisibility::Show() {
    // Counted before PopIn kills a running shrink; otherwise that shrink's OnKill would still
    // match and switch the canvas off during the show.
    ++_calls;
    if (engine::GameObject* target = _target.Get())
        PopIn(*target, _minScale, _settings.showScale, _settings.duration, _settings.showEase);
    CanvasVisibility::Show();
}

void AnimatedCanvasVisibility::Hide() {
    const uint64_t id = ++_calls;
    engine::GameObject* target = _target.Get();
    if (!target) {
        CanvasVisibility::Hide();
        return;
    }
    engine::Transform& t = target->GetTransform();
    Tweens::Kill(t);
    engine::Ref<AnimatedCanvasVisibility> self(this);
    Tweens::Scale(t, _settings.hideScale, _settings.duration).SetEase(_settings.hideEase).OnKill([self, id] {
        AnimatedCanvasVisibility* v = self.Get();
        // The qualified call reaches the plain switch-off; a virtual Hide would start another
        // shrink.
        if (v && v->_calls == id) v->CanvasVisibility::Hide();
    });
}

}  // namespace game::screens
