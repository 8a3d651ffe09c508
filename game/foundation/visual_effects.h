// World effects: an effect that plays and stops, a plain one (particles and a sound), a pooled one that
// pulls a burst from a point to a destination, and the stream of an effect's end.
#pragma once

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/di/i_poolable.h"
#include "engine/render/particle_system.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "engine/tasks/cancellation_token.h"
#include "engine/tasks/task.h"
#include "game/foundation/sound/sound_entry.h"

namespace game::foundation {

class VisualEffect : public engine::Component {
public:
    virtual void Play() = 0;
    virtual void Stop() = 0;
};

// Particles and a sound on one object; unset, both are taken from the effect's own object when it wakes.
class SimpleVisualEffect final : public VisualEffect {
public:
    void SetParticles(engine::render::ParticleSystem* particles) { _particles = particles; }
    void SetAudioSource(engine::audio::AudioSource* source) { _audioSource = source; }
    // Plays the particles and the source's clip once.
    void Play() override;
    void Stop() override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::render::ParticleSystem> _particles;
    engine::Ref<engine::audio::AudioSource> _audioSource;
};

// A burst at Position that, after a delay, a field at Destination pulls in: the field's reach grows from
// nothing to 1.2 times the distance, and every particle that reaches the destination is a hit. Pooled
// (engine::di memory pools): despawning drops the FirstParticleHit handlers and stops it.
class FlyFromToEffect final : public VisualEffect, public engine::di::IPoolable {
public:
    struct Def {
        engine::Ref<engine::render::ParticleSystem> particle;
        engine::Ref<SoundEntry> onStartSound, onParticleDestroySound;
        int particleCount = 10;
        float decreaseCountCoeff = 1;
        float moveDelay = 1, fieldRangeTime = 1, soundRepeatInterval = 0.1f;
    };
    explicit FlyFromToEffect(Def def) : _def(std::move(def)) {}

    engine::Vector3 Position;
    engine::Vector3 Destination;
    // The first hit after a Play.
    engine::Event<> FirstParticleHit;

    void Play() override;
    // Plays |count| particles and completes once the last is gone (at once and quietly when stopped).
    engine::tasks::Task<void> Play(int count);
    void Stop() override;
    bool IsPlaying() const;
    bool FieldEnabled() const { return _fieldEnabled; }
    int Hits() const { return _hits; }

    void OnSpawned() override {}
    void OnDespawned() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnParticleHit();
    void CancelPending();

    Def _def;
    bool _fieldEnabled = false;
    int _hits = 0;
    double _lastSoundPlay = -1e9;
    engine::rx::DisposablePtr _fieldActivation, _firstParticleHit, _fieldGrowth;
    std::shared_ptr<engine::rx::Subject<engine::rx::Unit>> _particleHits;
    engine::tasks::CancellationTokenSource _cancellation;
};

class VisualEffectsUtils {
public:
    // Every frame while the effect's object has a particle system still playing or holding particles; then
    // it ends. Without a particle system: once, on the next frame, then the end.
    static engine::rx::Observable<int64_t> ObserveEffectEnd(const VisualEffect& effect);
};

}  // namespace game::foundation
