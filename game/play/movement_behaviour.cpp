// The hero's slides, platform probe, enemy look-ahead and undo.
#include "game/play/movement_behaviour.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/haptics.h"
#include "engine/rx/add_to.h"
#include "engine/rx/frame_streams.h"
#include "engine/rx/message_broker.h"
#include "engine/tasks/destroy_token.h"
#include "engine/tasks/waits.h"
#include "game/level/base_content_behaviour.h"
#include "game/level/enemies/enemies.h"
#include "game/level/gonna_die_data.h"
#include "game/level/i_changeable_direction.h"
#include "game/level/i_damage_source.h"
#include "game/play/i_platform.h"
#include "game/play/move_command.h"
#include "game/play/path_move_command.h"
#include "game/play/player_behaviour.h"
#include "game/play/player_scores.h"
#include "game/play/player_view.h"

namespace game::play {

namespace {

// Turns input directions into slides across the grid and keeps what is needed to take them back.
// Init wires it up: each update feeds Move, Select picks an axis, GetTargetCells traces the cells,
// and StartMove stacks a command and runs it. The mover's IsMove stream drives the platform probe
// and the enemy look-ahead. While a carrier holds the hero, the start cell is read from the hero's
// position instead of the stored cell; a slide or an undo ends that hold first.
engine::Vector2 Unit(engine::Vector2 v) {
    const float length = v.Magnitude();
    return length > 1e-5f ? v / length : engine::Vector2{};
}

// A cancellation behind a disposable handle: disposing the handle cancels.
engine::rx::DisposablePtr Cancellation(engine::tasks::CancellationToken& token) {
    auto source = std::make_shared<engine::tasks::CancellationTokenSource>();
    token = source->Token();
    return engine::rx::Disposable::Create([source] { source->Cancel(); });
}

// Clears the handle after disposing it, so a second call finds null and does nothing.
void DisposeOf(engine::rx::DisposablePtr& handle) {
    if (handle) handle->Dispose();
    handle.reset();
}

}  // namespace

// Lets a path command save and restore the score through IState. Undo does nothing while hold is
// set, which is how UndoMoveAsync takes back a path without giving the score back.
class MovementBehaviour::ScoreState final : public IState {
public:
    explicit ScoreState(std::shared_ptr<PlayerScores> scores) : _scores(std::move(scores)) {}
    void Save() override { _scores->Save(); }
    void Undo() override {
        if (!hold) _scores->Undo();
    }
    bool hold = false;

private:
    std::shared_ptr<PlayerScores> _scores;
};

// Has to run before the hero can move; until then Move returns at its null checks. The
// subscriptions capture this, so they go to AddTo to end with the component.
void MovementBehaviour::Init(std::shared_ptr<IMovement> mover, std::shared_ptr<IInput> in,
                             engine::Ref<IPlayerAnimation> animation, std::shared_ptr<PlayerScores> scores,
                             level::GridBehaviour& levelGrid) {
    movement = std::move(mover);
    input = std::move(in);
    playerAnimation = std::move(animation);
    damaging = std::move(scores);
    _scoreState = std::make_shared<ScoreState>(damaging);
    grid = &levelGrid;
    _currentCell = levelGrid.Start();
    AddTo(engine::rx::EveryUpdate().Subscribe([this](const int64_t&) { HandleNextMove(); }));
    AddTo(movement->IsMove().Subscribe([this](const bool& moving) { CheckPlatform(moving); }));
    AddTo(movement->IsMove().Subscribe([this](const bool& moving) { StartCheckingEnemy(moving); }));
    // These handles are replaced during play, so the clean-up reads the fields at the end and
    // disposes whichever are current then.
    AddTo(engine::rx::Disposable::Create([this] {
        DisposeOf(_enemyCheckProcess);
        DisposeOf(_lockPosition);
        DisposeOf(cancellationDisposable);
    }));
    _lockPosition = engine::rx::Disposable::Empty();
    _lockCancelation = engine::rx::Disposable::Empty();
}

bool MovementBehaviour::IsMoving() const {
    return movement && movement->IsMove().Value();
}

// Without a player in the definition this component's own position stands in.
engine::Vector3 MovementBehaviour::Position() const {
    PlayerBehaviour* player = _def.player.Get();
    return player ? player->GetTransform().Position() : GetTransform().Position();
}

engine::Vector3 MovementBehaviour::CurrentMoveDirection() const {
    if (!movement) return {};
    const engine::Vector3 d = movement->MoveDirection();
    return {d.x, d.y, 0};
}

float MovementBehaviour::Rotation() const {
    engine::GameObject* pivot = _def.pivot.Get();
    return pivot ? pivot->GetTransform().LocalEulerAngles().z : 0.0f;
}

void MovementBehaviour::HandleNextMove() {
    if (input) Move(input->Direction());
}

// A carried hero changes cell without a slide, so Lock installs an override that works the cell
// out from the position.
level::CellBehaviour* MovementBehaviour::StartCell() const {
    return _currentCellGettor ? _currentCellGettor() : _currentCell.Get();
}

// Input during a slide is dropped, not queued; HandleNextMove reads the direction afresh at the
// next update.
void MovementBehaviour::Move(engine::Vector2 dir) {
    if (!movement || !damaging || damaging->IsDead() || movement->IsMove().Value()) return;
    if (dir.x == 0 && dir.y == 0) return;
    Select(dir);
}

// Tries the dominant axis first and then perhaps the other one. With (0.8, 0.4) it tries right
// and, if there is nowhere to go, up. Equal components count as vertical.
void MovementBehaviour::Select(engine::Vector2 dir) {
    level::CellBehaviour* start = StartCell();
    if (!start || !grid) return;
    const bool horizontal = std::abs(dir.x) > std::abs(dir.y);
    const engine::Vector2 primary = horizontal ? engine::Vector2{dir.x, 0} : engine::Vector2{0, dir.y};
    if (primary.x == 0 && primary.y == 0) return;
    std::vector<level::CellBehaviour*> cells = GetTargetCells(*start, Unit(primary));
    // A list of one holds only the start cell, which means there is nowhere to slide.
    if (cells.size() == 1) {
        // Only an upward or rightward minor component offers a second try (the signed value counts).
        engine::Vector2 fallback;
        if (horizontal && dir.y > 0.3f)
            fallback = {0, dir.y};
        else if (dir.x > 0.3f)
            fallback = {dir.x, 0};
        else
            return;
        cells = GetTargetCells(*start, Unit(fallback));
    }
    if (cells.size() > 1) StartMove(cells);
}

// Returns the corners of a slide: the start, each ricochet cell and the cell where it stops.
// GetTargetCell gives the end of a straight run; if a direction changer stands just past it, the
// changer's cell becomes a corner and the trace goes on from there in the new direction.
std::vector<level::CellBehaviour*> MovementBehaviour::GetTargetCells(level::CellBehaviour& from,
                                                                     engine::Vector2 direction) const {
    std::vector<level::CellBehaviour*> list{&from};
    level::GridBehaviour* g = grid.Get();
    if (!g) return list;
    engine::Vector3 dir{direction.x, direction.y, 0};
    level::CellBehaviour* target = g->GetTargetCell(from, direction);
    // Steps from the rect's x and y into the neighbouring cell. Negative steps are halved to land
    // inside that cell and not on its far edge: from x = 2 a step right probes 3, a step left 1.5.
    auto next = [g](level::CellBehaviour& c, engine::Vector3 d) -> level::CellBehaviour* {
        const engine::Rect r = c.Rect();
        const float fx = d.x >= 0 ? d.x : d.x * 0.5f;
        const float fy = d.y >= 0 ? d.y : d.y * 0.5f;
        return g->GetCellByPosition({r.x + fx, r.y + fy});
    };
    while (target) {
        level::CellBehaviour* ahead = next(*target, dir);
        level::IChangeableDirection* ricochet = nullptr;
        if (ahead)
            for (level::IChangeableDirection* r : ahead->GetObjects<level::IChangeableDirection>()) {
                // The first direction changer in the cell decides; further ones are not asked.
                ricochet = r;
                break;
            }
        if (!ricochet) break;
        // Changers facing each other could pass the trace back and forth for ever. At the limit
        // the whole move is given up by returning the start alone, which Select treats as no move.
        if (list.size() >= kMaxRicochetCells) {
            engine::Debug::LogWarning("What did you do?! You need less mashrooms!");
            return {&from};
        }
        // A changer may name its own cell; the cell ahead is used when it names none.
        level::CellBehaviour* ricochetCell = ricochet->Cell() ? ricochet->Cell() : ahead;
        list.push_back(ricochetCell);
        dir = ricochet->ChangeDirection(dir);
        target = g->GetTargetCell(*ricochetCell, {dir.x, dir.y});
    }
    // A target equal to the last corner would add a leg of no length, so it is left out; if it
    // equals the start, the list stays at one.
    if (target && target != list.back()) list.push_back(target);
    return list;
}

void MovementBehaviour::StartMove(const std::vector<level::CellBehaviour*>& cells) {
    // Ends a carrier's hold first, or the late update would pull the hero off the slide. This also
    // drops the cell override of that hold, so _currentCell counts again.
    DisposeOf(_lockCancelation);
    // Cancels the token of the previous slide before a new one is issued.
    DisposeOf(cancellationDisposable);
    engine::tasks::CancellationToken token;
    cancellationDisposable = Cancellation(token);
    AddTo(cancellationDisposable);

    level::CellBehaviour* first = cells.front();
    level::CellBehaviour* last = cells.back();
    std::shared_ptr<ICommand> command;
    if (cells.size() == 2) {
        // Two cells make a straight slide from where the hero really stands, which after a ride
        // may be off the cell's centre. Longer lists run through the cells' positions.
        command = std::make_shared<MoveCommand>(movement, playerAnimation, Position(), last->Position());
    } else {
        std::vector<engine::Vector3> points;
        for (level::CellBehaviour* c : cells) points.push_back(c->Position());
        command =
            std::make_shared<PathMoveCommand>(_scoreState, movement, playerAnimation, std::move(points));
    }
    // The rotation is read before Execute starts the slide, so the entry keeps the angle that undo
    // has to bring back.
    moveCommands.push_back({command, first, last, Rotation()});
    command->Execute(token);
    // The end cell becomes current at once, while the hero is still on the way; Move ignores input
    // as long as the mover reports movement.
    _currentCell = last;
    damaging->Save();
}

// Puts the hero in a cell at once and adds nothing to the undo stack. The running slide is
// cancelled first, so that it does not go on moving the hero from the old place.
void MovementBehaviour::SetPosition(level::CellBehaviour& cell) {
    DisposeOf(cancellationDisposable);
    _currentCell = &cell;
    if (playerAnimation) playerAnimation->OnForceSetPosition(cell.Position());
    if (movement) movement->MoveImmediate(cell.Position());
}

// Holds the hero at an offset from a carrier until the returned handle is disposed, or until a
// slide, an undo or a blocked ride lets go. A new lock ends the previous one's subscription.
engine::rx::DisposablePtr MovementBehaviour::Lock(engine::Ref<engine::GameObject> carrier,
                                                  engine::Vector3 offset) {
    DisposeOf(_lockPosition);
    // After the update, so the hero stands where the carrier has just moved, whatever their order.
    _lockPosition = engine::rx::EveryLateUpdate().Subscribe([this, carrier, offset](const int64_t&) {
        engine::GameObject* c = carrier.Get();
        if (!c) return;
        const engine::Vector3 to = c->GetTransform().Position() + offset;
        // The carrier takes the hero only where a slide could take it; where it cannot follow, it lets go
        // and stays in its cell.
        if (!CanBeCarriedTo(to, *c)) {
            // Disposes the release handle and not just the subscription, so that the cell override
            // goes too and the last cell the hero was carried into becomes the start of the next
            // slide.
            DisposeOf(_lockCancelation);
            return;
        }
        movement->MoveImmediate(to);
        if (level::CellBehaviour* cell = grid ? grid->GetCellByPosition({to.x, to.y}) : nullptr)
            _currentCell = cell;
    });
    AddTo(_lockPosition);
    _currentCellGettor = [this]() -> level::CellBehaviour* {
        const engine::Vector3 p = Position();
        return grid ? grid->GetCellByPosition({p.x, p.y}) : nullptr;
    };
    // The release keeps its own copy, so a handle left over from an older lock ends only that
    // lock's subscription.
    engine::rx::DisposablePtr follow = _lockPosition;
    _lockCancelation = engine::rx::Disposable::Create([this, follow] {
        follow->Dispose();
        // A later lock has its own override.
        if (_lockPosition == follow) _currentCellGettor = nullptr;
    });
    AddTo(_lockCancelation);
    return _lockCancelation;
}

// Tests the four corners of the hero's square; each must lie on the grid, in a cell with no
// blocking content but the carrier. Around x = 2 the corners are at 1.501 and 2.499, inside one
// cell; around 2.3 they are at 1.801 and 2.799, so the next cell must be free as well.
bool MovementBehaviour::CanBeCarriedTo(engine::Vector3 at, const engine::GameObject& carrier) const {
    level::GridBehaviour* g = grid.Get();
    if (!g) return false;
    // The hero's square, a hair smaller than a cell, so that a hero on a cell's centre touches that cell
    // only.
    constexpr float kHalf = 0.5f - 1e-3f;
    for (float dx : {-kHalf, kHalf})
        for (float dy : {-kHalf, kHalf}) {
            level::CellBehaviour* cell = g->GetCellByPosition({at.x + dx, at.y + dy});
            if (!cell) return false;
            for (const auto& factory : cell->Content()) {
                level::BaseContentBehaviour<>* content = factory ? factory->CurrentObject() : nullptr;
                // The carrier may itself be content of a tested cell, and its own block must not
                // stop the ride.
                const bool isCarrier = content && &content->GetGameObject() == &carrier;
                if (factory && !isCarrier && factory->IsBlock()) return false;
            }
        }
    return true;
}

// Sweeps a sphere of radius 0.25 one unit along the last move direction and tells a platform found
// there that the hero is leaving or has arrived. The haptic comes before the checks, so a starting
// slide is felt even where there is no platform.
void MovementBehaviour::CheckPlatform(bool isMoving) {
    if (isMoving)
        engine::Engine::Current().Service<engine::platform::Haptics>().Play(
            engine::platform::HapticPreset::LightImpact);
    engine::GameObject* pivot = _def.pivot.Get();
    PlayerBehaviour* player = _def.player.Get();
    if (!pivot || !player || !movement) return;
    engine::physics::RaycastHit hit;
    if (!engine::physics::Physics::SphereCast(pivot->GetTransform().Position(), 0.25f,
                                              movement->LastMoveDirection(), hit, 1, _def.platformsMask,
                                              engine::physics::QueryTriggerInteraction::Ignore))
        return;
    if (!hit.rigidbody) return;
    IPlatform* platform = hit.rigidbody->GetGameObject().GetComponent<IPlatform>();
    if (!platform) return;
    if (isMoving)
        platform->OnLeaveBack(*player);
    else
        platform->OnStandUp(*player);
}

void MovementBehaviour::StartCheckingEnemy(bool isMoving) {
    // Forgets the score that passed the check on the previous slide, so the new slide starts its
    // own look-ahead.
    _lastScores = 0;
    DisposeOf(_enemyCheckProcess);
    if (!isMoving) return;
    // Taken once as the slide starts and used for every check until the next change of movement.
    const engine::Vector3 d = movement->MoveDirection();
    const engine::Vector2 direction{d.x, d.y};
    auto steps = std::make_shared<int>(0);
    _enemyCheckProcess = engine::rx::EveryFixedUpdate().Subscribe([this, direction, steps](const int64_t&) {
        // The counter is raised before the test, so the check runs on fixed steps 2, 4, 6 and so
        // on, half as often as physics.
        if (++*steps % 2 == 0) CheckPowerfullEnemy(direction);
    });
    AddTo(_enemyCheckProcess);
}

// Casts a ray for an enemy that the present score cannot beat. _lastScores holds the score that
// last met an enemy without danger, and no ray is cast again until the score differs from it.
void MovementBehaviour::CheckPowerfullEnemy(engine::Vector2 direction) {
    if (!damaging) return;
    const int score = damaging->Scores().Value();
    if (_lastScores == static_cast<float>(score)) return;
    engine::physics::RaycastHit hit;
    if (!engine::physics::Physics::Raycast(Position(), {direction.x, direction.y, 0}, hit,
                                           _def.checkEnemyDistance, _def.enemiesMask))
        return;
    if (!hit.collider || !hit.collider->AttachedRigidbody()) return;
    auto* enemy = hit.collider->AttachedRigidbody()->GetGameObject().GetComponent<level::DefaultEnemy>();
    auto* source = dynamic_cast<level::IDamageSource*>(enemy);
    if (!enemy || !source) return;
    // With a score of 5, a stealing enemy of damage 6 is deadly and one of damage 5 is not. This
    // branch leaves _lastScores alone, so while the score cannot be lost the check repeats and may
    // still warn later in the slide.
    if (source->CanStealScore() && score < source->Damage()) {
        if (damaging->CanLoseScore()) FirePlayerGonnaDie(*enemy, source->Damage());
        return;
    }
    _lastScores = static_cast<float>(score);
}

void MovementBehaviour::FirePlayerGonnaDie(engine::Component& enemy, int damage) {
    // Stops the look-ahead before publishing, so one slide gives at most one warning.
    DisposeOf(_enemyCheckProcess);
    PlayerBehaviour* player = _def.player.Get();
    // Without a player the message still goes out, with an empty reference as its target.
    engine::Ref<IDamageable> source = player ? damaging->AsRef(*player) : engine::Ref<IDamageable>();
    engine::rx::MessageBroker::Default().Publish(
        level::GonnaDieData(source, engine::Ref<engine::Object>(player), damaging->Scores().Value(), damage,
                            engine::Ref<level::IDamageSource>(dynamic_cast<level::IDamageSource*>(&enemy))));
}

void MovementBehaviour::UndoMove(bool restoreScore) {
    UndoMoveAsync(restoreScore).Forget();
}

engine::tasks::Task<void> MovementBehaviour::UndoMoveAsync(bool restoreScore) {
    // A carried hero gets off first, or the block would take it straight back.
    DisposeOf(_lockCancelation);
    if (moveCommands.empty()) co_return;
    // Takes up to two entries off the stack and plays only the older one backwards. From A, B, C
    // both C and B come off, B is undone and A stays; a single entry is undone itself.
    MoveCommandData entry = moveCommands.back();
    moveCommands.pop_back();
    if (!moveCommands.empty()) {
        entry = moveCommands.back();
        moveCommands.pop_back();
    }
    _currentCell = entry.Start;
    // Set only around the direct Undo call and cleared before the first await, so it cannot affect
    // a later undo.
    _scoreState->hold = !restoreScore;
    entry.Command->Undo();
    _scoreState->hold = false;
    engine::Ref<MovementBehaviour> self(this);
    // Named locals: a temporary holding a shared pointer inside a co_await expression is not safe here.
    std::weak_ptr<IMovement> mover = movement;
    std::function<bool()> stopped = [mover] {
        auto m = mover.lock();
        return !m || !m->IsMove().Value();
    };
    engine::tasks::CancellationToken token = engine::tasks::GetCancellationTokenOnDestroy(*this);
    co_await engine::tasks::WaitUntil(stopped, token);
    // The component may have been destroyed during the wait, so no member is read before this
    // check.
    if (!self) co_return;
    // The view turns back only once the return slide has ended, to the angle stored before the
    // undone move.
    if (PlayerBehaviour* player = _def.player.Get())
        if (PlayerView* view = player->View()) view->SetRotation(entry.StartRotation);
}

}  // namespace game::play
