// A portal: one end of a pair that carries the sliding hero to the other end.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/task.h"
#include "game/foundation/sound/sound_entry.h"
#include "game/level/base_content_behaviour.h"
#include "game/level/portal_data.h"

namespace game::level {

class PortalContent : public BaseContentBehaviour<PortalData> {
public:
    // Past this distance in the x-y plane from the exit, the hero may use the pair again.
    static constexpr float kReleaseDistance = 0.85f;

    PortalContent() = default;
    PortalContent(engine::GameObject* blueView, engine::GameObject* redView, engine::GameObject* number)
        : _blueView(blueView), _redView(redView), _number(number) {}

    const std::string& ID() const { return _id; }
    void SetID(std::string id) { _id = std::move(id); }
    // Pairs this portal through its record; run after every portal is registered.
    void Setup() {
        if (data) data->Setup(*this);
    }
    void OnAwake() override;
    engine::tasks::Task<void> Init(LevelBehaviour& level, GridBehaviour& grid, CellBehaviour& cell) override;
    void OnTriggerEnter(engine::physics::Collider& other) override;
    void OnDestroy() override;

    // The body this portal must not teleport now.
    void Ignore(engine::physics::Rigidbody* body) { _ignore = body; }
    engine::physics::Rigidbody* Ignored() const { return _ignore.Get(); }
    CellBehaviour* Cell() const { return _cell.Get(); }
    foundation::SoundEntry* InSound() const { return _inSound.Get(); }
    foundation::SoundEntry* OutSound() const { return _outSound.Get(); }
    void SetSounds(foundation::SoundEntry* in, foundation::SoundEntry* out) {
        _inSound = in;
        _outSound = out;
    }
    // The partner, or null when the pair is incomplete or this portal is not in its record.
    PortalContent* Partner() const;

private:
    engine::tasks::Task<void> CheckTrigger(engine::Ref<engine::physics::Rigidbody> body);
    void WatchRelease(engine::physics::Rigidbody& body);

    std::string _id;
    engine::Ref<engine::GameObject> _blueView;
    engine::Ref<engine::GameObject> _redView;
    engine::Ref<engine::GameObject> _number;
    engine::Ref<engine::physics::Rigidbody> _ignore;
    engine::Ref<foundation::SoundEntry> _inSound;
    engine::Ref<foundation::SoundEntry> _outSound;
    engine::Ref<CellBehaviour> _cell;
    bool _initialised = false;
    bool _missingPartnerLogged = false;
    engine::rx::DisposablePtr _releaseWatch;
    engine::rx::DisposablePtr _continue;
};

}  // namespace game::level
