// Enemy views and the death effect.
#include "game/level/enemies/enemy_view_base.h"

#include "engine/anim/effect_pool.h"
#include "engine/core/transform.h"
#include "engine/rx/add_to.h"
#include "engine/tween/tweens.h"
#include "game/foundation/executable.h"
#include "game/foundation/haptics/vibration.h"

namespace game::level {

// Shows and hides an enemy's parts and plays its death. OnKill starts the sound, drops the label
// and vibrates at once, and sets three timed effects going side by side within _hitEffectDuration:
// the hit effect, the swelling and the colour fade, whose end hides the body. The timers are bound
// to the view and also check a reference to it, so none acts on a destroyed enemy.
void EnemyViewBase::SetEffectsPivot(engine::Transform& pivot) {
    _effectsPivot = engine::Ref<engine::Transform>(pivot.GetGameObject().LifeHandle(), &pivot);
}

void EnemyViewBase::Show() {
    for (auto& r : _renderers)
        if (engine::GameObject* go = r.Get()) go->SetActive(true);
    _scoreRenderer.Show(0);
}

void EnemyViewBase::Hide() {
    for (auto& r : _renderers)
        if (engine::GameObject* go = r.Get()) go->SetActive(false);
    _scoreRenderer.Hide();
}

bool EnemyViewBase::IsBodyShown() const {
    for (auto& r : _renderers)
        if (engine::GameObject* go = r.Get(); go && go->ActiveSelf()) return true;
    return false;
}

void EnemyViewBase::OnKill() {
    if (foundation::SoundEntry* sound = _onDeadSound.Get()) sound->Play();
    // Lets a derived view clear its extras first; the patrol view drops its freeze look.
    OnKillInternal();
    _scoreRenderer.Hide();
    engine::Ref<EnemyViewBase> self(this);
    const float duration = _hitEffectDuration;
    // With a duration of 0.2 s the effect appears after 0.1 s, at the pivot or, without one, at
    // the view itself.
    engine::rx::AddTo(
        foundation::Executable::Delay(duration * 0.5f,
                                      [self, duration] {
                                          EnemyViewBase* v = self.Get();
                                          if (!v || !v->_hitEffectTemplate.build) return;
                                          engine::Transform* pivot = v->_effectsPivot.Get();
                                          const engine::Vector3 at =
                                              pivot ? pivot->Position() : v->GetTransform().Position();
                                          auto& pool = engine::anim::EffectPool::Current();
                                          engine::GameObject* fx = pool.Spawn(v->_hitEffectTemplate, at,
                                                                              engine::Quaternion::Identity());
                                          if (fx) pool.Return(*fx, duration);
                                      }),
        *this);
    engine::tween::Tweens::Scale(GetTransform(), _onHitScale, duration);
    engine::rx::AddTo(foundation::Executable::Lerp01(
                          duration,
                          [self](float p) {
                              if (EnemyViewBase* v = self.Get()) v->_colorFactor = p;
                          },
                          [self] {
                              // Hiding waits for the end; doing it earlier would cut off the
                              // swelling.
                              if (EnemyViewBase* v = self.Get()) v->Hide();
                          }),
                      *this);
    foundation::Vibration::MediumImpact();
}

void EnemyViewBase::OnDestroy() {
    // The scale tween is not bound with AddTo as the timers are, so it is ended here before its
    // transform goes.
    engine::tween::Tweens::Kill(engine::tween::TweenTarget(GetTransform()));
}

}  // namespace game::level
