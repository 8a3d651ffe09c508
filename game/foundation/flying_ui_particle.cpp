// Bursts of interface particles and their arrival counts.
#include "game/foundation/flying_ui_particle.h"

#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace game::foundation {

// Connects a particle emitter to an attractor and turns each arrival into a running count on a
// stream. SetDef moves the arrival listener from the old attractor to the new one, where a
// listener id of 0 means none. Play opens a stream, OnParticleArrived feeds it, and CompleteStream
// closes it when the count is reached, on the next Play or on destruction.
void FlyingUIParticle::SetDef(Def def) {
    if (auto* old = _def.attractor.Get(); old && _listener) old->onAttracted.Remove(_listener);
    _def = std::move(def);
    _listener = 0;
    if (auto* attractor = _def.attractor.Get()) {
        engine::Ref<FlyingUIParticle> self(this);
        _listener = attractor->onAttracted.Add([self] {
            if (self) self->OnParticleArrived();
        });
    }
}

bool FlyingUIParticle::IsPlaying() const {
    const auto* system = _def.particleSystem.Get();
    return system && system->IsPlaying();
}

engine::rx::Observable<int> FlyingUIParticle::Play(engine::Vector2 from, engine::Vector2 to, int count) {
    // Must come before the counters are reset, because closing the old stream may still report the
    // old count.
    CompleteStream();
    _count = std::abs(count);
    _attractedCount = 0;
    auto* system = _def.particleSystem.Get();
    auto* attractor = _def.attractor.Get();
    if (_count == 0 || !system || !attractor) {
        // Nothing will fly: whoever listens hears 0 and the end at once.
        return engine::rx::Observable<int>([](const engine::rx::ObserverPtr<int>& o) {
            o->OnNext(0);
            o->OnCompleted();
            return engine::rx::Disposable::Empty();
        });
    }
    _needFireBeforeComplete = true;
    _onParticleHit = std::make_shared<engine::rx::Subject<int>>();
    system->GetTransform().SetPosition({from.x, from.y, 0});
    attractor->GetTransform().SetPosition({to.x, to.y, 0});
    system->Simulation().SetBurstCycles(_count);
    system->SetEnabled(true);
    attractor->SetEnabled(true);
    system->Play();
    if (SoundEntry* sound = _def.onStartSound.Get()) sound->Play();
    return _onParticleHit->AsObservable();
}

void FlyingUIParticle::Stop() {
    if (auto* system = _def.particleSystem.Get()) {
        system->Stop();
        system->SetEnabled(false);
    }
    if (auto* attractor = _def.attractor.Get()) attractor->SetEnabled(false);
}

void FlyingUIParticle::OnParticleArrived() {
    if (_onParticleHit) {
        ++_attractedCount;
        _needFireBeforeComplete = false;
        // The local copy keeps the subject alive through OnNext, even if an observer calls Play
        // and the member is replaced.
        std::shared_ptr<engine::rx::Subject<int>> stream = _onParticleHit;
        stream->OnNext(_attractedCount);
        if (_attractedCount >= _count) CompleteStream();
    }
    const double now = engine::Time::Elapsed();
    // The sound limit is separate from the counting: with an interval of 0.1, arrivals 0.05 s
    // apart are all counted, but not each one is heard.
    if (now - _lastSoundPlay >= _def.soundRepeatInterval) {
        _lastSoundPlay = now;
        if (SoundEntry* sound = _def.onParticleHitSound.Get()) sound->Play();
    }
}

void FlyingUIParticle::CompleteStream() {
    if (!_onParticleHit) return;
    // The member is emptied before observers are told, so a nested call finds no open stream and
    // cannot complete this one twice.
    std::shared_ptr<engine::rx::Subject<int>> stream = std::move(_onParticleHit);
    _onParticleHit.reset();
    if (_needFireBeforeComplete) stream->OnNext(_attractedCount);
    _needFireBeforeComplete = false;
    stream->OnCompleted();
}

void FlyingUIParticle::OnDestroy() {
    if (auto* attractor = _def.attractor.Get(); attractor && _listener)
        attractor->onAttracted.Remove(_listener);
    // Observers still get their completion when the component is destroyed in mid-burst.
    CompleteStream();
}

}  // namespace game::foundation
