// The teleport: wait for the slide to end, place the hero on the partner, continue the slide; the marks
// on both portals keep it from bouncing straight back.
#include "game/level/portals/portal_content.h"

#include <functional>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/rx/add_to.h"
#include "engine/rx/frame_streams.h"
#include "engine/tasks/destroy_token.h"
#include "engine/tasks/waits.h"
#include "game/foundation/executable.h"
#include "game/level/cell_behaviour.h"
#include "game/play/i_damageable.h"
#include "game/play/movement_behaviour.h"
#include "game/play/player_behaviour.h"

namespace game::level {

// Carries a sliding hero from one portal to its partner. A trigger starts CheckTrigger, which
// marks the body in _ignore on both portals, waits for the slide to end, puts the hero in the
// partner's cell and schedules a move in the old direction. A marked body that enters a portal is
// not teleported; WatchRelease then polls until it has gone far enough and clears both marks.
// Triggers count only once Init has finished.
void PortalContent::OnAwake() {
    if (engine::GameObject* number = _number.Get()) number->SetActive(false);
}

engine::tasks::Task<void> PortalContent::Init(LevelBehaviour& level, GridBehaviour& grid,
                                              CellBehaviour& cell) {
    co_await BaseContentBehaviour<PortalData>::Init(level, grid, cell);
    _cell = &cell;
    // A portal without a record shows the red view, like an exit.
    const bool enter = data && data->GetType(*this) == PortalData::PortalType::Enter;
    if (engine::GameObject* blue = _blueView.Get()) blue->SetActive(enter);
    if (engine::GameObject* red = _redView.Get()) red->SetActive(!enter);
    // Set last, so a trigger during setup is ignored while the cell and the views are not ready.
    _initialised = true;
}

PortalContent* PortalContent::Partner() const {
    // GetOther throws for a portal that is neither end, so membership is checked first.
    if (!data || !data->Contains(*this)) return nullptr;
    return data->GetOther(*this);
}

void PortalContent::OnTriggerEnter(engine::physics::Collider& other) {
    if (!_initialised) return;
    engine::physics::Rigidbody* body = other.AttachedRigidbody();
    if (!body) return;
    CheckTrigger(engine::Ref<engine::physics::Rigidbody>(body)).Forget();
}

void PortalContent::WatchRelease(engine::physics::Rigidbody& body) {
    // A repeated trigger replaces the running watch, so a portal has at most one.
    if (_releaseWatch) _releaseWatch->Dispose();
    engine::Ref<PortalContent> self(this);
    engine::Ref<engine::physics::Rigidbody> watched(&body);
    _releaseWatch = engine::rx::EveryUpdate().Subscribe([self, watched](const int64_t&) {
        PortalContent* portal = self.Get();
        if (!portal) return;
        engine::physics::Rigidbody* b = watched.Get();
        // The body is gone or the mark has changed, so the watch stops without touching marks that
        // may belong to another passage.
        if (!b || portal->_ignore.Get() != b) {
            if (portal->_releaseWatch) portal->_releaseWatch->Dispose();
            return;
        }
        const engine::Vector3 d = b->Position() - portal->GetTransform().Position();
        // Distance is measured in x and y only; a difference in depth does not count.
        if (engine::Vector2(d.x, d.y).Magnitude() <= kReleaseDistance) return;
        portal->_ignore = nullptr;
        // The marks were set as a pair and are cleared as a pair, so either portal can take the
        // body again.
        if (PortalContent* partner = portal->Partner()) partner->_ignore = nullptr;
        if (portal->_releaseWatch) portal->_releaseWatch->Dispose();
    });
    engine::rx::AddTo(_releaseWatch, *this);
}

engine::tasks::Task<void> PortalContent::CheckTrigger(engine::Ref<engine::physics::Rigidbody> bodyRef) {
    engine::physics::Rigidbody* body = bodyRef.Get();
    if (!body) co_return;
    if (_ignore.Get() == body) {
        WatchRelease(*body);
        co_return;
    }
    auto* player = body->GetGameObject().GetComponent<play::PlayerBehaviour>();
    if (!player) co_return;
    play::MovementBehaviour* movement = player->Movement();
    if (!movement) co_return;
    auto isDead = [](const play::PlayerBehaviour& p) { return p.Damageable() && p.Damageable()->IsDead(); };
    if (isDead(*player)) co_return;
    PortalContent* partner = Partner();
    if (!partner || !partner->Cell()) {
        // The level goes on and the hero keeps its slide; one line per portal is enough to find the fault.
        if (!_missingPartnerLogged) {
            engine::Transform* parent = GetTransform().Parent();
            engine::Debug::LogError("[PORTALS DATA]: No partner for portal id: " + _id +
                                    " cell: " + (parent ? parent->GetGameObject().Name() : std::string()));
            _missingPartnerLogged = true;
        }
        co_return;
    }
    // Read before the wait, because the slide it describes is over afterwards.
    const engine::Vector2 direction = movement->CurrentMoveDirection().XY();
    // The portals, the hero and its mover can each be destroyed during the wait, so they are held
    // by references that can be tested later.
    engine::Ref<PortalContent> self(this);
    engine::Ref<PortalContent> other(partner);
    engine::Ref<play::PlayerBehaviour> hero(player);
    engine::Ref<play::MovementBehaviour> mover(movement);
    // Marked before the wait: another trigger by the same body then takes the early branch above
    // instead of starting a second teleport.
    _ignore = body;
    partner->_ignore = body;
    if (foundation::SoundEntry* sound = _inSound.Get()) sound->Play();
    auto token = engine::tasks::GetCancellationTokenOnDestroy(*this);
    // Callables are built outside the awaited expression: the compiler destroys temporaries of an
    // awaited full expression twice.
    std::function<bool()> sliding = [mover] { return mover && mover->IsMoving(); };
    auto slideEnd = engine::tasks::WaitWhile(sliding, token);
    try {
        co_await slideEnd;
    } catch (const engine::tasks::OperationCanceled&) {
        // The token is cancelled when this portal is destroyed, so its members are left alone
        // here.
        co_return;
    }
    if (!self) co_return;
    auto releaseMarks = [&] {
        _ignore = nullptr;
        if (other) other->_ignore = nullptr;
    };
    // The checks made before the wait may no longer hold. Giving up has to clear the marks, or
    // both portals would go on ignoring this body.
    if (!hero || !mover || !other || !other->Cell() || isDead(*hero)) {
        releaseMarks();
        co_return;
    }
    mover->SetPosition(*other->Cell());
    // Drops a continuation still pending from an earlier passage, so it cannot push the hero in an
    // outdated direction.
    if (_continue) _continue->Dispose();
    _continue = game::foundation::Executable::NextFixedAndRegularFrameSync(
        [self, mover, direction] {
            // The sound and the move are checked separately, so a lost portal or a missing sound
            // does not keep the hero from moving on. A hero that slid in to the right is sent on
            // to the right.
            if (PortalContent* portal = self.Get())
                if (foundation::SoundEntry* sound = portal->_outSound.Get()) sound->Play();
            if (play::MovementBehaviour* m = mover.Get()) m->Move(direction);
        },
        *this);
}

// Stops the release watch and any pending continuation along with the portal.
void PortalContent::OnDestroy() {
    if (_releaseWatch) _releaseWatch->Dispose();
    if (_continue) _continue->Dispose();
}

}  // namespace game::level
