// The level flow's parts on their own: the level's progress, the revive rules, the loading service with
// its timed progress, and the death undo's release of a carrying block.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/rx/subject.h"
#include "game/level/collectable_object_collected_event.h"
#include "game/level/collectables/level_collectable_object.h"
#include "game/meta/meta_configs.h"
#include "game/meta/resources_controller.h"
#include "game/play/fake_progress.h"
#include "game/play/level_progress.h"
#include "game/play/level_state_data.h"
#include "game/play/loading_service.h"
#include "game/play/revive_config.h"
#include "game/play/revive_controller.h"
#include "play_fixture.h"
#include "tests/game/support/ads_test_support.h"

namespace {

using engine::Vector2Int;
using game::level::CollectableObjectCollectedEvent;
using game::level::LevelCollectableObject;

class LevelFlowParts : public playtest::PlayTest {
protected:
    // Publishes on the default message broker instead of calling the progress directly, so it also
    // tests the subscription: a progress that isn't listening sees nothing. The named cell must
    // still hold a collectable.
    void Collect(game::level::LevelBehaviour& level, int column, int row) {
        engine::rx::MessageBroker::Default().Publish(
            CollectableObjectCollectedEvent(ContentAt<LevelCollectableObject>(level, column, row), {}));
    }
};

TEST_F(LevelFlowParts, ProgressIsTheCollectedShareOfTheLevelsValueAndZeroForALevelWorthNothing) {
    game::play::LevelProgress progress;
    // Columns count from the wall at 0, so the hero is at 1, the three spheres at 2 to 4 and the
    // star at 5. The values set below the map add up to 3 + 2 + 5 = 10.
    auto* level = BuildMap(
        "map\n########\n#Pbbb*F#\n########\nend\nat 2 1 _data._value=3\nat 3 1 _data._value=2\nat 4 1 "
        "_data._value=5\n");
    progress.OnLevelLoaded(*level);
    EXPECT_EQ(progress.MaxScore(), 10.0f);
    // The spheres worth 3 and 5 are taken and the one worth 2 is left, which gives 8 of 10.
    Collect(*level, 2, 1);
    Collect(*level, 4, 1);
    EXPECT_EQ(progress.CurrentScore().Value(), 8.0f);
    EXPECT_FLOAT_EQ(progress.CollectablesProgress().Value(), 0.8f);
    Collect(*level, 5, 1);  // a star: one more star, no score
    EXPECT_EQ(progress.Stars().Value(), 1);
    EXPECT_FLOAT_EQ(progress.CollectablesProgress().Value(), 0.8f);
    progress.AddKeys(2);
    EXPECT_EQ(progress.Keys().Value(), 2);
    // Spheres that became coins leave the maximum.
    progress.ExcludeFromMaxScore(2);
    EXPECT_FLOAT_EQ(progress.CollectablesProgress().Value(), 1.0f);

    // A new level starts from nothing; one whose collectables are worth nothing shows 0, never NaN.
    engine::Object::Destroy(&level->GetGameObject());
    Frames(1);
    auto* stars = BuildMap("map\n#####\n#P*F#\n#####\nend\n");
    // The same progress object is loaded again, so the star and the two keys counted above must be
    // cleared by the load itself.
    progress.OnLevelLoaded(*stars);
    EXPECT_EQ(progress.Stars().Value(), 0);
    EXPECT_EQ(progress.Keys().Value(), 0);
    // A star adds no score and this level has no spheres, so the share would be 0 / 0 if it were
    // simply divided.
    Collect(*stars, 2, 1);
    EXPECT_EQ(progress.MaxScore(), 0.0f);
    EXPECT_EQ(progress.CollectablesProgress().Value(), 0.0f);
    EXPECT_FALSE(std::isnan(progress.CollectablesProgress().Value()));
    progress.Dispose();
    Collect(*stars, 2, 1);
    EXPECT_EQ(progress.Stars().Value(), 1);  // no longer listening
}

// Asks the player, and answers as told.
class AnsweringHandler final : public engine::Component, public game::play::IReviveRequestHandler {
public:
    // Nothing in the body waits, so the answer is there without a frame having to run. The
    // fixture's TryRevive depends on this when it reads the result straight away.
    engine::tasks::Task<bool> RequestRevive(game::level::ReviveData data) override {
        offers.push_back(data);
        co_return answer;
    }
    std::vector<game::level::ReviveData> offers;
    // Read at the moment of the request, so a test has to set it before it calls TryRevive.
    bool answer = true;
};

class ReviveRules : public testsupport::GameTest {
protected:
    ReviveRules() {
        Catalogue().SetRoot(SLIDEMAZE_SOURCE_ASSETS);
        game::meta::MetaConfigs::RegisterTypes();
        // The record with 25 gold is written before the database object is made, so that the
        // resources controller created after it starts from that amount.
        std::ofstream(dataDir.File("User.json")) << R"({"_resources":{"_keys":["Gold"],"_values":[25]}})";
        db = std::make_unique<testsupport::ScopedDb>();
        resources = std::make_shared<game::meta::ResourcesController>(
            game::meta::MetaConfigs::Load<game::meta::ResourcesConfig>(Catalogue(),
                                                                       "Config/ResourcesConfig"));
        // The 20 is the price in gold and the 5 the offer's duration; both come back in the data
        // the handler receives.
        revive = std::make_shared<game::play::ReviveController>(
            std::make_shared<game::play::ReviveConfig>(
                game::meta::ResourcePack(game::meta::ResourceTemplate("Gold"), 20), 5),
            resources);
        handler = engine::GameObject::Create("handler")->AddComponent<AnsweringHandler>();
        revive->Assign(engine::Ref<game::play::IReviveRequestHandler>(handler));
    }
    // Runs before the members are destroyed, so the controller is disposed while the database
    // still exists.
    ~ReviveRules() override { resources->Dispose(); }
    bool TryRevive() { return revive->TryRevive().GetResult(); }
    // Reads the controller's live amount, not the saved record, which the purchase test checks
    // separately.
    int Gold() { return resources->GlobalStorage().GetValue(game::meta::ResourceTemplate("Gold")); }

    // Members are destroyed in reverse order, so the database, declared first, outlives both
    // controllers.
    std::unique_ptr<testsupport::ScopedDb> db;
    std::shared_ptr<game::meta::ResourcesController> resources;
    std::shared_ptr<game::play::ReviveController> revive;
    AnsweringHandler* handler = nullptr;
};

TEST_F(ReviveRules, OneFreeRevivePerLevelThenTwoOffersThenNone) {
    EXPECT_TRUE(TryRevive());
    EXPECT_TRUE(handler->offers.empty());  // free: nobody is asked
    EXPECT_FALSE(revive->NeedToShowBoosterTooltip());

    handler->answer = true;
    // The free revive is gone, so this is the first of the two offers: the handler is asked and
    // its answer becomes the result.
    EXPECT_TRUE(TryRevive());
    ASSERT_EQ(handler->offers.size(), 1u);
    EXPECT_TRUE(handler->offers[0].IsAvailable);  // 25 gold covers the price
    EXPECT_EQ(handler->offers[0].GoldPrice, 20);
    EXPECT_EQ(handler->offers[0].Duration, 5.0f);
    EXPECT_TRUE(revive->NeedToShowBoosterTooltip());

    handler->answer = false;  // a refused offer is spent too
    EXPECT_FALSE(TryRevive());
    EXPECT_EQ(handler->offers.size(), 2u);
    EXPECT_FALSE(TryRevive());  // none left: nobody is asked
    EXPECT_EQ(handler->offers.size(), 2u);
    EXPECT_EQ(revive->RevivesLeft(), 0);

    // Both counters stand at 0 here, so the values below can only come from the reset.
    revive->Reset();
    EXPECT_EQ(revive->FreeRevivesLeft(), 1);
    EXPECT_EQ(revive->RevivesLeft(), 2);
}

TEST_F(ReviveRules, TheOfferSaysWhetherItCanBeTakenAndAPurchaseNeedsTheWholePrice) {
    // Uses up the free revive, so that the later TryRevive has to go through the handler.
    ASSERT_TRUE(TryRevive());
    // Takes 20 of the 25 gold and leaves 5. The second attempt fails and must leave those 5
    // untouched.
    EXPECT_TRUE(revive->TryPurchase());
    EXPECT_EQ(Gold(), 5);
    int saved = 0;
    game::data::Db::Instance().User()->Resources().TryGetValue("Gold", saved);
    EXPECT_EQ(saved, 5);                  // written through to the record
    EXPECT_FALSE(revive->TryPurchase());  // 5 does not cover 20
    EXPECT_EQ(Gold(), 5);
    EXPECT_FALSE(revive->GetData().IsAvailable);  // no gold and no ad: an offer that cannot be taken
    // The handler is asked even though the offer cannot be taken; it learns this from the data.
    TryRevive();
    ASSERT_EQ(handler->offers.size(), 1u);
    EXPECT_FALSE(handler->offers[0].IsAvailable);
}

TEST_F(ReviveRules, WithoutSomeoneToAskAnOfferFails) {
    revive->Assign({});
    EXPECT_TRUE(TryRevive());   // the free one needs nobody
    EXPECT_FALSE(TryRevive());  // the offer does
    // The offer that nobody could answer still counts as spent: 2 becomes 1.
    EXPECT_EQ(revive->RevivesLeft(), 1);
}

TEST_F(LevelFlowParts, TheTimedProgressEmitsSeventeenValuesAndEndsAtTheEighteenthTickInRealTime) {
    engine::Time::SetTimeScale(0.15f);  // slow motion does not slow it
    // Ticks come every 0.16 seconds. The sixteenth is at 2.56, still short of 2.6; the
    // seventeenth, at 2.72, is cut to 1; the eighteenth, at 2.88, emits no value and completes.
    game::play::FakeProgress progress(2.6f);
    std::vector<float> values;
    // Negative means not completed yet and keeps the loop below going. The time stored later is
    // the absolute elapsed time, not a difference, so no frames may run before the subscription.
    double completedAt = -1;
    auto sub = progress.Subscribe([&](const float& v) { values.push_back(v); },
                                  [&] { completedAt = engine::Time::UnscaledElapsed(); });
    // 200 frames are about 3.3 seconds of real time. On scaled time the 2.88 seconds would take
    // 19.2, so a progress slowed by the time scale would run into this limit.
    for (int i = 0; i < 200 && completedAt < 0; ++i) Frames(1);
    ASSERT_EQ(values.size(), 17u);
    EXPECT_FLOAT_EQ(values.front(), 0.16f / 2.6f);
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_NEAR(completedAt, 18 * 0.16, 0.05);
    engine::Time::SetTimeScale(1);
}

TEST_F(LevelFlowParts, TheLoadingServiceWaitsForTheProcessAssignedLast) {
    EXPECT_TRUE(game::play::LoadingService::GetTask().IsCompleted());  // nothing assigned yet
    std::vector<float> shown;
    // The handler gets the progress stream of each assigned process and subscribes to it, which is
    // why values of both the first and the second arrive in the one list.
    game::play::LoadingService::LoadingStarted().Add(
        [&](engine::rx::Observable<float> p) { p.Subscribe([&](const float& v) { shown.push_back(v); }); });
    engine::rx::Subject<float> first, second;
    game::play::LoadingService::AssingLoadingProcess(first.AsObservable());
    auto firstTask = game::play::LoadingService::GetTask();
    first.OnNext(0.5f);
    game::play::LoadingService::AssingLoadingProcess(second.AsObservable());
    first.OnCompleted();  // abandoned: its end no longer counts
    EXPECT_FALSE(game::play::LoadingService::GetTask().IsCompleted());
    second.OnNext(0.25f);
    second.OnCompleted();
    EXPECT_TRUE(game::play::LoadingService::GetTask().IsCompleted());
    // A task fetched before the replacement belongs to the abandoned process and does not complete
    // with its successor. Whoever waits for the loading has to fetch the task after the last
    // assignment.
    EXPECT_FALSE(firstTask.IsCompleted());
    EXPECT_EQ(shown, (std::vector<float>{0.5f, 0.25f}));
}

TEST(LevelStateData, CompletedAvailableOrLocked) {
    game::data::LevelSavedData won;
    won.SetIsCompleted(true);
    won.SetRank(3);
    const game::data::LevelSavedData open;
    // Completion is checked ahead of the availability flag: a won level is Completed although the
    // flag is false. The flag only decides between Available and Locked.
    EXPECT_EQ(game::play::LevelStateData(4, won, false).State, game::play::LevelState::Completed);
    EXPECT_EQ(game::play::LevelStateData(4, won, false).Rank, 3);
    EXPECT_EQ(game::play::LevelStateData(5, open, true).State, game::play::LevelState::Available);
    EXPECT_EQ(game::play::LevelStateData(6, open, false).State, game::play::LevelState::Locked);
}

// The death undo of a hero a block carries: the ride ends first, so the block does not take the hero
// back while it glides, nor afterwards.
TEST_F(LevelFlowParts, UndoWhileCarriedLetsGoOfTheCarrierFirst) {
    // Rows count from the bottom, so the hero starts at (1, 2). The two moves take it right to (5,
    // 2) and down to (5, 1), leaving two entries to undo.
    auto* level = BuildMap("map\n#######\n#P....#\n#.....#\n#######\nend\n");
    game::play::PlayerBehaviour* hero = Hero(level);
    auto* movement = hero->Movement();
    movement->Move({1, 0});
    Settle(hero);
    movement->Move({0, -1});
    Settle(hero);
    ASSERT_EQ(CellOf(level), (Vector2Int{5, 1}));
    engine::GameObject* carrier = engine::GameObject::Create("carrier");
    carrier->GetTransform().SetPosition(Centre(5, 1));
    // The returned handle stays in scope to the end of the test, so it is the undo that has to end
    // the ride.
    auto ride = movement->Lock(carrier, {0, 0, 0});
    // Only the carrier is moved. The hero's arrival at (4, 1) proves that the ride works before
    // the undo is tried.
    carrier->GetTransform().SetPosition(Centre(4, 1));
    Frames(2);
    ASSERT_EQ(CellOf(level), (Vector2Int{4, 1}));  // carried

    movement->UndoMove(false);  // two moves: the second is dropped, the first reversed
    Frames(1);
    Settle(hero);
    // The carrier moves once more after the glide. A hero still tied to it would be pulled to (3,
    // 1) instead of staying at its start.
    carrier->GetTransform().SetPosition(Centre(3, 1));
    Frames(3);
    EXPECT_EQ(CellOf(level), (Vector2Int{1, 2}));
    EXPECT_NEAR(hero->GetTransform().Position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(hero->GetTransform().Position().y, 2.5f, 1e-4f);
}

}  // namespace
