// The road around the levels, played on the shipped levels with the real hero from the first scene on:
// start-up for a first and a returning player, a won level saved and followed by the next, deaths with
// the pause, the undo and the free, paid and refused revives, restarts, leaving for the menu (also during
// the pause after a death), and the faults the flow must not have.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/player_prefs.h"
#include "engine/platform/screen.h"
#include "engine/render/virtual_camera.h"
#include "engine/rx/message_broker.h"
#include "engine/tasks/completion_source.h"
#include "game/foundation/time_manager.h"
#include "game/game_audio.h"
#include "game/level/death_data.h"
#include "game/level/gonna_die_data.h"
#include "game/meta/boosters/boosters_controller.h"
#include "game/meta/resources_controller.h"
#include "game/play/camera_controller.h"
#include "game/play/game_music.h"
#include "game/play/i_input.h"
#include "game/play/level_progress.h"
#include "game/play/loading_service.h"
#include "game/play/main_menu_controller.h"
#include "game/play/revive_controller.h"
#include "game/play/stand_in_screens.h"
#include "game/services/ads.h"
#include "game/services/remote_config_service.h"
#include "game_flow_fixture.h"
#include "tests/game/support/ads_test_support.h"
#include "tests/game/support/recording_analytics.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;
using game::play::GameController;
using game::play::PlayerBehaviour;
using Reason = game::play::PlayerBehaviour::InvincibilityReason;

const Vector2 kRight{1, 0}, kLeft{-1, 0}, kDown{0, -1};
// Level 14: the start is (1, 4); straight down runs through half spikes at (1, 3); the way round is
// right, down, left, past a star and a coin, to the finish at (1, 1).
constexpr int kSpikesLevel = 14;
const Vector2Int kSpikesStart{1, 4};

class GameFlow : public flowtest::GameFlowTest {
protected:
    GameFlow() { analytics = testsupport::RecordingAnalytics::Install(); }

    static std::shared_ptr<game::play::ReviveController> Revive() {
        return Resolve<game::play::ReviveController>();
    }
    static std::shared_ptr<game::meta::ResourcesController> Resources() {
        return Resolve<game::meta::ResourcesController>();
    }
    nlohmann::json SavedUser() const { return nlohmann::json::parse(SavedUserFile()); }
    static int SavedGold(const nlohmann::json& user) {
        const auto& keys = user["_resources"]["_keys"];
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == "Gold") return user["_resources"]["_values"][i].get<int>();
        return 0;
    }
    // Slides down into the spikes and waits for the death to be handled (the pause, the undo, the revive or
    // the loss). True when the hero died.
    bool DieOnTheSpikes() {
        const int before = Controller()->DeathsCount();
        Slide(kDown);
        return Controller()->DeathsCount() == before + 1;
    }
    bool WaitWhileDying(int maxFrames = 900) {
        return RunUntil([] { return State() != flowtest::LevelState::Dying; }, maxFrames);
    }
    // The revive's invincibility to run out.
    void WaitOutInvincibility() {
        RunUntil([] { return Hero() && !Hero()->IsInvincibleFor(Reason::Revive); }, 400);
    }
    template <class T>
    std::shared_ptr<std::vector<T>> Record() {
        auto list = std::make_shared<std::vector<T>>();
        subscriptions.push_back(engine::rx::MessageBroker::Default().Receive<T>().Subscribe(
            [list](const T& m) { list->push_back(m); }));
        return list;
    }

    std::shared_ptr<testsupport::RecordingAnalytics> analytics;
    std::vector<engine::rx::DisposablePtr> subscriptions;
};

TEST_F(GameFlow, AFirstLaunchGoesStraightIntoTheGameOnTheCurrentLevel) {
    std::vector<std::string> scenes;
    engine->Scenes().SceneLoaded.Add([&](engine::Scene& s) { scenes.push_back(s.Name()); });
    StartGame();
    ASSERT_TRUE(WaitForLevel(1));
    EXPECT_EQ(scenes, (std::vector<std::string>{"Start", "Game"}));  // the menu is not shown
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(User()->LevelsPlayed(), 1);
    EXPECT_EQ(engine->Service<engine::platform::PlayerPrefs>().GetInt("first_start", 1), 0);
    ASSERT_EQ(analytics->activations.size(), 1u);
    EXPECT_FALSE(analytics->activations[0].second);  // the first launch is no update
    EXPECT_TRUE(analytics->Of("M", "app_loaded").empty());
    Seconds(1.1f);
    EXPECT_EQ(analytics->Of("M", "app_loaded").size(), 1u);
    EXPECT_TRUE(game::GameSetup::StartupError().empty());
}

TEST_F(GameFlow, AReturningPlayerLandsInTheMenuAfterTheSimulatedLoadingAndPlaysFromThere) {
    SaveUser(R"("_levelsPlayed":3,"_currentLevel":2,"_maxLevel":2)");
    engine->Service<engine::platform::PlayerPrefs>().SetInt("first_start", 0);
    StartGame(0, /*fakeLoading=*/true);
    ASSERT_TRUE(RunUntil([&] { return SceneName() == "MainMenu"; }, 30));
    // 18 ticks of 0.16 s of real time, whatever the scene load took.
    Seconds(2.7f);
    EXPECT_FALSE(game::play::LoadingService::GetTask().IsCompleted());
    Seconds(0.3f);
    EXPECT_TRUE(game::play::LoadingService::GetTask().IsCompleted());
    EXPECT_EQ(analytics->activations.at(0).second, true);  // a later launch updates the installation

    auto* menu = engine::FindObjectOfType<game::play::MainMenuController>();
    ASSERT_NE(menu, nullptr);
    menu->PlayCurrentLevel().Forget();
    EXPECT_NE(SavedUserFile().find(R"("_levelsPlayed":3)"), std::string::npos);  // saved before leaving
    ASSERT_TRUE(WaitForLevel(3));
    EXPECT_EQ(SceneName(), "Game");
}

TEST_F(GameFlow, AWonLevelIsRecordedAndSavedAndTheNextLevelFollows) {
    SaveUser(
        R"("_levelsPlayed":5,"_currentLevel":13,"_maxLevel":13,"_resources":{"_keys":["Gold"],"_values":[5]})");
    StartGame(kSpikesLevel);
    ASSERT_TRUE(WaitForLevel(kSpikesLevel));
    auto ends = Record<game::level::LevelCompletedData>();
    Slide(kRight);
    Slide(kDown);
    EXPECT_EQ(Resources()->LevelStorage().GetValue(game::meta::ResourceTemplate("Gold")), 1);
    Slide(kLeft);
    ASSERT_EQ(ends->size(), 1u);
    EXPECT_TRUE(ends->at(0).Success);
    EXPECT_EQ(ends->at(0).StartCount(), 1);
    EXPECT_EQ(State(), flowtest::LevelState::Won);
    EXPECT_TRUE(Hero()->IsInvincibleFor(Reason::Finish));

    // Written to the file at once: the level won with its star, the next level current, the coin kept.
    const nlohmann::json user = SavedUser();
    EXPECT_TRUE(user["_levels"][13]["_isCompleted"].get<bool>());
    EXPECT_EQ(user["_levels"][13]["_rank"], 1);
    EXPECT_EQ(user["_currentLevel"], 14);
    EXPECT_EQ(user["_maxLevel"], 14);
    EXPECT_EQ(SavedGold(user), 6);
    auto note = game::play::MainMenuController::LastPlayedLevel();
    ASSERT_TRUE(note.has_value());
    EXPECT_TRUE(note->WasUncompleted);
    EXPECT_EQ(note->Index, 13);
    EXPECT_EQ(note->CoinsReward, 1);
    EXPECT_EQ(analytics->Of("M", "level_finish").size(), 1u);

    // The stand-in screen goes on to the next level.
    ASSERT_TRUE(WaitForLevel(kSpikesLevel + 1));
    EXPECT_EQ(Controller()->LevelsWon(), 1);
}

TEST_F(GameFlow, DeathsPauseUndoAndReviveFreeThenForThePriceThenTheLevelIsLost) {
    SaveUser(R"("_levelsPlayed":1,"_currentLevel":13,"_resources":{"_keys":["Gold"],"_values":[20]})");
    StartGame(kSpikesLevel);
    ASSERT_TRUE(WaitForLevel(kSpikesLevel));
    auto ends = Record<game::level::LevelCompletedData>();
    int revived = 0;
    Controller()->PlayerRevived.Add([&] { ++revived; });
    std::vector<int> restarts;
    Controller()->LevelRestarded.Add([&](int n) { restarts.push_back(n); });

    // First death: time slows, the pause, the undo back to the start, and the free revive without an offer.
    ASSERT_TRUE(DieOnTheSpikes());
    EXPECT_EQ(State(), flowtest::LevelState::Dying);
    EXPECT_TRUE(game::foundation::TimeManager::IsInSlow());
    ASSERT_TRUE(WaitWhileDying());
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(HeroCell(), kSpikesStart);
    EXPECT_FALSE(Hero()->Scores()->IsDead());
    EXPECT_EQ(Hero()->Scores()->Scores().Value(), 2);
    EXPECT_FALSE(Revive()->NeedToShowBoosterTooltip());
    EXPECT_EQ(Resources()->GlobalStorage().GetValue(game::meta::ResourceTemplate("Gold")), 20);

    // Second death: an offer, paid with the revive price.
    WaitOutInvincibility();
    ASSERT_TRUE(DieOnTheSpikes());
    ASSERT_TRUE(WaitWhileDying());
    EXPECT_EQ(revived, 2);
    EXPECT_TRUE(Revive()->NeedToShowBoosterTooltip());
    int gold = -1;
    User()->Resources().TryGetValue("Gold", gold);
    EXPECT_EQ(gold, 0);
    EXPECT_EQ(engine::FindObjectOfType<game::play::StandInGameScreen>()->Counts().paid, 1);

    // Third death: nothing to pay with and no ad, so the offer cannot be taken and the level is lost.
    WaitOutInvincibility();
    ASSERT_TRUE(DieOnTheSpikes());
    ASSERT_TRUE(WaitWhileDying());
    EXPECT_EQ(revived, 2);
    EXPECT_EQ(State(), flowtest::LevelState::Lost);
    ASSERT_EQ(ends->size(), 1u);
    EXPECT_FALSE(ends->at(0).Success);
    EXPECT_EQ(ends->at(0).Player.Get(), Hero());
    EXPECT_EQ(Resources()->LevelStorage().Content().size(), 0u);
    EXPECT_FALSE(User()->LevelsData().size() > 13 && User()->LevelsData()[13].IsCompleted());

    // The stand-in screen restarts the level, with a fresh allowance.
    ASSERT_TRUE(RunUntil([&] { return !restarts.empty(); }, 200));
    EXPECT_EQ(restarts, std::vector<int>{1});
    ASSERT_TRUE(WaitForLevel(kSpikesLevel));
    EXPECT_EQ(Revive()->FreeRevivesLeft(), 1);
    EXPECT_EQ(Revive()->RevivesLeft(), 2);
    EXPECT_EQ(Controller()->DeathsCount(), 0);
}

// Answers revive offers when the test says so.
class HeldReviveHandler final : public engine::Component, public game::play::IReviveRequestHandler {
public:
    engine::tasks::Task<bool> RequestRevive(game::level::ReviveData data) override {
        offers.push_back(data);
        answer = engine::tasks::CompletionSource<bool>();
        return answer.Task();
    }
    std::vector<game::level::ReviveData> offers;
    engine::tasks::CompletionSource<bool> answer;
};

game::level::DeathData DeathOf(PlayerBehaviour* hero) {
    return game::level::DeathData({}, engine::Ref<engine::Object>(hero), 0, 1, {});
}

TEST_F(GameFlow, TheDeathUndoMovesTheHeroBackOnlyAndASecondDeathMeanwhileIsIgnored) {
    StartGame(kSpikesLevel);
    ASSERT_TRUE(WaitForLevel(kSpikesLevel));
    auto* held = engine::GameObject::Create("held")->AddComponent<HeldReviveHandler>();
    Revive()->Assign(engine::Ref<game::play::IReviveRequestHandler>(held));
    ASSERT_TRUE(DieOnTheSpikes());
    ASSERT_TRUE(WaitWhileDying());  // the free revive
    WaitOutInvincibility();

    // The second death waits on the offer: the hero is back at the start but still dead, without score.
    ASSERT_TRUE(DieOnTheSpikes());
    ASSERT_TRUE(RunUntil([&] { return !held->offers.empty(); }, 600));
    RunUntil([] { return !Hero()->Movement()->IsMoving(); });
    EXPECT_EQ(HeroCell(), kSpikesStart);
    EXPECT_TRUE(Hero()->Scores()->IsDead());
    EXPECT_EQ(Hero()->Scores()->Scores().Value(), 0);
    Hero()->Movement()->Move(kRight);
    EXPECT_FALSE(Hero()->Movement()->IsMoving());  // a dead hero does not slide
    EXPECT_FALSE(held->offers[0].IsAvailable);     // no gold, no ad
    EXPECT_EQ(held->offers[0].GoldPrice, 20);
    EXPECT_EQ(held->offers[0].Duration, 5.0f);
    EXPECT_TRUE(Revive()->IsOfferOpen().Value());

    // Further deaths and warnings while it is handled change nothing.
    engine::rx::MessageBroker::Default().Publish(DeathOf(Hero()));
    engine::rx::MessageBroker::Default().Publish(
        game::level::GonnaDieData({}, engine::Ref<engine::Object>(Hero()), 0, 1, {}));
    EXPECT_EQ(Controller()->DeathsCount(), 2);
    EXPECT_EQ(held->offers.size(), 1u);

    held->answer.SetResult(true);
    EXPECT_FALSE(Revive()->IsOfferOpen().Value());
    EXPECT_EQ(State(), flowtest::LevelState::Playing);
    EXPECT_FALSE(Hero()->Scores()->IsDead());
    EXPECT_EQ(Hero()->Scores()->Scores().Value(), 2);
}

TEST_F(GameFlow, AnAdPaysForARevive) {
    // Ads may show at once in this run.
    std::ofstream(dataDir.File("remote_config.json"))
        << R"({"skip_after_start_level": 0, "skip_after_any_rewarded": 0})";
    options.policy.revive = game::play::ReviveAnswer::WatchAd;
    StartGame(kSpikesLevel);
    ASSERT_TRUE(WaitForLevel(kSpikesLevel));
    ASSERT_TRUE(
        RunUntil([] { return game::services::RemoteConfigService::Instance()->IsRemoteConfigReady(); }));
    auto ads = std::make_shared<testsupport::ScriptedAdsProvider>();
    ads->rewardedReady = true;
    game::services::Ads::SetCurrent(ads);
    ASSERT_TRUE(DieOnTheSpikes());
    ASSERT_TRUE(WaitWhileDying());
    WaitOutInvincibility();
    ASSERT_TRUE(DieOnTheSpikes());
    ASSERT_TRUE(RunUntil([&] { return !ads->shows.empty(); }, 600));
    EXPECT_EQ(ads->shows[0].type, game::services::AdsType::Rewarded);
    EXPECT_EQ(ads->shows[0].placement, "revive");
    ads->Answer(game::services::AdsResult::Success);
    ASSERT_TRUE(WaitWhileDying());
    EXPECT_EQ(Controller()->Revives(), 2);
    EXPECT_EQ(User()->RewardedAdViews(), 1);
    EXPECT_EQ(engine::FindObjectOfType<game::play::StandInGameScreen>()->Counts().watched, 1);
}

TEST_F(GameFlow, LeavingForTheMenuDuringThePauseAfterADeathTouchesNothingThere) {
    StartGame(kSpikesLevel);
    ASSERT_TRUE(WaitForLevel(kSpikesLevel));
    ASSERT_TRUE(DieOnTheSpikes());
    ASSERT_EQ(State(), flowtest::LevelState::Dying);
    Controller()->BackToMainMenu();
    ASSERT_TRUE(RunUntil([&] { return SceneName() == "MainMenu"; }, 30));
    EXPECT_FALSE(game::foundation::TimeManager::IsInSlow());  // the death's slow motion stayed behind
    Seconds(4);                                               // past the pause the death would have taken
    EXPECT_EQ(SceneName(), "MainMenu");
    EXPECT_EQ(Controller(), nullptr);
}

TEST_F(GameFlow, RestartingDuringThePauseAfterADeathLeavesTheNewLevelAlone) {
    StartGame(kSpikesLevel);
    ASSERT_TRUE(WaitForLevel(kSpikesLevel));
    ASSERT_TRUE(DieOnTheSpikes());
    ASSERT_EQ(State(), flowtest::LevelState::Dying);
    Controller()->RestartLevel();
    ASSERT_TRUE(WaitForLevel(kSpikesLevel));
    Slide(kRight);
    Seconds(4);
    EXPECT_EQ(HeroCell(), (Vector2Int{4, 4}));  // not undone
    EXPECT_FALSE(Hero()->Scores()->IsDead());
    EXPECT_EQ(Controller()->Revives(), 0);
    EXPECT_EQ(Controller()->DeathsCount(), 0);
    EXPECT_EQ(State(), flowtest::LevelState::Playing);
    EXPECT_FALSE(game::foundation::TimeManager::IsInSlow());
}

// The level's file, its cover and its content are each answered within the frame that asks for them.
TEST_F(GameFlow, AStartedLevelIsPlayableInTheFirstFrame) {
    StartGame(5);
    EXPECT_TRUE(WaitForLevel(5, 1));
}

TEST_F(GameFlow, RestartsAreCountedAndEachStartsAFreshLevel) {
    StartGame(1);
    ASSERT_TRUE(WaitForLevel(1));
    std::vector<int> restarts;
    Controller()->LevelRestarded.Add([&](int n) { restarts.push_back(n); });
    std::vector<flowtest::LevelState> states;
    auto watch = Controller()->State().AsObservable().Subscribe(
        [&](const flowtest::LevelState& s) { states.push_back(s); });
    for (int i = 0; i < 2; ++i) {
        engine::Ref<game::level::LevelBehaviour> before(Level());
        states.clear();
        Controller()->RestartLevel();
        ASSERT_TRUE(WaitForLevel(1));
        // The level may be back within the call; the flow went through loading on the way.
        EXPECT_EQ(states, (std::vector{flowtest::LevelState::Loading, flowtest::LevelState::Playing}));
        EXPECT_NE(Level(), before.Get());
        Frames(1);
        EXPECT_FALSE(before.IsAlive());  // the old level is gone by the frame's end
    }
    watch->Dispose();
    EXPECT_EQ(restarts, (std::vector<int>{1, 2}));
    EXPECT_EQ(game::data::Db::Instance().Session().LevelStartCount, 3);
}

TEST_F(GameFlow, LeavingForTheMenuMidLevelSavesAndReportsTheLeaveButNotAfterTheEnd) {
    SaveUser(R"("_levelsPlayed":1,"_currentLevel":13,"_resources":{"_keys":["Gold"],"_values":[3]})");
    StartGame(kSpikesLevel);
    ASSERT_TRUE(WaitForLevel(kSpikesLevel));
    Resources()->GlobalStorage().Change(game::meta::ResourceTemplate("Gold"),
                                        game::foundation::ValueChange("Gold", 4));
    Controller()->BackToMainMenu();
    EXPECT_NE(SavedUserFile().find(R"("_values":[7])"), std::string::npos);  // the balance saved
    ASSERT_EQ(analytics->Of("M", "level_finish").size(), 1u);
    EXPECT_NE(analytics->Of("M", "level_finish")[0].params.find(R"("result":"leave")"), std::string::npos);
    EXPECT_EQ(game::data::Db::Instance().Session().LevelStartTime, std::numeric_limits<float>::lowest());
    ASSERT_TRUE(RunUntil([&] { return SceneName() == "MainMenu"; }, 30));

    // Once the level has ended, leaving reports nothing more.
    auto* menu = engine::FindObjectOfType<game::play::MainMenuController>();
    menu->PlayCurrentLevel().Forget();
    ASSERT_TRUE(WaitForLevel(kSpikesLevel));
    Slide(kRight);
    Slide(kDown);
    Slide(kLeft);
    ASSERT_EQ(State(), flowtest::LevelState::Won);
    Controller()->BackToMainMenu();
    const auto finishes = analytics->Of("M", "level_finish");
    ASSERT_EQ(finishes.size(), 2u);
    EXPECT_NE(finishes[1].params.find(R"("result":"win")"), std::string::npos);
}

TEST_F(GameFlow, AWonLevelCannotBeLostAndTheHeroTakesNoMoreMoves) {
    StartGame(kSpikesLevel);
    ASSERT_TRUE(WaitForLevel(kSpikesLevel));
    auto boosters = Resolve<game::meta::BoostersController>();
    boosters->AddBooster("Shild", 1);
    ASSERT_EQ(boosters->UseBooster("Shild"), game::meta::BoosterUseResult::Used);
    ASSERT_TRUE(Hero()->IsInvincibleFor(Reason::Shield));
    auto ends = Record<game::level::LevelCompletedData>();
    Slide(kRight);
    Slide(kDown);
    Slide(kLeft);
    ASSERT_EQ(State(), flowtest::LevelState::Won);
    // The shield ended with the level; the finish keeps the hero safe.
    EXPECT_FALSE(Hero()->IsInvincibleFor(Reason::Shield));
    EXPECT_TRUE(Hero()->IsInvincibleFor(Reason::Finish));
    EXPECT_TRUE(Hero()->IsInivincible());
    EXPECT_FALSE(Hero()->Input()->Interactable());
    engine::rx::MessageBroker::Default().Publish(DeathOf(Hero()));
    Seconds(2);
    EXPECT_EQ(ends->size(), 1u);
    EXPECT_EQ(Controller()->DeathsCount(), 0);
    EXPECT_EQ(Controller()->LevelsLost(), 0);
}

TEST_F(GameFlow, AWarningThatNoDeathFollowsGivesTheCameraBack) {
    StartGame(1);
    ASSERT_TRUE(WaitForLevel(1));
    game::play::CameraController* camera = Controller()->Camera();
    engine::render::VirtualCamera* death = camera->GetDef().deathCamera.Get();
    engine::render::VirtualCamera* follow = camera->GetDef().virtualCamera.Get();
    engine::rx::MessageBroker::Default().Publish(
        game::level::GonnaDieData({}, engine::Ref<engine::Object>(Hero()), 2, 3, {}));
    EXPECT_NE(game::foundation::TimeManager::CurrentState(), nullptr);
    Frames(30);
    EXPECT_LT(follow->FieldOfView(), 55.0f);  // zooming in on the hero
    // The slow motion ends (about 1.1 s of real time) with no death: the zoom goes back, and the still
    // camera of a death never takes over.
    ASSERT_TRUE(RunUntil([] { return !game::foundation::TimeManager::CurrentState(); }, 80));
    Frames(100);
    EXPECT_NEAR(follow->FieldOfView(), 60.0f, 0.01f);
    EXPECT_FALSE(death->Enabled());
    EXPECT_EQ(State(), flowtest::LevelState::Playing);
}

TEST_F(GameFlow, TheCameraShowsANarrowLevelWholeAndKeepsTheHeroOfAWideOneInView) {
    StartGame(1);
    ASSERT_TRUE(WaitForLevel(1));
    Frames(2);
    engine::render::Camera* camera = Controller()->Camera()->Camera();
    // Level 1 is 9 columns wide: every one of them is on screen, and so is the hero at the left.
    EXPECT_NEAR(camera->GetTransform().Position().x, 4.5f, 1e-3f);
    EXPECT_GE(camera->WorldToScreenPoint({0.01f, 1.5f, 0}).x, 0.0f);
    EXPECT_LE(camera->WorldToScreenPoint({8.99f, 1.5f, 0}).x,
              static_cast<float>(engine::platform::Screen::Width()));

    // Level 5 is 12 wide: the view stops at the level's left edge and the hero stays on screen.
    game::play::LevelsLoader::Load(4);
    ASSERT_TRUE(WaitForLevel(5));
    Frames(2);
    EXPECT_GE(camera->WorldToScreenPoint({0.01f, 1.5f, 0}).x, 0.0f);
    EXPECT_LT(camera->WorldToScreenPoint({0.5f, 1.5f, 0}).x, 60.0f);
    const engine::Vector3 hero = camera->WorldToScreenPoint(Hero()->GetTransform().Position());
    EXPECT_GT(hero.x, 0.0f);
    EXPECT_LT(hero.x, static_cast<float>(engine::platform::Screen::Width()));
}

TEST_F(GameFlow, MusicNeverDoublesWhenTheGameSceneLoadsAgain) {
    game::GameAudio::Current().Start(SLIDEMAZE_SOURCE_ASSETS);
    StartGame(1);
    ASSERT_TRUE(WaitForLevel(1));
    game::play::GameMusic* music = game::play::GameMusic::Instance();
    ASSERT_NE(music, nullptr);
    Controller()->BackToMainMenu();
    ASSERT_TRUE(RunUntil([&] { return SceneName() == "MainMenu"; }, 30));
    engine::FindObjectOfType<game::play::MainMenuController>()->PlayCurrentLevel().Forget();
    ASSERT_TRUE(WaitForLevel(1));
    // Another music object, as a scene of its own might bring, gives way to the first.
    engine::GameObject::Create("GameMusic")->AddComponent<game::play::GameMusic>();
    Frames(1);
    EXPECT_EQ(engine::FindObjectsOfType<game::play::GameMusic>().size(), 1u);
    EXPECT_EQ(game::play::GameMusic::Instance(), music);
    EXPECT_EQ(music->GetAudioSource()->Clip(), music->GameplayMusic());
    EXPECT_TRUE(music->GetAudioSource()->IsPlaying());
}

}  // namespace
