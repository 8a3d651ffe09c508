// Fades of a canvas-group view, each stopping the one before.
#include "game/screens/views/animated_canvas_group_visibility.h"

#include "engine/tween/tweens.h"
#include "game/screens/views/pop_in.h"

namespace game::screens {

using engine::tween::Tweens;

// Fades a canvas group's alpha and, if a scale target is set, pops that target in or shrinks it
// alongside. Show and Hide set one group flag at once, start the scale tween, then pass to FadeTo,
// which runs the alpha tween and applies the full shown or hidden state when it ends. The fade
// counter decides which tween may apply that state, so it must go up before the old fade is
// killed. New settings count from the next show or hide.
void AnimatedCanvasGroupVisibility::SetSettings(Settings settings) {
    _settings = settings;
    // PopIn takes a vector, so this copy must follow hideScale: 0.2 gives {0.2, 0.2, 0.2}.
    _minScale = {settings.hideScale, settings.hideScale, settings.hideScale};
}

void AnimatedCanvasGroupVisibility::FadeTo(float alpha, float duration, engine::tween::Ease ease, bool show) {
    engine::ui::CanvasGroup* group = GetCanvasGroup();
    const uint64_t id = ++_fades;
    _fade.Kill();  // its last step sees that it is no longer the latest
    if (!group) return;
    engine::Ref<engine::ui::CanvasGroup> g(group);
    engine::Ref<AnimatedCanvasGroupVisibility> self(this);
    // The start value is read from the group, so a show that interrupts a hide at alpha 0.4 goes
    // on from 0.4 instead of jumping.
    _fade = Tweens::To<float>([g] { return g ? g->Alpha() : 0.0f; },
                              [g](float a) {
                                  if (g) g->SetAlpha(a);
                              },
                              alpha, duration)
                .SetEase(ease)
                .SetTarget(*group)
                .OnKill([self, id, show] {
                    // Completed, or stopped by anyone but a newer fade: the view ends in its state.
                    AnimatedCanvasGroupVisibility* v = self.Get();
                    // If a show is fade 1 and a hide becomes fade 2, killing fade 1 lands here
                    // with id 1 against 2 and leaves the group alone.
                    if (!v || v->_fades != id) return;
                    if (show)
                        v->ApplyShown();
                    else
                        v->ApplyHidden();
                });
}

void AnimatedCanvasGroupVisibility::Show() {
    if (engine::ui::CanvasGroup* group = GetCanvasGroup()) group->SetBlocksRaycasts(true);
    if (engine::GameObject* target = _scaleTarget.Get())
        PopIn(*target, _minScale, _settings.showScale, _settings.showDuration, _settings.showEase);
    FadeTo(1, _settings.showDuration, _settings.showEase, true);
}

void AnimatedCanvasGroupVisibility::Hide() {
    if (engine::ui::CanvasGroup* group = GetCanvasGroup()) group->SetInteractable(false);
    if (engine::GameObject* target = _scaleTarget.Get()) {
        engine::Transform& t = target->GetTransform();
        // The pop-in and the shrink write the same scale, so the old tween has to stop first.
        Tweens::Kill(t);
        Tweens::Scale(t, _settings.hideScale, _settings.hideDuration).SetEase(_settings.hideEase);
    }
    FadeTo(0, _settings.hideDuration, _settings.hideEase, false);
}

}  // namespace game::screens
