// Scenario fixture for cell content: the game's templates, its hero among them, in a level built from a text
// map; scenarios move the hero's body themselves, as its mover does.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/rx/disposable.h"
#include "game/level/death_data.h"
#include "game/level/i_damage_source.h"
#include "game/level/layers.h"
#include "game/level/level_build.h"
#include "game/level/level_text_map.h"
#include "game/play/i_damageable.h"
#include "game/play/movement_behaviour.h"
#include "game/play/player_behaviour.h"
#include "level_fixture.h"

namespace leveltest {

class ContentTest : public LevelTest {
protected:
    // Builds the map with the game's own hero, records what kills it, and, with twoColliders, gives the hero
    // a second trigger ball on a child (content must still meet it once).
    game::level::LevelBehaviour* BuildMap(const std::string& text) {
        auto asset = game::level::LevelTextMap::Parse(text, "test map");
        level = Await(game::level::LevelBuild::Build(asset, "Level", nullptr, std::nullopt)).Get();
        EXPECT_NE(level, nullptr);
        hero = level ? level->Player() : nullptr;
        EXPECT_NE(hero, nullptr);
        if (!hero) return level;
        killer.clear();
        _death = hero->Damageable()->DeathAsObservable().Subscribe([this](const game::level::DeathData& d) {
            killer = d.Killer ? d.Killer->Name() : std::string("none");
        });
        if (twoColliders) {
            auto* frame = engine::GameObject::Create("Frame", &hero->GetTransform());
            frame->SetLayer(game::level::Layers::kPlayerLayer);
            frame->AddComponent<engine::physics::SphereCollider>(
                engine::physics::SphereColliderDef{.radius = 0.35f, .isTrigger = true});
        }
        SetHeroCell(level->Grid()->GetCellByPosition(
            {hero->GetTransform().Position().x, hero->GetTransform().Position().y}));
        return level;
    }
    int Score() const { return hero->Damageable()->Scores().Value(); }
    // Sets the hero's score (as a gain or a loss, which the hero keeps for undo).
    void SetScore(int score) { hero->AddScores(score - Score()); }
    bool Dead() const { return hero->Damageable()->IsDead(); }
    engine::Vector3 CellCentre(int x, int y) const { return {x + 0.5f, y + 0.5f, 0}; }

    // Slides the hero's body to the cell's centre at `speed` units per second on 0.02 s frames (one physics
    // step each), as the hero's mover does; the hero's cell is the target from the start.
    void SlideTo(int x, int y, float speed = 10.0f) {
        engine::physics::Rigidbody* body = hero->GetComponent<engine::physics::Rigidbody>();
        const engine::Vector3 to = CellCentre(x, y);
        // Setting the hero's cell puts it there at once; it starts again from where it stood, before any
        // step.
        const engine::Vector3 from = body->Position();
        SetHeroCell(Cell(*level, x, y));
        body->GetTransform().SetPosition(from);
        body->SetPosition(from);
        for (int i = 0; i < 1000 && !(body->Position() == to); ++i) {
            body->MovePosition(engine::Vector3::MoveTowards(body->Position(), to, speed * 0.02f));
            Frames(1, 0.02f);
        }
        Frames(1, 0.02f);
    }
    void SetHeroCell(game::level::CellBehaviour* cell) {
        if (cell) hero->Movement()->SetPosition(*cell);
    }
    template <class T>
    T* ObjectAt(int x, int y) {
        return Cell(*level, x, y)->GetObject<T>();
    }

    bool twoColliders = false;
    game::level::LevelBehaviour* level = nullptr;
    game::play::PlayerBehaviour* hero = nullptr;
    std::string killer;  // the name of what killed the hero, once it died

private:
    engine::rx::DisposablePtr _death;
};

// Small maps several suites play on.
// A shooter wall at (2, 2) facing up column 2 to (2, 5).
inline constexpr const char* kShooterWallMap = R"(map
#####
#...#
#...#
#...#
#PT.#
#F..#
#####
end
)";
// Timer spikes at (2, 2) thrusting into (2, 3); the hero can stand above them or beside them.
inline constexpr const char* kDynamicSpikesMap = R"(map
######
#....#
#....#
#.~..#
#P..F#
######
end
)";

}  // namespace leveltest
