// A burst of interface particles that flies from where a resource was won to its counter and reports
// each arrival as a running count.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/ui/ui_particle_system.h"
#include "game/foundation/sound/sound_entry.h"

namespace game::foundation {

class FlyingUIParticle : public engine::Component {
public:
    struct Def {
        engine::Ref<engine::ui::UIParticleSystem> particleSystem;
        engine::Ref<engine::ui::UIParticleAttractor> attractor;
        engine::Ref<SoundEntry> onStartSound;        // optional
        engine::Ref<SoundEntry> onParticleHitSound;  // optional
        float soundRepeatInterval = 0.1f;            // game time between two arrival sounds at least
    };
    // Takes the parts and listens to the attractor's arrivals.
    void SetDef(Def def);

    // The particle system has live particles (or is still emitting).
    bool IsPlaying() const;
    // Ends the previous burst's stream, puts the emitter at `from` and the attractor at `to` (screen
    // points), emits |count| particles one after another and returns the stream of arrivals: 1, 2, …,
    // |count|, then completion. A burst of 0 reports 0 and completes at once. A burst replaced before its
    // first arrival reports 0 before it completes.
    engine::rx::Observable<int> Play(engine::Vector2 from, engine::Vector2 to, int count);
    // Stops emitting and switches the emitter and the attractor off; an open stream stays open until the
    // next Play.
    void Stop();

    void OnDestroy() override;

private:
    void OnParticleArrived();
    void CompleteStream();

    Def _def;
    engine::EventHandlerId _listener = 0;
    std::shared_ptr<engine::rx::Subject<int>> _onParticleHit;
    int _count = 0;
    int _attractedCount = 0;
    double _lastSoundPlay = -1e9;
    bool _needFireBeforeComplete = false;
};

}  // namespace game::foundation
