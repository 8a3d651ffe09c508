// The hero's score: the damage rule, death and undo, a killer still overlapping when the hit collider comes
// back, and the enemy look-ahead that walls hide.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/level/death_data.h"
#include "game/level/enemies/enemies.h"
#include "game/level/gonna_die_data.h"
#include "game/level/i_damage_source.h"
#include "play_fixture.h"

namespace {

using engine::Vector3;
using game::level::DeathData;
using game::level::GonnaDieData;
using game::play::PlayerScores;

using playtest::FakeSource;
using playtest::SourceDef;

// Checks how a hero's score meets damage, at three depths. The plainest tests hand a source
// straight to ApplyDamage on a bare body from MakeBody, so no physics takes part. The next lets
// physics bring that body onto a source, to see which contacts count. The rest build a whole level
// from a text map and send its hero along a corridor, reading what arrives on the message broker.
// Equal strength favours the hero: a stealing enemy of 5 is eaten by a hero of 5 and kills a hero
// of 4.
class FakeEnemy : public game::level::DefaultEnemy {
public:
    std::string Name() const override { return "enemy"; }
    bool CanStealScore() const override { return true; }
    int Damage() const override { return 5; }
    bool CanDamaging(engine::Vector2) const override { return true; }
    void Kill() override {}
};

class Scores : public playtest::PlayTest {
protected:
    // A bare hero body: a kinematic body with a trigger circle, and its scores.
    struct Body {
        // The object is also handed to Init as the owner, and it comes back as Owner in the death
        // data.
        engine::GameObject* go;
        std::shared_ptr<PlayerScores> scores;
        // The hit collider: death switches it off and Undo switches it on again, so its Enabled
        // flag mirrors being alive.
        engine::physics::SphereCollider* frame;
    };
    Body MakeBody(int start, Vector3 at = {0.5f, 0.5f, 0}) {
        auto* go = engine::GameObject::Create("hero");
        go->GetTransform().SetPosition(at);
        auto* body = go->AddComponent<engine::physics::Rigidbody>();
        auto* frame = go->AddComponent<engine::physics::SphereCollider>(
            engine::physics::SphereColliderDef{.radius = 0.4f, .isTrigger = true});
        auto scores = std::make_shared<PlayerScores>(PlayerScores::Def{.rigidbody = body, .frame = frame});
        scores->Init(start, engine::Ref<engine::Object>(go));
        return {go, scores, frame};
    }
    // The default place is about 140 units from the body of MakeBody, so the two never touch and
    // an explicit ApplyDamage is the only hit. Tests that want a real contact pass a position on
    // the hero's way.
    FakeSource* MakeSource(SourceDef def, Vector3 at = {100, 100, 0}) {
        auto* go = engine::GameObject::Create("source");
        go->GetTransform().SetPosition(at);
        go->AddComponent<engine::physics::BoxCollider>(
            engine::physics::BoxColliderDef{.size = {0.8f, 0.8f, 1}, .isTrigger = true});
        auto* s = go->AddComponent<FakeSource>();
        s->def = def;
        return s;
    }
};

TEST_F(Scores, DamageRule) {
    struct Case {
        const char* name;
        int score;
        bool invincible;
        SourceDef source;
        int expectedScore;
        // Eaten expects exactly one Kill on the source; dies expects one death event and the hit
        // collider off. No case has both.
        bool eaten, dies;
    };
    // A stealing source is compared with the score first: 5 against 5 gives 5 + 5 = 10, while 4
    // against 5 ends at 0. A source that does not steal is subtracted, 5 - 2 = 3, with zero as the
    // floor, so 2 - 7 gives 0. Invincibility stops the loss but not the eating: 6 + 5 = 11.
    const Case cases[] = {
        {"an equal stealing enemy is eaten", 5, false, {true, 5, true}, 10, true, false},
        {"a stronger stealing enemy kills", 4, false, {true, 5, true}, 0, false, true},
        {"a stronger stealing enemy that cannot hurt from here", 4, false, {true, 5, false}, 4, false, false},
        {"damage above the score stops at zero", 2, false, {false, 7, true}, 0, false, true},
        {"a hurting source takes its damage", 5, false, {false, 2, true}, 3, false, false},
        {"a source that cannot hurt from here", 2, false, {false, 7, false}, 2, false, false},
        {"invincible keeps its score", 2, true, {false, INT_MAX, true}, 2, false, false},
        {"invincible still eats a weaker enemy", 6, true, {true, 5, true}, 11, true, false},
        {"invincible meets a stronger enemy: both unharmed", 4, true, {true, 5, true}, 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Body hero = MakeBody(c.score);
        hero.scores->IsInivincible = c.invincible;
        // The subscription captures this list by reference, so it is disposed at the end of each
        // round, before the list goes.
        std::vector<DeathData> deaths;
        auto sub =
            hero.scores->DeathAsObservable().Subscribe([&](const DeathData& d) { deaths.push_back(d); });
        FakeSource* source = MakeSource(c.source);
        hero.scores->ApplyDamage(source);
        EXPECT_EQ(hero.scores->Scores().Value(), c.expectedScore);
        EXPECT_EQ(source->killed, c.eaten ? 1 : 0);
        EXPECT_EQ(hero.scores->IsDead(), c.dies);
        EXPECT_EQ(hero.frame->Enabled(), !c.dies);
        ASSERT_EQ(deaths.size(), c.dies ? 1u : 0u);
        if (c.dies) {
            // The event carries the score from before the hit, although the score itself already
            // reads 0. Damage is the source's full figure, not what was lost: 2 hit by 7 reports 2
            // and 7.
            EXPECT_EQ(deaths[0].LastScore, c.score);
            EXPECT_EQ(deaths[0].Damage, c.source.damage);
            EXPECT_EQ(deaths[0].Killer.Get(), source);
            EXPECT_EQ(deaths[0].Owner.Get(), hero.go);
        }
        hero.scores->ApplyDamage(source);  // nothing while dead
        // Only deaths are counted after the second hit, because a survivor's score may move again.
        // A hero left with 3 drops to 1 here and still lives.
        EXPECT_EQ(deaths.size(), c.dies ? 1u : 0u);
        sub->Dispose();
        hero.scores->Dispose();
        engine::Object::Destroy(hero.go);
        engine::Object::Destroy(&source->GetGameObject());
        Frames(1);
    }
}

TEST_F(Scores, SaveAndUndo) {
    Body hero = MakeBody(0);
    hero.scores->Save();  // zero is never saved
    EXPECT_EQ(hero.scores->SavedCount(), 0u);
    // AddScores saves the score it arrives at, not the one it started from: the stack becomes 3,
    // then 5. Saving the old score would leave one entry, as the starting zero is refused.
    hero.scores->AddScores(3);
    hero.scores->AddScores(2);
    EXPECT_EQ(hero.scores->SavedCount(), 2u);
    // The top entry is the current score, so the first Undo changes nothing visible; the second
    // one brings back 3.
    hero.scores->Undo();
    EXPECT_EQ(hero.scores->Scores().Value(), 5);
    hero.scores->Undo();
    EXPECT_EQ(hero.scores->Scores().Value(), 3);
    // A hit of 9 on the remaining 3 kills, with both saved scores already used up.
    hero.scores->ApplyDamage(MakeSource({false, 9, true}));
    ASSERT_TRUE(hero.scores->IsDead());
    hero.scores->Undo();  // empty stack: the score stays, the hero lives again
    EXPECT_EQ(hero.scores->Scores().Value(), 0);
    EXPECT_FALSE(hero.scores->IsDead());
    EXPECT_TRUE(hero.frame->Enabled());
}

TEST_F(Scores, TheKillerStillOverlappingAfterUndoIsNotCountedTwice) {
    Body hero = MakeBody(2);
    hero.scores->Save();
    MakeSource({false, INT_MAX, true}, {3.5f, 0.5f, 0});
    std::vector<DeathData> deaths;
    auto sub = hero.scores->DeathAsObservable().Subscribe([&](const DeathData& d) { deaths.push_back(d); });
    auto* body = hero.go->GetComponent<engine::physics::Rigidbody>();
    // The contact comes from physics this time: the circle of radius 0.4 ends on the centre of the
    // 0.8 wide trigger box.
    body->MovePosition({3.5f, 0.5f, 0});
    Frames(3);
    ASSERT_EQ(deaths.size(), 1u);

    hero.scores->Undo();  // collider back on over the killer
    // Several frames run with the collider enabled inside the killer, so a repeated hit would have
    // had time to show.
    Frames(5);
    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_FALSE(hero.scores->IsDead());
    EXPECT_EQ(hero.scores->Scores().Value(), 2);

    // A new contact with it counts again.
    body->MovePosition({0.5f, 0.5f, 0});
    // These frames let the body really leave: at 0.5 its circle reaches 0.9 and the box starts at
    // 3.1. Without them the second move would follow at once and no new contact would be made.
    Frames(3);
    body->MovePosition({3.5f, 0.5f, 0});
    Frames(3);
    EXPECT_EQ(deaths.size(), 2u);
}

TEST_F(Scores, TheHeroDiesOnAHazardInItsWayAndTheDeathIsPublished) {
    auto* level = BuildMap("map\n##########\n#P.......#\n##########\nend\n");
    auto* hero = Hero(level);
    // Recording starts after the level stands, so only deaths of this slide are in the list.
    auto deaths = Record<DeathData>();
    MakeSource({false, INT_MAX, true}, {5.5f, 1.5f, 0});
    hero->Movement()->Move({1, 0});
    Frames(40);
    ASSERT_EQ(deaths->size(), 1u);
    EXPECT_TRUE(hero->Scores()->IsDead());
    EXPECT_FALSE(hero->Movement()->IsMoving());  // the mover stopped where it died
    // The free slide would end at 8.5, the centre of column 8, so this tolerance tells a stop at
    // the hazard from a stop at the wall.
    EXPECT_NEAR(hero->GetTransform().Position().x, 5.5f, 0.6f);
    hero->Movement()->Move({-1, 0});  // a dead hero takes no moves
    // The one command is the slide that killed it; the refused move leaves no trace in the list.
    EXPECT_EQ(hero->Movement()->MoveCommands().size(), 1u);
}

// Half spikes right beside the resting hero are met in the slide's first physics step: the hero is judged by
// the way it is going then, not by the standstill of the frame before.
TEST_F(Scores, ASlideFromTheNextCellIsJudgedByItsDirectionFromItsFirstStep) {
    struct Case {
        int rotation;
        bool dies;  // sideways over points up or down is safe; along points facing left or right is not
    };
    const Case cases[] = {{0, false}, {180, false}, {90, true}, {270, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        // The hero starts in column 1 and the spikes fill column 2; the last line of the map turns
        // the content of that cell.
        auto* level = BuildMap(
            "map\n######\n#Pv..#\n######\nend\nat 2 1 rotation=" + std::to_string(c.rotation) + "\n");
        auto* hero = Hero(level);
        hero->Movement()->Move({1, 0});
        Frames(40);
        EXPECT_EQ(hero->Scores()->IsDead(), c.dies);
        if (!c.dies) {
            // Survival alone would also fit a hero that never moved, so it must have crossed the
            // spikes to column 4, the last open cell.
            EXPECT_EQ(CellOf(level), (engine::Vector2Int{4, 1}));
        }
        engine::Object::Destroy(level->GetGameObject());
        Frames(1);
    }
}

TEST_F(Scores, TheEnemyLookAheadWarnsOfAStrongerEnemyUnlessAWallHidesIt) {
    struct Case {
        const char* name;
        // With the wall in column 4 the hero stops in column 3, three cells short of the enemy.
        const char* corridor;  // the enemy stands at column 6
        size_t warnings;
    };
    const Case cases[] = {{"in plain view", "#P........#", 1}, {"behind a wall", "#P..#.....#", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* level = BuildMap(std::string("map\n###########\n") + c.corridor + "\n###########\nend\n");
        auto* enemyGo = engine::GameObject::Create("enemy");
        enemyGo->GetTransform().SetPosition({6.5f, 1.5f, 0});
        // MakeSource sets no layer; this object needs the enemies' own layer as well as an enemy
        // component.
        enemyGo->SetLayer(engine::LayerMask::NameToLayer("Enemies"));
        enemyGo->AddComponent<engine::physics::Rigidbody>();
        enemyGo->AddComponent<engine::physics::BoxCollider>(
            engine::physics::BoxColliderDef{.size = {0.8f, 0.8f, 1}, .isTrigger = true});
        enemyGo->AddComponent<FakeEnemy>();
        // Each round records into a fresh list. Lists of earlier rounds stay subscribed until the
        // fixture goes, but nobody reads them again.
        auto warnings = Record<GonnaDieData>();
        Hero(level)->Movement()->Move({1, 0});
        Settle(Hero(level));
        // One warning is expected for the whole approach, not one for each frame in which the
        // enemy is in view.
        EXPECT_EQ(warnings->size(), c.warnings);
        engine::Object::Destroy(&level->GetGameObject());
        engine::Object::Destroy(enemyGo);
        Frames(1);
    }
}

}  // namespace
