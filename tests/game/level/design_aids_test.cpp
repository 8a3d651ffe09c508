// Design-aid lines of the half spikes and the shooter walls, drawn only while debug drawing is on.
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "engine/render/debug_draw.h"
#include "game/level/shooting/shooter_wall_obstacle.h"
#include "game/level/spikes/half_spikes_obstacle.h"
#include "game/level/spikes/spikes_obstacle.h"

namespace {

using engine::render::DebugDraw;
using game::level::HalfSpikesObstacle;
using game::level::ShooterWallObstacle;
using game::level::SpikesObstacle;

// Checks the lines that level objects hand to the shared DebugDraw while a frame runs. Both tests
// build a map, switch drawing on, run one frame and read back what was recorded, so the expected
// counts are for a single frame.
class DesignAidsTest : public leveltest::ContentTest {};

// Half spikes pointing up and static spikes, side by side.
constexpr const char* kSpikesMap = R"(map
#######
#.....#
#.v.^.#
#P...F#
#######
end
)";

TEST_F(DesignAidsTest, HalfSpikesDrawTheirAxisAcrossTheGridAndStaticSpikesNothing) {
    BuildMap(kSpikesMap);
    auto* half = ObjectAt<HalfSpikesObstacle>(2, 2);
    ASSERT_NE(half, nullptr);
    ASSERT_NE(ObjectAt<SpikesObstacle>(4, 2), nullptr);
    Frames(1);
    EXPECT_TRUE(DebugDraw::Current().Lines().empty()) << "off by default";

    DebugDraw::Current().SetEnabled(true);
    Frames(1);
    // One line for two spike objects: its start, compared below, is the half spikes' own position,
    // so the static spikes added nothing.
    ASSERT_EQ(DebugDraw::Current().Lines().size(), 1u);
    const auto& line = DebugDraw::Current().Lines()[0];
    const engine::Vector3 origin = half->GetTransform().Position();
    EXPECT_EQ(line.from, origin);
    EXPECT_EQ(line.to, origin + half->GetTransform().Up() * SpikesObstacle::GIZMOS_LINE_LENGTH);
    EXPECT_EQ(line.color, engine::Color::Red());
    EXPECT_EQ(DebugDraw::Current().GetColor(), engine::Color::White())
        << "the debug colour is left as it was";
}

TEST_F(DesignAidsTest, AShooterWallDrawsItsLineOfFireFromTheMuzzle) {
    BuildMap(leveltest::kShooterWallMap);
    auto* wall = ObjectAt<ShooterWallObstacle>(2, 2);
    ASSERT_NE(wall, nullptr);
    DebugDraw::Current().SetEnabled(true);
    Frames(1);
    ASSERT_EQ(DebugDraw::Current().Lines().size(), 1u);
    const auto& line = DebugDraw::Current().Lines()[0];
    EXPECT_EQ(line.color, engine::Color::Yellow());
    // Dividing the drawn segment by the length constant leaves a unit vector only if the length is
    // right, so the comparison with Up() checks direction and length together.
    const engine::Vector3 along = (line.to - line.from) / ShooterWallObstacle::kGizmoLineLength;
    EXPECT_EQ(along, wall->GetTransform().Up());
}

}  // namespace
