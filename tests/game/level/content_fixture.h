// Scenario fixture for cell content: real templates in a level built from a text map, and a hero stand-in
// that keeps the hero's score rules and moves by its body.
#pragma once

#include <climits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "game/level/i_damage_source.h"
#include "game/level/layers.h"
#include "game/level/level_build.h"
#include "game/level/level_text_map.h"
#include "game/play/i_damageable.h"
#include "game/play/movement_behaviour.h"
#include "game/play/player_behaviour.h"
#include "level_fixture.h"

namespace leveltest {

// The hero's score as content meets it: eats weaker stealing sources, loses points otherwise, dies at 0.
// Plain fields, so scenarios can set the score and read the cause of death directly.
class HeroStandIn final : public engine::Component, public game::play::IDamageable {
public:
    const engine::rx::IReadOnlyReactiveProperty<int>& Scores() const override {
        _scores.SetValue(score);
        return _scores;
    }
    bool IsDead() const override { return dead; }
    bool CanLoseScore() const override { return !invincible; }
    void Init(int startScores, engine::Ref<engine::Object>) override { score = startScores; }
    engine::rx::Observable<game::level::DeathData> DeathAsObservable() const override { return _death; }
    engine::rx::Observable<int> ScoresAsObservable() const override { return Scores(); }
    void ApplyDamage(game::level::IDamageSource* from) override {
        if (dead || !from) return;
        game::level::IDamageSource& source = *from;
        const bool steal = source.CanStealScore();
        if (!steal && !source.CanDamaging(moveDirection)) return;
        if (steal && score >= source.Damage()) {
            score += source.Damage();
            source.Kill();
        } else if (!invincible && source.CanDamaging(moveDirection)) {
            score = source.Damage() >= score ? 0 : score - source.Damage();
        }
        if (score > 0) return;
        dead = true;
        killer = source.Name();
    }
    // Contacts with sources on the other collider's object (enemies, bullets).
    void OnTriggerEnter(engine::physics::Collider& other) override {
        if (auto* s = other.GetGameObject().GetComponent<game::level::IDamageSource>()) ApplyDamage(s);
    }
    void Update() override {
        const engine::Vector3 p = GetTransform().Position();
        const engine::Vector3 d = p - last;
        moveDirection =
            d.Magnitude() > 1e-5f ? engine::Vector2{d.Normalized().x, d.Normalized().y} : engine::Vector2{};
        last = p;
    }

    int score = 2;
    bool dead = false;
    bool invincible = false;
    std::string killer;
    engine::Vector2 moveDirection{};
    engine::Vector3 last{};

private:
    mutable engine::rx::ReactiveProperty<int> _scores{0};
    engine::rx::Subject<game::level::DeathData> _death;
};

class ContentTest : public LevelTest {
protected:
    ContentTest() {
        // The hero: a body on the "Player" layer with a 0.45 ball (and a second ball for two-collider cases).
        Catalogue().ReplaceTemplate("LevelObjects/Main/Player.tpl", [this](engine::Transform* parent) {
            auto* go = engine::GameObject::Create("Player", parent);
            go->SetLayer(game::level::Layers::kPlayerLayer);
            go->AddComponent<engine::physics::Rigidbody>();
            go->AddComponent<engine::physics::SphereCollider>(
                engine::physics::SphereColliderDef{.radius = 0.45f});
            if (twoColliders) {
                auto* frame = engine::GameObject::Create("Frame", &go->GetTransform());
                frame->SetLayer(game::level::Layers::kPlayerLayer);
                frame->AddComponent<engine::physics::SphereCollider>(
                    engine::physics::SphereColliderDef{.radius = 0.4f});
            }
            // The movement only keeps the hero's cell here; the scenarios move the body themselves.
            auto* movement = go->AddComponent<game::play::MovementBehaviour>();
            game::play::PlayerBehaviour::Def def;
            def.movementBehaviour = movement;
            go->AddComponent<game::play::PlayerBehaviour>()->SetDef(std::move(def));
            go->AddComponent<HeroStandIn>();
            return go;
        });
    }

    game::level::LevelBehaviour* BuildMap(const std::string& text) {
        auto asset = game::level::LevelTextMap::Parse(text, "test map");
        level = Await(game::level::LevelBuild::Build(asset, "Level", nullptr, std::nullopt)).Get();
        EXPECT_NE(level, nullptr);
        hero = level ? level->Player() : nullptr;
        EXPECT_NE(hero, nullptr);
        if (hero) {
            Stand()->last = hero->GetTransform().Position();
            SetHeroCell(level->Grid()->GetCellByPosition(
                {hero->GetTransform().Position().x, hero->GetTransform().Position().y}));
        }
        return level;
    }
    HeroStandIn* Stand() const { return hero->GetComponent<HeroStandIn>(); }
    engine::Vector3 CellCentre(int x, int y) const { return {x + 0.5f, y + 0.5f, 0}; }

    // Slides the hero's body to the cell's centre at `speed` units per second on 0.02 s frames (one physics
    // step each), as the hero's mover does; the hero's cell is the target from the start.
    void SlideTo(int x, int y, float speed = 10.0f) {
        engine::physics::Rigidbody* body = hero->GetComponent<engine::physics::Rigidbody>();
        const engine::Vector3 to = CellCentre(x, y);
        SetHeroCell(Cell(*level, x, y));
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
