// Collectables and the finish in a built level: one pickup per item even when two hero colliders touch it in
// one step, their values, the lean towards the hero (looked after by the level's one list), and the finish
// reporting once.
#include <gtest/gtest.h>

#include <vector>

#include "content_fixture.h"
#include "engine/rx/message_broker.h"
#include "game/level/collectable_object_collected_event.h"
#include "game/level/collectables/level_collectable_object.h"
#include "game/level/collectables/resting_attractors.h"
#include "game/level/finish/finish_content.h"

namespace {

using game::level::CollectableObjectCollectedEvent;
using game::level::FinishContent;
using game::level::LevelCollectableObject;

class CollectablesTest : public leveltest::ContentTest {
protected:
    CollectablesTest() {
        subscription =
            engine::rx::MessageBroker::Default().Receive<CollectableObjectCollectedEvent>().Subscribe(
                [this](const CollectableObjectCollectedEvent& e) { events.push_back(e); });
    }
    std::vector<CollectableObjectCollectedEvent> events;
    engine::rx::DisposablePtr subscription;
};

// A star, a berry and a green sphere in a row, then the finish.
constexpr const char* kRowMap = R"(map
########
#P*bo.F#
########
end
)";

TEST_F(CollectablesTest, EachItemIsCollectedOnceEvenByTwoColliders) {
    twoColliders = true;
    BuildMap(kRowMap);
    auto* star = ObjectAt<LevelCollectableObject>(2, 1);
    auto* berry = ObjectAt<LevelCollectableObject>(3, 1);
    auto* sphere = ObjectAt<LevelCollectableObject>(4, 1);
    SlideTo(5, 1);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Collectable.Get(), star);
    EXPECT_EQ(events[1].Collectable.Get(), berry);
    EXPECT_EQ(events[2].Collectable.Get(), sphere);
    EXPECT_EQ(events[0].Collector.Get(), hero);
    int score = 0, stars = 0;
    for (auto& e : events) {
        score += e.Collectable->Data()->Value();
        stars += e.Collectable->Data()->Type() == game::level::LevelCollectableType::Star;
    }
    EXPECT_EQ(score, 0 + 3 + 1);
    EXPECT_EQ(stars, 1);
    for (auto* item : {star, berry, sphere}) EXPECT_TRUE(item->IsCollected());
    // Back over them: nothing more.
    SlideTo(1, 1);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(CollectablesTest, ViewsHideOnPickupAndBerriesShowTheirKind) {
    BuildMap(std::string(kRowMap) + "at 3 1 _data._berryType=4\n");
    auto* star = ObjectAt<LevelCollectableObject>(2, 1);
    auto& berryView =
        *ObjectAt<LevelCollectableObject>(3, 1)->GetComponent<game::level::BerryLevelCollectableView>();
    EXPECT_EQ(berryView.ShownVariant(), game::level::BerryCollectableType::Strawberry);
    engine::GameObject* shine = &star->GetTransform().GetChild(1)->GetGameObject();
    ASSERT_TRUE(shine->ActiveSelf());
    SlideTo(2, 1);
    EXPECT_FALSE(star->GetTransform().GetChild(0)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(shine->ActiveSelf());
}

// The hero and a star seven units apart along a row.
constexpr const char* kStarAheadMap = R"(map
##########
#P......*#
#........#
#F.......#
##########
end
)";

TEST_F(CollectablesTest, TheVisualLeansTowardsANearHeroAndSnapsBackWhenItGoes) {
    BuildMap(kStarAheadMap);
    auto* star = ObjectAt<LevelCollectableObject>(8, 3);
    engine::Transform& visual = *star->GetTransform().GetChild(0);
    const engine::Vector3 home = visual.Position();
    // 7 units away: out of reach.
    Frames(5, 0.02f);
    EXPECT_EQ(visual.Position(), home);
    SlideTo(4, 3);  // 4 units: leaning towards the hero
    Frames(30, 0.02f);
    EXPECT_LT(visual.Position().x, home.x);
    SlideTo(1, 3);
    EXPECT_EQ(visual.Position(), home);
    // Back at its place and out of reach, the visual is left alone; a second approach leans it again.
    const uint64_t version = visual.Version();
    Frames(5, 0.02f);
    EXPECT_EQ(visual.Version(), version);
    SlideTo(4, 3);
    Frames(30, 0.02f);
    EXPECT_LT(visual.Position().x, home.x);
}

// The hand-over between the level's resting places and the leaning visuals loses no frame: the visual moves
// on the very frame the hero comes within reach, and is home again on the frame it leaves.
TEST_F(CollectablesTest, LeaningStartsAndStopsOnTheFrameTheHeroCrossesTheReach) {
    BuildMap(kStarAheadMap);
    engine::Transform& visual = *ObjectAt<LevelCollectableObject>(8, 3)->GetTransform().GetChild(0);
    const engine::Vector3 home = visual.Position();
    engine::physics::Rigidbody* body = hero->GetComponent<engine::physics::Rigidbody>();
    // Steps of 0.1 units, so the hero crosses the 5-unit radius between two frames, each way.
    auto walk = [&](float toX, bool approaching) {
        int crossing = -1, changed = -1;
        for (int frame = 0; frame < 200 && !(body->Position().x == toX + 0.5f); ++frame) {
            body->MovePosition(engine::Vector3::MoveTowards(body->Position(), {toX + 0.5f, 3.5f, 0}, 0.1f));
            Frames(1, 0.02f);
            const bool inReach = (hero->GetTransform().Position() - home).SqrMagnitude() < 25.0f;
            const bool off = !(visual.Position() == home);
            if (crossing < 0 && inReach == approaching) crossing = frame;
            if (changed < 0 && off == approaching) changed = frame;
        }
        EXPECT_GE(crossing, 1);
        EXPECT_EQ(changed, crossing);
    };
    walk(5, true);
    EXPECT_EQ(level->Attractors().LeaningCount(), 1u);
    walk(1, false);
    EXPECT_EQ(visual.Position(), home);
    EXPECT_EQ(level->Attractors().RestingCount(), 1u);
}

// Stars in the bottom row, the hero six rows above them, out of everyone's reach.
constexpr const char* kStarsRowMap = R"(map
##############
#P...........#
#............#
#............#
#............#
#............#
#............#
#*.*.*.*....F#
##############
end
)";

// The level's list forgets a pickup destroyed while it rests (the entry moved into its slot still works),
// keeps a collected one as the attractor it still is, and a level built again has a list of its own.
TEST_F(CollectablesTest, TheRestingListKeepsUpWithPickupsDestroyedCollectedAndALevelBuiltAgain) {
    auto visualAt = [this](int x) -> engine::Transform& {
        return *ObjectAt<LevelCollectableObject>(x, 1)->GetTransform().GetChild(0);
    };
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build == 0 ? "first build" : "built again");
        BuildMap(kStarsRowMap);
        Frames(2, 0.02f);
        game::level::RestingAttractors& list = level->Attractors();
        EXPECT_EQ(list.RestingCount(), 4u);
        EXPECT_EQ(list.LeaningCount(), 0u);
        const engine::Vector3 home1 = visualAt(1).Position(), home5 = visualAt(5).Position(),
                              home7 = visualAt(7).Position();
        engine::Object::Destroy(&ObjectAt<LevelCollectableObject>(3, 1)->GetGameObject());
        Frames(1, 0.02f);
        EXPECT_EQ(list.RestingCount(), 3u);
        // Down beside the stars at 5 and 7: both lean towards the hero, the one at 1 stays put.
        SlideTo(9, 7);
        SlideTo(9, 2);
        EXPECT_GT(visualAt(5).Position().x, home5.x);
        EXPECT_GT(visualAt(7).Position().x, home7.x);
        EXPECT_EQ(visualAt(1).Position(), home1);
        EXPECT_EQ(list.LeaningCount(), 2u);
        EXPECT_EQ(list.RestingCount(), 1u);
        // Through the star at 7, then away from all of them: back at rest, the collected one among them.
        SlideTo(7, 2);
        SlideTo(7, 1);
        EXPECT_TRUE(ObjectAt<LevelCollectableObject>(7, 1)->IsCollected());
        SlideTo(7, 7);
        EXPECT_EQ(list.RestingCount(), 3u);
        EXPECT_EQ(list.LeaningCount(), 0u);
        for (auto [x, home] : {std::pair{1, home1}, std::pair{5, home5}, std::pair{7, home7}})
            EXPECT_EQ(visualAt(x).Position(), home) << "the star at " << x;
        engine::Object::Destroy(&level->GetGameObject());
        Frames(1, 0.02f);
    }
}

TEST_F(CollectablesTest, TheFinishReportsOnceEvenForTwoCollidersAndASecondVisit) {
    twoColliders = true;
    BuildMap(kRowMap);
    auto* finish = ObjectAt<FinishContent>(6, 1);
    int reached = 0;
    game::play::PlayerBehaviour* by = nullptr;
    finish->Reached.Add([&](game::play::PlayerBehaviour& p) {
        ++reached;
        by = &p;
    });
    SlideTo(6, 1);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(by, hero);
    SlideTo(5, 1);
    SlideTo(6, 1);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(finish->IsReached());
}

}  // namespace
