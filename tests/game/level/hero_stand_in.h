// A hero for content tests: a body on the hero's layer that slides over the grid (through ricochets),
// probes for platforms when it starts and stops, can be locked to a moving block and can die.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/rx/add_to.h"
#include "engine/rx/frame_streams.h"
#include "engine/rx/subject.h"
#include "game/level/cell_behaviour.h"
#include "game/level/grid_behaviour.h"
#include "game/level/i_changeable_direction.h"
#include "game/level/layers.h"
#include "game/play/curve_movement.h"
#include "game/play/i_platform.h"
#include "game/play/player_behaviour.h"

namespace leveltest {

// Plays the hero in content tests: a move request becomes a list of cells through the sliding
// search, and a CurveMovement carries the body through their centres. The mover's moving flag
// drives a probe that tells a platform when the hero stands on it or leaves. A platform can lock
// the hero to a transform, and the next move that finds a way ends the lock. Setup, reached
// through HeroStandIn::Init, must run before the first move, because it creates the mover. Damage
// changes nothing here; death is a plain flag.
class DamageableStandIn final : public game::play::IDamageable {
public:
    const engine::rx::IReadOnlyReactiveProperty<int>& Scores() const override { return _scores; }
    bool IsDead() const override { return dead; }
    bool CanLoseScore() const override { return true; }
    void Init(int startScores, engine::Object*) override { _scores.SetValue(startScores); }
    void ApplyDamage(game::level::IDamageSource&) override {}
    engine::rx::Observable<game::level::DeathData> Death() const override { return _death.AsObservable(); }
    // Move reads this through Dead(), so setting it refuses new slides. A slide already under way
    // is not cut short, and Death() emits nothing.
    bool dead = false;

private:
    engine::rx::ReactiveProperty<int> _scores{2};
    engine::rx::Subject<game::level::DeathData> _death;
};

class HeroMovementStandIn final : public game::play::MovementBehaviour {
public:
    static constexpr float kSpeed = 10;

    void Setup(game::level::GridBehaviour& grid, game::level::CellBehaviour& start) {
        _grid = &grid;
        _current = &start;
        auto* body = GetGameObject().GetComponent<engine::physics::Rigidbody>();
        _mover = std::make_unique<game::play::CurveMovement>(GetGameObject(), body, kSpeed);
        // The callback holds a Ref instead of a bare this, so a change of the moving flag after
        // the hero is destroyed does nothing.
        engine::Ref<HeroMovementStandIn> self(this);
        engine::rx::AddTo(_mover->IsMove().AsObservable().Subscribe([self](const bool& moving) {
            if (self) self->CheckPlatform(moving);
        }),
                          *this);
    }

    bool IsMoving() const override { return _mover && _mover->IsMove().Value(); }
    engine::Vector3 Position() const override { return GetTransform().Position(); }
    engine::Vector2 CurrentMoveDirection() const override {
        return _mover ? engine::Vector2(_mover->MoveDirection().x, _mover->MoveDirection().y) : engine::Vector2{};
    }
    void Move(engine::Vector2 dir) override {
        // A request made during a slide is dropped, not queued.
        if (!_mover || IsMoving() || Dead() || dir.SqrMagnitude() == 0) return;
        game::level::GridBehaviour* grid = _grid.Get();
        // A locked hero is carried along by its block, so the remembered cell may be out of date;
        // the cell under its present position is used instead.
        game::level::CellBehaviour* start = _locked ? grid->GetCellByPosition({Position().x, Position().y}) : _current.Get();
        if (!grid || !start) return;
        // Keeps only the stronger axis: (0.3, -0.9) becomes (0, -1). On a tie the vertical one
        // wins, so (1, 1) becomes (0, 1).
        const engine::Vector2 primary = std::abs(dir.x) > std::abs(dir.y) ? engine::Vector2(dir.x > 0 ? 1.0f : -1.0f, 0)
                                                                           : engine::Vector2(0, dir.y > 0 ? 1.0f : -1.0f);
        std::vector<game::level::CellBehaviour*> cells = GetTargetCells(*grid, *start, {primary.x, primary.y, 0});
        // The first entry is the starting cell itself, so a list of one means there is nowhere to
        // go. Returning before EndLock keeps a blocked hero on its platform.
        if (cells.size() < 2) return;
        EndLock();
        // The path starts from the real position and not from the cell's centre, because a hero
        // leaving a moving block may be between two cells.
        std::vector<engine::Vector3> points{Position()};
        for (size_t i = 1; i < cells.size(); ++i) points.push_back(cells[i]->Position());
        std::vector<float> times;
        _mover->Move(points, times, {});
        // The end cell is stored as the slide begins, so CurrentCell() already names the
        // destination while the body is on its way.
        _current = cells.back();
    }
    void SetPosition(game::level::CellBehaviour& cell) override {
        _current = &cell;
        if (_mover) _mover->MoveImmediate(cell.Position());
        ++teleports;
    }
    engine::rx::DisposablePtr Lock(engine::Transform& transform, engine::Vector3 offset) override {
        // The old lock must end before the flag is set: disposing it clears _locked, which would
        // otherwise undo the new lock.
        EndLock();
        _locked = true;
        engine::Ref<HeroMovementStandIn> self(this);
        engine::GameObject* target = &transform.GetGameObject();
        // The followed object is held by Ref too, so the per-frame callback does nothing once the
        // block or the hero is gone.
        engine::Ref<engine::GameObject> followed(target);
        auto follow = engine::rx::EveryUpdate().Subscribe([self, followed, offset](const int64_t&) {
            if (self && followed && self->_mover) self->_mover->MoveImmediate(followed->GetTransform().Position() + offset);
        });
        // The following ends with this component or when the returned handle is disposed,
        // whichever comes first. Only the handle also clears _locked.
        engine::rx::AddTo(follow, *this);
        _lock = engine::rx::Disposable::Create([self, follow] {
            follow->Dispose();
            if (self) self->_locked = false;
        });
        return _lock;
    }

    // The sliding search through ricochets: the cells a slide from `from` visits.
    static std::vector<game::level::CellBehaviour*> GetTargetCells(game::level::GridBehaviour& grid, game::level::CellBehaviour& from,
                                                                   engine::Vector3 dir) {
        std::vector<game::level::CellBehaviour*> list{&from};
        game::level::CellBehaviour* target = grid.GetTargetCell(from, {dir.x, dir.y});
        // GetTargetCell gives the cell where a slide stops, so the ricochet is looked for one cell
        // further on. With a ricochet at (4, 1) that turns right into up, a slide from (1, 1)
        // lists (1, 1), (4, 1) and the cell where the upward slide ends.
        while (auto* ricochet = Next(grid, *target, dir)) {
            // Ricochets can send the hero round in a circle for ever. At 65 entries the search
            // gives up and returns the start alone, which Move takes as no way to go.
            if (list.size() >= 65) {
                engine::Debug::LogWarning("What did you do?! You need less mashrooms!");
                return {&from};
            }
            list.push_back(ricochet->Cell());
            dir = ricochet->ChangeDirection(dir);
            target = grid.GetTargetCell(*ricochet->Cell(), {dir.x, dir.y});
        }
        // A ricochet with no room behind its turn has its own cell as the target, and that is
        // already last in the list.
        if (target != list.back()) list.push_back(target);
        return list;
    }

    game::play::CurveMovement* Mover() const { return _mover.get(); }
    game::level::CellBehaviour* CurrentCell() const { return _current.Get(); }
    bool IsLocked() const { return _locked; }
    int teleports = 0;

private:
    static game::level::IChangeableDirection* Next(game::level::GridBehaviour& grid, game::level::CellBehaviour& c, engine::Vector3 d) {
        const engine::Rect r = c.Rect();
        // The lookup starts from the cell's lower left corner. From cell (4, 2), right gives (5,
        // 2), the included corner of the next cell, while left gives (3.5, 2), halfway into the
        // neighbour and clear of its edge.
        const float fx = d.x >= 0 ? d.x : d.x * 0.5f, fy = d.y >= 0 ? d.y : d.y * 0.5f;
        game::level::CellBehaviour* next = grid.GetCellByPosition({r.XMin() + fx, r.YMin() + fy});
        return next ? next->GetObject<game::level::IChangeableDirection>() : nullptr;
    }
    bool Dead() const;
    void CheckPlatform(bool moving) {
        engine::physics::RaycastHit hit;
        // Runs on both starting and stopping, one unit along the last move direction. Triggers are
        // ignored, so pickups or sensors on the way cannot hide a platform.
        if (!engine::physics::Physics::SphereCast(Position(), 0.25f, _mover->LastMoveDirection(), hit, 1,
                                                  engine::physics::Physics::AllLayers, engine::physics::QueryTriggerInteraction::Ignore))
            return;
        if (!hit.rigidbody) return;
        auto* platform = hit.rigidbody->GetGameObject().GetComponent<game::play::IPlatform>();
        auto* player = GetGameObject().GetComponent<game::play::PlayerBehaviour>();
        if (!platform || !player) return;
        if (moving)
            platform->OnLeaveBack(*player);
        else
            platform->OnStandUp(*player);
    }
    // Disposing the handle stops the following and clears _locked. Without a lock this does
    // nothing, so callers need not ask first.
    void EndLock() {
        if (_lock) _lock->Dispose();
        _lock = nullptr;
    }

    engine::Ref<game::level::GridBehaviour> _grid;
    engine::Ref<game::level::CellBehaviour> _current;
    std::unique_ptr<game::play::CurveMovement> _mover;
    engine::rx::DisposablePtr _lock;
    bool _locked = false;
};

class HeroStandIn final : public game::play::PlayerBehaviour {
public:
    game::play::IDamageable* Damageable() const override { return &damageable; }
    engine::tasks::Task<void> Init(game::level::LevelBehaviour& level, game::level::GridBehaviour& grid,
                                   game::level::CellBehaviour& cell) override {
        // Setup comes before the base Init, so the mover and the current cell are ready for
        // whatever the base does with the hero.
        if (auto* m = GetGameObject().GetComponent<HeroMovementStandIn>()) m->Setup(grid, cell);
        return PlayerBehaviour::Init(level, grid, cell);
    }
    HeroMovementStandIn& Mover() const { return *GetGameObject().GetComponent<HeroMovementStandIn>(); }
    // Mutable because Damageable() is const but has to hand out a pointer through which the score
    // can be changed.
    mutable DamageableStandIn damageable;
};

// Defined down here because it needs the complete HeroStandIn, which is declared after the
// movement class.
inline bool HeroMovementStandIn::Dead() const {
    auto* hero = GetGameObject().GetComponent<HeroStandIn>();
    return hero && hero->damageable.dead;
}

// The hero template: a body with a solid 0.8 box on the "Player" layer.
inline void RegisterHeroStandIn(engine::assets::AssetCatalogue& catalogue) {
    catalogue.RegisterTemplate("LevelObjects/Main/Player.tpl", [](engine::Transform* parent) {
        auto* go = engine::GameObject::Create("Player", parent);
        go->SetLayer(game::level::Layers::Player());
        go->AddComponent<engine::physics::Rigidbody>();
        // In a cell one unit wide the 0.8 box leaves 0.1 free on each side, so a centred hero does
        // not touch walls in the neighbouring cells.
        go->AddComponent<engine::physics::BoxCollider>(engine::physics::BoxColliderDef{.size = {0.8f, 0.8f, 1}});
        go->AddComponent<HeroStandIn>();
        go->AddComponent<HeroMovementStandIn>();
        return go;
    });
}

}  // namespace leveltest
