// Portals in a built level: the teleport and its marks, and its faults: a missing partner, a dead hero,
// a body that is not the hero, a blocked exit.
#include <gtest/gtest.h>

#include <cmath>

#include "../play/play_fixture.h"
#include "engine/physics/rigidbody.h"
#include "game/level/portal_content_factory.h"
#include "game/level/portals/portal_content.h"

using namespace game::level;

namespace {

class PortalsTest : public playtest::PlayTest {
protected:
    int Errors(const std::string& text) {
        int n = 0;
        for (const auto& e : Log().Entries())
            n += e.type == engine::LogType::Error && e.message.find(text) != std::string::npos;
        return n;
    }
    // Frames until the hero teleports, at most `max`; true when it did. The ends of a pair here never share
    // a row or a column, so a teleport is the one step that changes both coordinates.
    bool UntilTeleport(game::play::PlayerBehaviour* hero, int max = 120) {
        engine::Vector3 last = hero->GetTransform().Position();
        for (int i = 0; i < max; ++i) {
            Frames(1);
            const engine::Vector3 now = hero->GetTransform().Position();
            if (std::abs(now.x - last.x) >= 0.5f && std::abs(now.y - last.y) >= 0.5f) return true;
            last = now;
        }
        return false;
    }
};

// The hero slides right and stops on portal 1 against the wall; portal 2 sends it on to the right.
const char* kPair = R"(
map
2.....#
#P.1#.F
end
pair 1 2
)";

TEST_F(PortalsTest, TheHeroIsCarriedToThePartnerAndSlidesOnAndTheMarksClearPastTheReleaseDistance) {
    LevelBehaviour* level = BuildMap(kPair);
    auto* enter = ContentAt<PortalContent>(*level, 3, 0);
    auto* exit = ContentAt<PortalContent>(*level, 0, 1);
    ASSERT_TRUE(enter && exit);
    EXPECT_EQ(enter->Partner(), exit);
    EXPECT_EQ(exit->Partner(), enter);
    game::play::PlayerBehaviour* hero = Hero(level);
    auto* body = hero->GetGameObject().GetComponent<engine::physics::Rigidbody>();

    hero->Movement()->Move({1, 0});
    ASSERT_TRUE(UntilTeleport(hero));
    EXPECT_EQ(hero->GetTransform().Position(), Centre(0, 1));
    EXPECT_EQ(enter->Ignored(), body);
    EXPECT_EQ(exit->Ignored(), body);

    // The slide goes on in the same direction and ends against the wall; leaving the exit frees both.
    Settle(hero);
    Frames(2);
    Settle(hero);
    EXPECT_EQ(hero->CurrentCell(), Cell(*level, 5, 1));
    EXPECT_EQ(enter->Ignored(), nullptr);
    EXPECT_EQ(exit->Ignored(), nullptr);

    // Free again: back left over portal 2, which sends the hero to portal 1.
    hero->Movement()->Move({-1, 0});
    EXPECT_TRUE(UntilTeleport(hero));
    EXPECT_EQ(hero->GetTransform().Position(), Centre(3, 0));
}

TEST_F(PortalsTest, ABlockedExitKeepsTheHeroThereAndBothPortalsMarked) {
    LevelBehaviour* level = BuildMap("map\n#2#...\n#P.1#F\nend\npair 1 2\n");
    auto* enter = ContentAt<PortalContent>(*level, 3, 0);
    auto* exit = ContentAt<PortalContent>(*level, 1, 1);
    game::play::PlayerBehaviour* hero = Hero(level);
    hero->Movement()->Move({1, 0});
    ASSERT_TRUE(UntilTeleport(hero));
    EXPECT_FALSE(UntilTeleport(hero, 30));
    EXPECT_EQ(hero->GetTransform().Position(), Centre(1, 1));
    EXPECT_NE(enter->Ignored(), nullptr);
    EXPECT_NE(exit->Ignored(), nullptr);
}

TEST_F(PortalsTest, AMissingPartnerIsLoggedOnceAndTheHeroKeepsItsSlide) {
    // Portal 1's record names a partner '7' that the level does not hold.
    auto asset = LevelTextMap::Parse("map\n#P.1.#F\nend\n", "test map");
    for (const auto& pair : asset.Data())
        for (const auto& f : pair.Content())
            if (auto* portal = dynamic_cast<PortalContentFactory*>(f.get())) {
                portal->TypedData()->SetFirstID("1");
                portal->TypedData()->SetSecondID("7");
            }
    LevelBehaviour* level = Build(asset);
    game::play::PlayerBehaviour* hero = Hero(level);
    Log().Clear();
    hero->Movement()->Move({1, 0});
    EXPECT_FALSE(UntilTeleport(hero, 30));
    EXPECT_EQ(hero->CurrentCell(), Cell(*level, 4, 0));
    EXPECT_EQ(Errors("[PORTALS DATA]: No partner for portal id: 1 cell: Cell[0][3]"), 1);
    // Through it again: still no teleport, no second line.
    hero->Movement()->Move({-1, 0});
    EXPECT_FALSE(UntilTeleport(hero, 30));
    EXPECT_EQ(hero->CurrentCell(), Cell(*level, 1, 0));
    EXPECT_EQ(Errors("No partner for portal"), 1);
}

TEST_F(PortalsTest, ADeadHeroOrAnotherBodyIsNotTeleported) {
    LevelBehaviour* level = BuildMap(kPair);
    auto* enter = ContentAt<PortalContent>(*level, 3, 0);
    game::play::PlayerBehaviour* hero = Hero(level);
    auto* go = SendBody(Centre(2, 1), Centre(3, 0));
    Frames(10);
    EXPECT_EQ(enter->Ignored(), nullptr);
    engine::Object::Destroy(go);

    // Killed once the portal has marked it and waits for the slide to end: the death stops the slide.
    hero->Movement()->Move({1, 0});
    for (int i = 0; i < 60 && !enter->Ignored(); ++i) Frames(1);
    ASSERT_NE(enter->Ignored(), nullptr);
    playtest::FakeSource* killer = engine::GameObject::Create("killer")->AddComponent<playtest::FakeSource>();
    killer->def.damage = 100;
    hero->Damageable()->ApplyDamage(killer);
    ASSERT_TRUE(hero->Damageable()->IsDead());
    EXPECT_FALSE(UntilTeleport(hero, 10));
    EXPECT_EQ(enter->Ignored(), nullptr);
    EXPECT_LT(hero->GetTransform().Position().x, 4);
}

TEST_F(PortalsTest, ThePairsLooksFollowTheirEnds) {
    LevelBehaviour* level = BuildMap(kPair);
    auto* enter = ContentAt<PortalContent>(*level, 3, 0);
    auto* exit = ContentAt<PortalContent>(*level, 0, 1);
    auto look = [](PortalContent* p, const char* name) {
        for (engine::Transform* c : p->GetTransform().Children())
            if (c->GetGameObject().Name() == name) return c->GetGameObject().ActiveSelf();
        return false;
    };
    EXPECT_TRUE(look(enter, "Blue"));
    EXPECT_FALSE(look(enter, "Red"));
    EXPECT_TRUE(look(exit, "Red"));
    EXPECT_FALSE(look(exit, "Number"));
}

}  // namespace
