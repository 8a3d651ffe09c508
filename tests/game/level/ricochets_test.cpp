// Ricochets: their redirections, a slide turned through one (and through a chain), the push animation.
#include <gtest/gtest.h>

#include "../play/play_fixture.h"
#include "game/level/ricochets/ricochet_obstacle.h"

using namespace game::level;

namespace {

class RicochetsTest : public playtest::PlayTest {};

// The hero slides right into the ricochet at (4, 0), which sends it up column 4 to the wall at row 4.
const char* kTurn = R"(
map
....#.
......
......
......
P...R#
end
)";

TEST_F(RicochetsTest, UnturnedRicochetIsASlashMirrorAndAQuarterTurnTurnsIt) {
    LevelBehaviour* level = BuildMap("map\nP.R.R\nend\nat 4 0 rotation=90\n");
    auto* plain = ContentAt<RicochetObstacle>(*level, 2, 0);
    auto* turned = ContentAt<RicochetObstacle>(*level, 4, 0);
    struct Case {
        RicochetObstacle* r;
        engine::Vector3 in, out;
    } cases[] = {
        {plain, {1, 0, 0}, {0, 1, 0}},
        {plain, {0, 1, 0}, {1, 0, 0}},
        {plain, {-1, 0, 0}, {0, -1, 0}},
        {plain, {0, -1, 0}, {-1, 0, 0}},
        {turned, {1, 0, 0}, {0, -1, 0}},
        {turned, {0, 1, 0}, {-1, 0, 0}},
        {plain, {0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}},  // no redirection matches: unchanged
    };
    for (const Case& c : cases) {
        const engine::Vector3 out = c.r->ChangeDirection(c.in);
        EXPECT_EQ(out, c.out) << c.in.x << "," << c.in.y << " -> " << out.x << "," << out.y;
    }
    EXPECT_TRUE(plain->IsBlock());
    EXPECT_EQ(plain->Cell(), Cell(*level, 2, 0));
}

TEST_F(RicochetsTest, ASlideThroughARicochetTurnsAndTheRicochetPushesOnce) {
    LevelBehaviour* level = BuildMap(kTurn);
    game::play::PlayerBehaviour* hero = Hero(level);
    auto cells = Hero(level)->Movement()->GetTargetCells(*Cell(*level, 0, 0), {1, 0});
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[1], Cell(*level, 4, 0));
    EXPECT_EQ(cells[2], Cell(*level, 4, 3));

    auto* ricochet = ContentAt<RicochetObstacle>(*level, 4, 0);
    hero->Movement()->Move({1, 0});
    Settle(hero);
    EXPECT_EQ(hero->GetTransform().Position(), Centre(4, 3));
    EXPECT_EQ(ricochet->GetAnimator()->TriggerCount(RicochetObstacle::ricochet()), 1);
    EXPECT_TRUE(ricochet->GetAnimator()->GetTrigger(RicochetObstacle::ricochet()));
}

TEST_F(RicochetsTest, ARicochetTurnedIntoAWallEndsTheSlideOnItAndOtherLayersDoNotPushIt) {
    // Turned up at (2, 0) straight into the wall above: the slide ends on the ricochet's cell.
    LevelBehaviour* level = BuildMap("map\n..#\nP.R#\nend\n");
    auto cells = Hero(level)->Movement()->GetTargetCells(*Cell(*level, 0, 0), {1, 0});
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1], Cell(*level, 2, 0));

    auto* ricochet = ContentAt<RicochetObstacle>(*level, 2, 0);
    SendBody(Centre(1, 0), Centre(2, 0));
    Frames(3);
    EXPECT_EQ(ricochet->GetAnimator()->TriggerCount(RicochetObstacle::ricochet()), 0);
}

TEST_F(RicochetsTest, ARicochetLoopIsRefusedWithAWarning) {
    // Four mirrors facing each other in a square keep a slide turning for ever.
    LevelBehaviour* level =
        BuildMap("map\nR...R\n.....\nR.P.R\nend\nat 0 0 rotation=90\nat 4 2 rotation=90\n");
    Log().Clear();
    auto cells = Hero(level)->Movement()->GetTargetCells(*Cell(*level, 2, 0), {1, 0});
    EXPECT_EQ(cells.size(), 1u);
    EXPECT_TRUE(Log().Contains(engine::LogType::Warning, "What did you do?! You need less mashrooms!"));
}

}  // namespace
