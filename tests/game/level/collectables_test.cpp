// Collectables and the finish in a built level: one pickup per item even when two hero colliders touch it in
// one step, their values, the lean towards the hero, and the finish reporting once.
#include <gtest/gtest.h>

#include <vector>

#include "content_fixture.h"
#include "engine/rx/message_broker.h"
#include "game/level/collectable_object_collected_event.h"
#include "game/level/collectables/level_collectable_object.h"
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

TEST_F(CollectablesTest, TheVisualLeansTowardsANearHeroAndSnapsBackWhenItGoes) {
    BuildMap(R"(map
##########
#P......*#
#........#
#F.......#
##########
end
)");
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
