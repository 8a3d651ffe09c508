// Spikes in a built level: static spikes strike a hero resting against them, half spikes a hero passing along
// their points, dynamic spikes a hero in front of their thrust; freezing, the angle rule and the relay.
#include <gtest/gtest.h>

#include <string>

#include "content_fixture.h"
#include "game/level/spikes/dynamic_spikes.h"
#include "game/level/spikes/half_spikes_obstacle.h"

namespace {

using game::level::DynamicSpikes;
using game::level::HalfSpikesObstacle;
using game::level::SpikesObstacle;

class SpikesTest : public leveltest::ContentTest {
protected:
    // From the start of the half spikes' map to the cell, without passing the spikes' cell (3, 3).
    void SlideRoundTheHalfSpikesTo(int x, int y) {
        SlideTo(x == 3 ? 1 : x, 1);
        SlideTo(x == 3 ? 1 : x, y);
        SlideTo(x, y);
    }
};

// Row 1: the hero, two free cells and the spikes; the finish is elsewhere.
constexpr const char* kStaticMap = R"(map
######
#....#
#P..^#
#F...#
######
end
)";

TEST_F(SpikesTest, StaticSpikesStrikeOnlyAHeroRestingAgainstThemAndOnlyOnce) {
    BuildMap(kStaticMap);
    auto* spikes = ObjectAt<SpikesObstacle>(4, 2);
    ASSERT_NE(spikes, nullptr);
    EXPECT_TRUE(spikes->IsBlock());
    EXPECT_FALSE(spikes->DamageTrigger()->Enabled());

    // Resting a cell short of them: the points do not reach.
    SlideTo(2, 2);
    spikes->OnStandUp(*hero);
    Frames(3, 0.02f);
    EXPECT_FALSE(Dead());
    EXPECT_FALSE(spikes->DamageTrigger()->Enabled()) << "armed for one step and frame only";

    // Passing by in the row above: never armed, nothing happens.
    SlideTo(2, 3);
    SlideTo(4, 3);
    EXPECT_FALSE(Dead());

    // Coming to rest against them.
    SlideTo(3, 3);
    SlideTo(3, 2);
    spikes->OnStandUp(*hero);
    Frames(1, 0.02f);
    EXPECT_TRUE(Dead());
    EXPECT_EQ(killer, "spikes");
    Frames(1, 0.02f);
    EXPECT_FALSE(spikes->DamageTrigger()->Enabled());
}

TEST_F(SpikesTest, FrozenStaticSpikesNeverHurt) {
    BuildMap(kStaticMap);
    auto* spikes = ObjectAt<SpikesObstacle>(4, 2);
    spikes->SetFreezeState(true);
    SlideTo(3, 2);
    spikes->OnStandUp(*hero);
    Frames(3, 0.02f);
    EXPECT_FALSE(Dead());
    spikes->SetFreezeState(false);
    spikes->OnStandUp(*hero);  // the rest is tested again once unfrozen
    Frames(1, 0.02f);
    EXPECT_TRUE(Dead());
}

// Half spikes in the middle of an open room, points up.
constexpr const char* kHalfMap = R"(map
#######
#.....#
#.....#
#..v..#
#.....#
#P...F#
#######
end
)";

TEST_F(SpikesTest, HalfSpikesStrikeAHeroPassingAlongTheirPointsButNotAcross) {
    struct Case {
        const char* name;
        int fromX, fromY, toX, toY;
        bool dies;
    };
    const Case cases[] = {
        {"down into the points", 3, 5, 3, 1, true},
        {"up through them", 3, 1, 3, 5, true},
        {"sideways across them", 1, 3, 5, 3, false},
        {"sideways the other way", 5, 3, 1, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildMap(kHalfMap);
        EXPECT_FALSE(ObjectAt<HalfSpikesObstacle>(3, 3)->IsBlock());
        SlideRoundTheHalfSpikesTo(c.fromX, c.fromY);
        ASSERT_FALSE(Dead());
        SlideTo(c.toX, c.toY);
        EXPECT_EQ(Dead(), c.dies);
        engine::Object::Destroy(level->GetGameObject());
        Frames(1);
    }
}

// Turned half spikes: a slide across them at right angles to their points, or past them in the next row or
// column, is safe whichever way they face; a slide along their axis, either way, kills.
TEST_F(SpikesTest, TurnedHalfSpikesSpareAHeroSlidingSidewaysOverOrPastThem) {
    struct Case {
        int rotation;
        int fromX, fromY, toX, toY;
        bool dies;
    };
    const Case cases[] = {
        // Points up or down: the row through them is sideways, the column along their axis.
        {0, 1, 3, 5, 3, false},
        {0, 5, 3, 1, 3, false},
        {0, 1, 4, 5, 4, false},
        {0, 1, 2, 5, 2, false},
        {0, 2, 1, 2, 5, false},
        {180, 1, 3, 5, 3, false},
        {180, 5, 3, 1, 3, false},
        {180, 1, 4, 5, 4, false},
        {180, 3, 1, 3, 5, true},
        {180, 3, 5, 3, 1, true},
        // Points left or right: the column through them is sideways, the row along their axis.
        {90, 3, 1, 3, 5, false},
        {90, 3, 5, 3, 1, false},
        {90, 2, 1, 2, 5, false},
        {90, 4, 5, 4, 1, false},
        {90, 1, 3, 5, 3, true},
        {90, 5, 3, 1, 3, true},
        {270, 3, 1, 3, 5, false},
        {270, 3, 5, 3, 1, false},
        {270, 4, 1, 4, 5, false},
        {270, 1, 3, 5, 3, true},
        {270, 5, 3, 1, 3, true},
        // Setting off from the next cell, the points are met in the slide's first step.
        {0, 2, 3, 5, 3, false},
        {0, 4, 3, 1, 3, false},
        {180, 2, 3, 5, 3, false},
        {90, 3, 2, 3, 5, false},
        {90, 3, 4, 3, 1, false},
        {270, 3, 4, 3, 1, false},
        {0, 3, 4, 3, 1, true},
        {90, 2, 3, 5, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rotation " << c.rotation << " from (" << c.fromX << ", "
                                          << c.fromY << ") to (" << c.toX << ", " << c.toY << ")");
        BuildMap(std::string(kHalfMap) + "at 3 3 rotation=" + std::to_string(c.rotation) + "\n");
        const int startScore = Score();
        SlideRoundTheHalfSpikesTo(c.fromX, c.fromY);
        ASSERT_FALSE(Dead());
        SlideTo(c.toX, c.toY);
        EXPECT_EQ(Dead(), c.dies);
        if (!c.dies) {
            EXPECT_EQ(Score(), startScore) << "no damage either";
        }
        engine::Object::Destroy(level->GetGameObject());
        Frames(1);
    }
}

TEST_F(SpikesTest, FrozenHalfSpikesBlockHarmlesslyAndAreArmedAgainAfterARest) {
    BuildMap(kHalfMap);
    auto* spikes = ObjectAt<HalfSpikesObstacle>(3, 3);
    spikes->SetFreezeState(true);
    EXPECT_TRUE(spikes->IsBlock());
    SlideTo(3, 1);
    SlideTo(3, 2);  // resting against them from below
    spikes->OnStandUp(*hero);
    Frames(3, 0.02f);
    EXPECT_FALSE(Dead());
    spikes->SetFreezeState(false);
    EXPECT_TRUE(spikes->DamageTrigger()->Enabled()) << "a rest while frozen must not disarm them for good";
    SlideTo(3, 5);
    EXPECT_TRUE(Dead());
}

TEST_F(SpikesTest, AngleRuleCountsHitsAlongTheUpAxisAndExactlyAgainstIt) {
    BuildMap(kHalfMap);
    auto* spikes = ObjectAt<HalfSpikesObstacle>(3, 3);
    struct Case {
        float degreesFromUp;
        bool counts;
    };
    // Taken as stated: below 5 degrees or exactly 180; from 5 up to just below 180 nothing.
    const Case cases[] = {{0, true},    {4, true},    {6, false}, {90, false},
                          {176, false}, {178, false}, {180, true}};
    for (const Case& c : cases) {
        const float r = c.degreesFromUp * engine::Mathf::Deg2Rad;
        const engine::Vector2 dir{std::sin(r), std::cos(r)};
        EXPECT_EQ(spikes->CanDamaging(c.degreesFromUp == 180 ? engine::Vector2{0, -1} : dir), c.counts)
            << c.degreesFromUp;
    }
    EXPECT_TRUE(spikes->CanDamaging({0, 0})) << "no movement counts as along the axis";
}

TEST_F(SpikesTest, TimerSpikesStrikeTheCellInFrontOfTheirThrustOnly) {
    BuildMap(leveltest::kDynamicSpikesMap);
    auto* spikes = ObjectAt<DynamicSpikes>(2, 2);
    ASSERT_NE(spikes, nullptr);
    EXPECT_EQ(spikes->Name(), "spikes_timer");
    // Beside them for two whole cycles (0.7 s thrust, 1.4 s pause): nothing.
    SlideTo(1, 2);
    Frames(210, 0.02f);
    EXPECT_FALSE(Dead());
    // In front of the points: the next thrust kills.
    SlideTo(1, 3);
    SlideTo(2, 3);
    Frames(105, 0.02f);
    EXPECT_TRUE(Dead());
    EXPECT_EQ(killer, "spikes_timer");
}

TEST_F(SpikesTest, TimerSpikesCycleAndAFreezeHoldsTheThrustWhereItIs) {
    BuildMap(std::string(leveltest::kDynamicSpikesMap) + "at 2 2 _data.LoopDelay=0.5\n");
    auto* spikes = ObjectAt<DynamicSpikes>(2, 2);
    auto* director = spikes->Timeline();
    // Playing starts in the build's last frames; wait until the thrust is half out.
    for (int i = 0; i < 200 && director->Time() < 0.3; ++i) Frames(1, 0.02f);
    ASSERT_TRUE(spikes->IsAnimate());
    spikes->SetFreezeState(true);
    const double held = director->Time();
    Frames(100, 0.02f);
    EXPECT_EQ(director->Time(), held);
    EXPECT_FALSE(spikes->CanDamaging({0, 1}));
    spikes->SetFreezeState(false);
    int rest = 0;
    for (; spikes->IsAnimate() && rest < 100; ++rest) Frames(1, 0.02f);
    EXPECT_NEAR(rest * 0.02, 0.7 - held, 0.021) << "the rest of the thrust after the freeze";
    // The pause is 1.4 s (70 frames) even for the shorter loop delay of the record.
    int frames = 0;
    for (; !spikes->IsAnimate() && frames < 200; ++frames) Frames(1, 0.02f);
    EXPECT_EQ(frames, 70);
}

TEST_F(SpikesTest, TriggerSpikesThrustAfterTheHeroEntersTheirSensor) {
    BuildMap(std::string(leveltest::kDynamicSpikesMap) + "at 2 2 _data.ActionType=1\n");
    auto* spikes = ObjectAt<DynamicSpikes>(2, 2);
    EXPECT_EQ(spikes->Name(), "spikes_trigger");
    SlideTo(1, 3);
    SlideTo(2, 3);  // into the sensor; 0.4 s later the points come out
    Frames(10, 0.02f);
    EXPECT_FALSE(Dead());
    Frames(20, 0.02f);
    EXPECT_TRUE(Dead());
    EXPECT_EQ(killer, "spikes_trigger");
}

}  // namespace
