// Secret walls: their look, their neighbours, the give-away mark and the crush.
#include "game/level/walls/secret_wall.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/rx/add_to.h"
#include "engine/rx/frame_streams.h"
#include "engine/rx/message_broker.h"
#include "engine/tween/tweens.h"
#include "game/foundation/haptics/vibration.h"
#include "game/level/grid_behaviour.h"
#include "game/level/walls/secret_level_part_controller.h"
#include "game/level/walls/wall_content.h"
#include "game/level/walls/wall_looks.h"
#include "game/play/player_behaviour.h"

namespace game::level {

// Runs a breakable wall from set-up to its crush by the player. Init dresses it as a default wall
// and puts off the neighbour and grass checks to the next fixed update. ShowMark fades in a mark
// that starts fully transparent, and a player entering the trigger leads to Crush, which hides the
// wall and announces it. The mark's state lives in _markRenderer and reaches the screen through
// ApplyMark, so each change to it must be followed by that call.
engine::tasks::Task<void> SecretWall::Init(LevelBehaviour& level, GridBehaviour& grid, CellBehaviour& cell) {
    co_await BaseContentBehaviour<EmptyContentData>::Init(level, grid, cell);
    _grid = &grid;
    // Drawn and chosen like a plain wall.
    if (WallView* view = _view.Get()) view->Init(std::make_shared<WallContentData>(WallStyle::Default));
    // A second Init drops the step still pending from the first, so the checks do not run twice.
    if (_nextStep) _nextStep->Dispose();
    // The callback holds a checked reference instead of this, because the wall may be gone before
    // the fixed update comes.
    engine::Ref<SecretWall> self(this);
    _nextStep = engine::rx::EveryFixedUpdate().First().Subscribe([self](const int64_t&) {
        if (SecretWall* wall = self.Get()) {
            wall->HookUpNeighbours();
            wall->CheckGrass();
        }
    });
    engine::rx::AddTo(_nextStep, *this);
}

void SecretWall::HookUpNeighbours() {
    const engine::Vector3 centre = GetTransform().Position();
    for (engine::physics::Collider* c : engine::physics::Physics::OverlapBox(centre, {1, 1, 1})) {
        // The wall component is looked up on the object that owns the rigidbody, so colliders
        // without a body are passed over.
        engine::physics::Rigidbody* body = c->AttachedRigidbody();
        if (!body) continue;
        if (auto* wall = body->GetGameObject().GetComponent<WallContent>()) wall->AssignNeighbor(*this);
    }
}

void SecretWall::CheckGrass() {
    WallView* view = _view.Get();
    GridBehaviour* grid = _grid.Get();
    GrassView* grass = view ? view->Grass() : nullptr;
    if (!grass || !grass->IsVisble() || !grid || !grid->SecretPart()) return;
    const engine::Vector3 p = GetTransform().Position();
    // Tests the point one unit above the wall's centre: a wall at (3, 4) asks about (3, 5) and
    // loses its grass if the secret area covers that spot.
    if (grid->SecretPart()->Contains({p.x, p.y + 1})) grass->Hide();
}

void SecretWall::SetMarkDrawn(engine::render::SpriteRenderer& drawn) {
    _markDrawn = &drawn;
    // Pushes the current state at once, so a renderer attached late does not wait for the next
    // change.
    ApplyMark();
}

void SecretWall::ApplyMark() {
    wall_looks::ApplyMark(_markRenderer, _markDrawn.Get());
}

void SecretWall::ShowMark() {
    _isMarkShown = true;
    engine::Ref<SecretWall> self(this);
    // Both functions check the reference on each call. If the wall is gone, the getter answers 1,
    // the end value of the fade, and the setter does nothing.
    engine::tween::Tweens::To<float>([self] { return self ? self->_markRenderer.color.a : 1.0f; },
                                     [self](float a) {
                                         if (!self) return;
                                         self->_markRenderer.color.a = a;
                                         self->ApplyMark();
                                     },
                                     1.0f, kMarkFadeTime)
        .SetTarget(*this);
    engine::tween::Tweens::ShakePosition(GetTransform(), {.duration = kShakeTime,
                                                          .strength = {0.1f, 0.1f, 0},
                                                          .vibrato = 10,
                                                          .randomness = 90,
                                                          .snapping = false,
                                                          .fadeOut = false});
}

void SecretWall::OnTriggerEnter(engine::physics::Collider& other) {
    // Once crushed, the wall ignores further contacts, so the sound, the effect and the messages
    // happen once.
    if (_isDestroyed) return;
    engine::physics::Rigidbody* body = other.AttachedRigidbody();
    if (!body) return;
    if (auto* player = body->GetGameObject().GetComponent<play::PlayerBehaviour>()) Crush(*player);
}

void SecretWall::Crush(play::PlayerBehaviour& player) {
    // Set before anything else, so that listeners called below already see IsDestroyed as true and
    // a repeated contact cannot start a second crush.
    _isDestroyed = true;
    if (WallView* view = _view.Get()) view->Hide();
    _markRenderer.enabled = false;
    // Changing enabled touches only the record; this call carries it to the renderer.
    ApplyMark();
    if (foundation::SoundEntry* sound = _onCrashSound.Get()) sound->Play();
    if (engine::render::ParticleSystem* effect = _crashEffect.Get()) effect->Play();
    foundation::Vibration::HeavyImpact();
    const SecretWallDestroyed message(engine::Ref<SecretWall>(this),
                                      engine::Ref<play::PlayerBehaviour>(&player));
    // Direct subscribers of this wall hear first, then listeners on the global broker, both with
    // the same message.
    Destroyed.Invoke(message);
    engine::rx::MessageBroker::Default().Publish(message);
}

void SecretWall::OnDestroy() {
    // Stops the pending step and the tweens targeted at this wall, so neither goes on after it.
    // The step is null if Init never got as far as creating it.
    if (_nextStep) _nextStep->Dispose();
    engine::tween::Tweens::Kill(*this);
}

}  // namespace game::level
