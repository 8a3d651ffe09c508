// The main menu: the review prompt for a player who has progressed, the level map's touches, one balance
// with the shop's wallet, and the start-up's failures and the ads switch seen from the menu's side of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/platform/scripted_input.h"
#include "game/meta/player_resources_wallet.h"
#include "game/meta/resources_controller.h"
#include "game/meta/transaction.h"
#include "game/play/main_menu_controller.h"
#include "game/play/main_menu_input_panel.h"
#include "game/play/stand_in_screens.h"
#include "game/services/mediation_ads_controller.h"
#include "game/services/remote_config_service.h"
#include "game/services/review_service.h"
#include "game_flow_fixture.h"

namespace {

using game::play::MainMenuController;

// Counts the prompts and answers as told.
class CountingReview final : public game::services::IReviewService {
public:
    engine::tasks::Task<game::services::ReviewFlowResult> RequestReviewFlow() override {
        ++requests;
        co_return game::services::ReviewFlowResult{requestOk, requestOk ? "flow" : "NoStore"};
    }
    engine::tasks::Task<game::services::ReviewFlowResult> LaunchReviewFlow() override {
        ++launches;
        co_return game::services::ReviewFlowResult{true, "done"};
    }
    int requests = 0, launches = 0;
    bool requestOk = true;
};

class MainMenu : public flowtest::GameFlowTest {
protected:
    // A returning player with these saved fields, in the menu once its loading has ended.
    void OpenMenu(const std::string& userFields) {
        SaveUser(userFields);
        StartGame();
        ASSERT_TRUE(RunUntil([&] { return SceneName() == "MainMenu"; }, 30));
        menu = engine::FindObjectOfType<MainMenuController>();
        ASSERT_NE(menu, nullptr);
    }
    void Review(const char* user, bool requestOk, int requests, bool hasReview);
    // The remote "enable_ads" value, and whether the mediation provider is active once it is read.
    void AdsSwitch(int enable);

    MainMenuController* menu = nullptr;
};

// The prompt two seconds of game time after the menu opened, for a player with these saved fields.
void MainMenu::Review(const char* user, bool requestOk, int requests, bool hasReview) {
    auto review = std::make_shared<CountingReview>();
    review->requestOk = requestOk;
    game::services::ReviewService::Set(review);
    OpenMenu(user);
    Seconds(1.9f);
    EXPECT_EQ(review->requests, 0);
    Seconds(0.2f);
    EXPECT_EQ(review->requests, requests);
    EXPECT_EQ(review->launches, requestOk ? requests : 0);
    EXPECT_EQ(User()->HasReview(), hasReview);
    EXPECT_EQ(Log().Contains(engine::LogType::Error, "[REVIEW]:NoStore"), !requestOk);
}

TEST_F(MainMenu, APlayerAtTheFirstLevelsIsNeverAskedForAReview) {
    Review(R"("_levelsPlayed":1,"_maxLevel":1)", true, 0, false);
}
TEST_F(MainMenu, APlayerWhoReviewedIsNotAskedAgain) {
    Review(R"("_levelsPlayed":4,"_maxLevel":3,"_hasReview":true)", true, 0, true);
}
TEST_F(MainMenu, APlayerWhoHasProgressedIsAskedOnceTwoSecondsIn) {
    Review(R"("_levelsPlayed":4,"_maxLevel":3)", true, 1, true);
}
TEST_F(MainMenu, APromptThatFailsIsLoggedAndNotCountedAsAReview) {
    Review(R"("_levelsPlayed":4,"_maxLevel":3)", false, 1, false);
}

TEST_F(MainMenu, ATapOnTheMapIsAClickAndADragIsAScroll) {
    OpenMenu(R"("_levelsPlayed":1)");
    // The stand-in menu would play the level on the tap.
    engine::Object::Destroy(&engine::FindObjectOfType<game::play::StandInMenuScreen>()->GetGameObject());
    auto* panel = engine::FindObjectOfType<game::play::MainMenuInputPanel>();
    std::vector<std::string> heard;
    panel->TouchStarted.Add([&] { heard.push_back("start"); });
    panel->TouchEnded.Add([&] { heard.push_back("end"); });
    panel->Clicked.Add([&](engine::Vector2) { heard.push_back("click"); });
    panel->Scrolling.Add([&](float) { heard.push_back("scroll"); });
    panel->InvokeScrolling(0.01f);  // too small
    EXPECT_TRUE(heard.empty());

    engine::platform::ScriptedInput script;
    const int f = engine::Time::FrameCount() + 1;
    script.AddTap(f, {200, 300});
    script.AddDrag(f + 5, {200, 300}, {200, 500}, 4);
    engine->Service<engine::platform::InputSystem>().SetScript(std::move(script));
    Frames(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "click", "end"}));
    heard.clear();
    Frames(8);
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front(), "start");
    EXPECT_EQ(heard.back(), "end");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "click"), 0);
    EXPECT_GT(std::count(heard.begin(), heard.end(), "scroll"), 0);
}

TEST_F(MainMenu, TheMenusGrantsAndTheShopsWalletShareOneBalance) {
    OpenMenu(R"("_levelsPlayed":1,"_resources":{"_keys":["Gold","Shild"],"_values":[10,2]})");
    // The shop's wallet pays into the saved record directly; the menu's grants add to what is saved.
    game::meta::PlayerResourcesWallet wallet(User());
    wallet.ProvideTransaction(game::meta::Transaction("Gold", 5));
    menu->AddResourceToUser(game::meta::ResourceTemplate("Gold"), 3);
    menu->AddResourceToUser(game::meta::ResourceTemplate("Shild"), 1);  // a booster prize
    int gold = 0, shields = 0;
    User()->Resources().TryGetValue("Gold", gold);
    User()->Resources().TryGetValue("Shild", shields);
    EXPECT_EQ(gold, 18);
    EXPECT_EQ(shields, 3);
    menu->SetCurrentLevelIndex(5);
    EXPECT_EQ(MainMenuController::GetCurrentLevel()->Index(), 5);
}

void MainMenu::AdsSwitch(int enable) {
    std::ofstream(dataDir.File("remote_config.json")) << R"({"enable_ads": )" << enable << "}";
    OpenMenu(R"("_levelsPlayed":1)");
    ASSERT_TRUE(
        RunUntil([] { return game::services::RemoteConfigService::Instance()->IsRemoteConfigReady(); }));
    auto* mediation = engine::FindObjectOfType<game::services::MediationAdsController>();
    ASSERT_NE(mediation, nullptr);
    EXPECT_EQ(mediation->IsActive(), enable > 0);
}

TEST_F(MainMenu, ARemoteAdsSwitchOfZeroTurnsTheMediationOff) {
    AdsSwitch(0);
}
TEST_F(MainMenu, ARemoteAdsSwitchAboveZeroKeepsItOn) {
    AdsSwitch(1);
}

class StartupFailure : public flowtest::GameFlowTest {
protected:
    ~StartupFailure() override { engine::Application::ClearQuitRequest(); }
    void Expect(const std::string& assets, const std::string& named);
};

// The start runs on the assets folder given, and must stop with the cause named.
void StartupFailure::Expect(const std::string& assets, const std::string& named) {
    Catalogue().SetRoot(assets);
    StartGame();
    ASSERT_TRUE(RunUntil([] { return !game::GameSetup::StartupError().empty(); }, 30));
    EXPECT_NE(game::GameSetup::StartupError().find(named), std::string::npos)
        << game::GameSetup::StartupError();
    EXPECT_TRUE(engine::Application::IsQuitRequested());  // headless: the run ends
    EXPECT_EQ(SceneName(), "Start");
    EXPECT_TRUE(Log().Contains(engine::LogType::Error, "slidemaze cannot start"));
}

TEST_F(StartupFailure, NoAssetsFolderStopsTheStartWithTheFolderNamed) {
    Expect(dataDir.File("assets"), dataDir.File("assets") + " cannot be read");
}

TEST_F(StartupFailure, ABrokenConfigurationStopsTheStartWithTheAssetNamed) {
    namespace fs = std::filesystem;
    const std::string assets = dataDir.File("assets");
    fs::copy(SLIDEMAZE_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    std::ofstream(assets + "/Config/WheelOfLuckConfig.json")
        << R"({"$type": "WheelOfLuckConfig", "_data": []})";
    Expect(assets, "Config/WheelOfLuckConfig");
}

}  // namespace
