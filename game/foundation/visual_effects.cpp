// World effects and the end of an effect.
#include "game/foundation/visual_effects.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/rx/frame_streams.h"
#include "engine/tasks/waits.h"
#include "game/foundation/executable.h"

namespace game::foundation {

// Runs particle effects with their sounds and reports when they end. In the flying effect, Play
// emits a burst and schedules a field; arriving particles come back through the simulation's
// onArrived callback to OnParticleHit, which feeds a subject, and its first value raises
// FirstParticleHit. Callbacks hold a Ref instead of a bare pointer, so one that fires late finds
// nothing and does nothing. Stop drops the scheduled work and cancels the token that the awaiting
// Play(int) waits on.
void SimpleVisualEffect::Awake() {
    if (!_particles) _particles = GetComponent<engine::render::ParticleSystem>();
    if (!_audioSource) _audioSource = GetComponent<engine::audio::AudioSource>();
}

void SimpleVisualEffect::Play() {
    if (auto* particles = _particles.Get()) particles->Play();
    // A source without a clip is skipped, and the particles play all the same.
    if (auto* source = _audioSource.Get())
        if (source->Clip()) source->PlayOneShot(source->Clip());
}

void SimpleVisualEffect::Stop() {
    if (auto* particles = _particles.Get()) particles->Stop();
    if (auto* source = _audioSource.Get()) source->Stop();
}

void FlyFromToEffect::Awake() {
    // Play and OnParticleHit use this subject without a null check, so Awake has to come before
    // both.
    _particleHits = std::make_shared<engine::rx::Subject<engine::rx::Unit>>();
    _fieldEnabled = false;
    engine::Ref<FlyFromToEffect> self(this);
    if (auto* particle = _def.particle.Get())
        particle->Simulation().onArrived = [self](const engine::anim::Particle&) {
            if (FlyFromToEffect* effect = self.Get()) effect->OnParticleHit();
        };
}

void FlyFromToEffect::Play() {
    engine::render::ParticleSystem* particle = _def.particle.Get();
    if (!particle) return;
    // A replay must drop the last run's delay, growth and first-hit subscription, or the old delay
    // could switch the field on too early in the new burst.
    CancelPending();
    particle->GetTransform().SetPosition(Position);
    _fieldEnabled = false;
    // Clears the pull left by an earlier run, so the new burst spreads freely until moveDelay has
    // passed.
    particle->Simulation().SetAttraction(std::nullopt);
    engine::anim::ParticleEmitterDef def = particle->Simulation().Def();
    def.burstCycles = 1;
    // Rounds up, so a small positive share still gives a particle: 10 particles at a coefficient
    // of 0.25 make 2.5, hence 3.
    def.burstCount =
        static_cast<int>(std::ceil(_def.decreaseCountCoeff * static_cast<float>(_def.particleCount)));
    particle->Simulation().SetDef(std::move(def));
    particle->Play();
    if (SoundEntry* sound = _def.onStartSound.Get()) sound->Play();

    engine::Ref<FlyFromToEffect> self(this);
    // Destination is read when the delay ends, so it may still change after Play; once the field
    // is on, later changes do not move it.
    _fieldActivation = Executable::Delay(_def.moveDelay, [self] {
        FlyFromToEffect* effect = self.Get();
        engine::render::ParticleSystem* p = effect ? effect->_def.particle.Get() : nullptr;
        if (!p) return;
        effect->_fieldEnabled = true;
        // The field in the particles' own space, its reach from nothing.
        const engine::Vector3 local = p->GetTransform().InverseTransformPoint(effect->Destination);
        engine::anim::ParticleAttraction pull;
        pull.target = {local.x, local.y};
        pull.delay = 0;
        pull.range = 0;
        p->Simulation().SetAttraction(pull);
        // From (0,0,0) to (3,4,0) the distance is 5 and the reach 6, so t = 0.5 sets the range to
        // 3. The extra fifth takes the field past the starting point.
        const float reach = 1.2f * (effect->Destination - effect->Position).Magnitude();
        effect->_fieldGrowth = Executable::Lerp01(effect->_def.fieldRangeTime, [self, reach](float t) {
            if (FlyFromToEffect* e = self.Get())
                if (auto* ps = e->_def.particle.Get()) ps->Simulation().SetAttractionRange(reach * t);
        });
    });
    // Take(1) lets one hit through per Play; disposing the subscription in CancelPending keeps a
    // stopped burst from raising the event.
    _firstParticleHit = _particleHits->Take(1).Subscribe([self](const engine::rx::Unit&) {
        if (FlyFromToEffect* effect = self.Get()) effect->FirstParticleHit.Invoke();
    });
}

engine::tasks::Task<void> FlyFromToEffect::Play(int count) {
    // A negative count is taken by its size, so -5 plays 5. The count stays in _def and also
    // applies to later calls of the plain Play.
    _def.particleCount = std::abs(count);
    Play();
    // A cancelled source stays cancelled, so after a Stop a new one is needed or the wait below
    // would end at once.
    if (_cancellation.IsCancellationRequested()) _cancellation = engine::tasks::CancellationTokenSource();
    const engine::tasks::CancellationToken token = _cancellation.Token();
    engine::Ref<FlyFromToEffect> self(this);
    try {
        // Lets a frame pass before the first look at LiveCount, since a burst that has not emitted
        // yet would count as finished.
        auto frame = engine::tasks::NextFrame(token);
        co_await frame;
        // The wait also ends when the effect itself is gone, because self is then empty.
        auto playing = engine::tasks::WaitWhile([self] { return self && self->IsPlaying(); }, token);
        co_await playing;
    } catch (const engine::tasks::OperationCanceled&) {
        // Stopped: the wait ends quietly.
    }
}

bool FlyFromToEffect::IsPlaying() const {
    const engine::render::ParticleSystem* particle = _def.particle.Get();
    return particle && particle->Simulation().LiveCount() > 0;
}

void FlyFromToEffect::OnParticleHit() {
    // Neither Play nor Stop resets the count, so it runs on across replays.
    ++_hits;
    _particleHits->OnNext(engine::rx::Unit{});
    const double now = engine::Time::Elapsed();
    // Time counts from the last accepted sound, not the last hit: with an interval of 0.1, hits at
    // 0, 0.05 and 0.12 s sound at 0 and 0.12. The very low starting value of _lastSoundPlay lets
    // the first hit through.
    if (now - _lastSoundPlay < _def.soundRepeatInterval) return;
    _lastSoundPlay = now;
    if (SoundEntry* sound = _def.onParticleDestroySound.Get()) sound->Play();
}

void FlyFromToEffect::CancelPending() {
    // Clearing the pointers makes a repeated call harmless, as when OnDestroy follows Stop.
    for (engine::rx::DisposablePtr* d : {&_fieldActivation, &_firstParticleHit, &_fieldGrowth})
        if (*d) {
            (*d)->Dispose();
            *d = nullptr;
        }
}

void FlyFromToEffect::Stop() {
    _fieldEnabled = false;
    if (auto* particle = _def.particle.Get()) {
        particle->Simulation().SetAttraction(std::nullopt);
        particle->Stop();
    }
    CancelPending();
    _cancellation.Cancel();
}

void FlyFromToEffect::OnDespawned() {
    // The handlers belong to the last user of the pooled object and must not fire for the next
    // one.
    FirstParticleHit.Clear();
    Stop();
}

void FlyFromToEffect::OnDestroy() {
    CancelPending();
    _cancellation.Cancel();
}

engine::rx::Observable<int64_t> VisualEffectsUtils::ObserveEffectEnd(const VisualEffect& effect) {
    engine::Ref<engine::render::ParticleSystem> particles(
        effect.GetComponent<engine::render::ParticleSystem>());
    if (!particles) return engine::rx::NextFrame();
    // The stream captures the particle system and not the effect, and ends when that system is
    // destroyed or stops playing.
    return engine::rx::EveryUpdate().TakeWhile([particles](const int64_t&) {
        const engine::render::ParticleSystem* p = particles.Get();
        return p && p->IsPlaying();
    });
}

}  // namespace game::foundation
