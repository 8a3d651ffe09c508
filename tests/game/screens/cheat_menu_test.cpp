// The cheat menu through the real revive and booster controllers: god mode grants every offered revive at
// once and gives the requests back when off, booster rows add and remove (never below 0), the level field
// loads only whole numbers, the field of view field sets the camera's default lens only from a whole number,
// the cheat ads provider is always ready and the toggle restores the provider it
// replaced, and only a development build opens the panel on the E key.
#include "game/screens/dev/cheat_menu.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/canvas.h"
#include "game/meta/boosters/boosters_controller.h"
#include "game/meta/meta_configs.h"
#include "game/meta/resources_controller.h"
#include "game/play/camera_controller.h"
#include "game/play/revive_config.h"
#include "game/play/revive_controller.h"
#include "game/screens/dev/cheating_ads.h"
#include "game/screens/gallery/sample_booster.h"
#include "game/services/ads.h"
#include "screens_fixture.h"

namespace {

using game::meta::BoosterID;
using game::screens::CheatingAds;
using game::screens::CheatMenu;
using game::screens::CheatMenuLook;

// The game screen's seat: counts the offers it is asked about and refuses them.
class RefusingScreen final : public engine::Component, public game::play::IReviveRequestHandler {
public:
    engine::tasks::Task<bool> RequestRevive(game::level::ReviveData) override {
        ++asked;
        co_return false;
    }
    int asked = 0;
};

class CheatMenuTest : public screenstest::ScreensTest {
protected:
    CheatMenuTest() {
        Catalogue().SetRoot(SLIDEMAZE_SOURCE_ASSETS);
        game::meta::MetaConfigs::RegisterTypes();
        resources = std::make_shared<game::meta::ResourcesController>(
            game::meta::MetaConfigs::Load<game::meta::ResourcesConfig>(Catalogue(),
                                                                       "Config/ResourcesConfig"));
        revive = std::make_shared<game::play::ReviveController>(
            std::make_shared<game::play::ReviveConfig>(
                game::meta::ResourcePack(game::meta::ResourceTemplate("Gold"), 20), 5),
            resources);
        screen = engine::GameObject::Create("Game Screen")->AddComponent<RefusingScreen>();
        revive->Assign(engine::Ref<game::play::IReviveRequestHandler>(screen));
        boosters = std::make_shared<game::meta::BoostersController>(std::vector<game::meta::ResourcePack>{});
        std::vector<std::shared_ptr<game::meta::IBooster>> list;
        for (BoosterID id : game::meta::BoosterIDs::All)
            list.push_back(std::make_shared<game::screens::SampleBooster>(id));
        boosters->Construct(list);

        menu = CheatMenuLook::Build();
        menu->Revive()->SetReviveController(revive);
        menu->Boosters()->SetBoosters(boosters);
        menu->SetLoaders([this](int index) { loaded.push_back(index); }, [] {}, [] {});
        game::services::Ads::SetCurrent(provider);
        menu->Show();
        Frames(1);
    }
    ~CheatMenuTest() override {
        boosters->Dispose();
        resources->Dispose();
    }
    bool TryRevive() {
        auto task = revive->TryRevive();
        Frames(1);
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() && task.GetResult();
    }
    void PressKey(engine::platform::KeyCode key) {
        const int f = engine::Time::FrameCount() + 1;
        engine::platform::PlatformEvent down;
        down.type = engine::platform::PlatformEvent::Type::KeyDown;
        down.key = key;
        engine::platform::PlatformEvent up = down;
        up.type = engine::platform::PlatformEvent::Type::KeyUp;
        (*queue)[f].push_back(down);
        (*queue)[f + 1].push_back(up);
        Frames(2);
    }

    // A tap, then the press animation before the click.
    template <class C>
    void Press(const C& element) {
        Tap(element);
        Seconds(0.5f);
    }

    std::shared_ptr<testsupport::ScriptedAdsProvider> provider =
        std::make_shared<testsupport::ScriptedAdsProvider>();
    std::shared_ptr<game::meta::ResourcesController> resources;
    std::shared_ptr<game::play::ReviveController> revive;
    std::shared_ptr<game::meta::BoostersController> boosters;
    RefusingScreen* screen = nullptr;
    CheatMenu* menu = nullptr;
    std::vector<int> loaded;
};

TEST_F(CheatMenuTest, GodModeGrantsEveryOfferedReviveAtOnceAndGivesTheRequestsBackWhenOff) {
    EXPECT_TRUE(TryRevive());  // the free one asks nobody
    Press(*menu->Parts().godMode);
    EXPECT_TRUE(menu->Revive()->GodMode());
    EXPECT_EQ(menu->Parts().godModeText->GetText(), "On");
    EXPECT_EQ(menu->Parts().godModeText->GetColor(), (engine::Color{0, 1, 0, 1}));
    EXPECT_TRUE(TryRevive());
    EXPECT_TRUE(TryRevive());
    EXPECT_EQ(screen->asked, 0) << "no offer shown";
    EXPECT_FALSE(TryRevive()) << "the controller's own limit still holds";

    revive->Reset();
    Press(*menu->Parts().godMode);
    EXPECT_EQ(menu->Parts().godModeText->GetText(), "Off");
    EXPECT_EQ(menu->Parts().godModeText->GetColor(), (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(TryRevive());   // free
    EXPECT_FALSE(TryRevive());  // the game screen is asked again, and refuses
    EXPECT_EQ(screen->asked, 1);
}

TEST_F(CheatMenuTest, BoosterRowsAddAndRemoveOneAndACountOfZeroStaysZero) {
    auto& row = *menu->Parts().boosterButtons.at(0);  // the first booster kind
    const std::string name = game::meta::BoosterIDs::Name(row.BoosterID());
    EXPECT_EQ(boosters->GetCount(name), 0);
    Press(*row.GetGameObject().GetTransform().Find("-"));
    EXPECT_EQ(boosters->GetCount(name), 0);
    Press(*row.GetGameObject().GetTransform().Find("+"));
    Press(*row.GetGameObject().GetTransform().Find("+"));
    EXPECT_EQ(boosters->GetCount(name), 2);
    Press(*row.GetGameObject().GetTransform().Find("-"));
    EXPECT_EQ(boosters->GetCount(name), 1);
}

TEST_F(CheatMenuTest, TheLevelFieldLoadsOnlyAWholeNumberCountedFromOne) {
    struct Case {
        const char* text;
        std::vector<int> loaded;
    };
    const Case cases[] = {{"", {}}, {"abc", {}}, {"1x", {}}, {"1", {0}}, {"12", {11}}, {" 3 ", {2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        loaded.clear();
        menu->Parts().levelNumber->SetTextWithoutNotify(c.text);
        Press(*menu->Parts().goToLevel);
        EXPECT_EQ(loaded, c.loaded);
    }
}

TEST_F(CheatMenuTest, TheFieldOfViewFieldSetsTheCamerasDefaultLensOnlyFromAWholeNumber) {
    auto* follow = engine::GameObject::Create("Follow Camera")->AddComponent<engine::render::VirtualCamera>();
    follow->SetFieldOfView(60);
    auto* camera =
        engine::GameObject::Create("Camera Controller")->AddComponent<game::play::CameraController>();
    game::play::CameraController::Def def;
    def.virtualCamera = follow;
    camera->SetDef(def);
    menu->SetCamera(camera);
    struct Case {
        const char* text;
        float fov;
    };
    // A rejected text leaves the last lens in place.
    const Case cases[] = {{"", 60}, {"wide", 60}, {"75.5", 60}, {"75", 75}, {" 90 ", 90}, {"9O", 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        menu->Parts().fovInput->SetTextWithoutNotify(c.text);
        Press(*menu->Parts().applyFOVButton);
        EXPECT_FLOAT_EQ(camera->DefaultFOV(), c.fov);
        EXPECT_FLOAT_EQ(follow->FieldOfView(), c.fov);
    }
    // The new default is what the death zoom starts from and a revive zooms back to (the real-time zooms
    // count one step a frame at most, so they take longer than their duration here).
    camera->OnPlayerDeath();
    Seconds(2.5f);
    EXPECT_NEAR(follow->FieldOfView(), 90 * camera->GetDef().fovLessCoeff, 1e-3f);
    camera->OnPlayerRevive();
    Seconds(2.5f);
    EXPECT_NEAR(follow->FieldOfView(), 90, 1e-3f);
}

TEST_F(CheatMenuTest, TheCheatAdsAreAlwaysReadyAndTheToggleRestoresTheFirstProviderItReplaced) {
    const std::shared_ptr<game::services::IAdsProvider> first = game::services::Ads::Current();
    auto& toggle = *menu->Parts().adsToggle;
    EXPECT_FALSE(toggle.IsOn());
    toggle.SetIsOn(true);
    EXPECT_EQ(game::services::Ads::Current(),
              std::static_pointer_cast<game::services::IAdsProvider>(CheatingAds::Instance()));
    EXPECT_TRUE(game::services::Ads::IsAdReady(game::services::AdsType::Rewarded));
    EXPECT_TRUE(game::services::Ads::IsAdReady(game::services::AdsType::Interstitial));
    EXPECT_FALSE(game::services::Ads::IsAdsShowing());
    auto shown = game::services::Ads::ShowAds(game::services::AdsType::Rewarded, "revive");
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.GetResult(), game::services::AdsResult::Success);
    for (int round = 0; round < 2; ++round) {
        toggle.SetIsOn(false);
        EXPECT_EQ(game::services::Ads::Current(), first);
        toggle.SetIsOn(true);
    }
    EXPECT_EQ(CheatingAds::Prev(), first);
}

TEST_F(CheatMenuTest, TheEKeyOpensThePanelOnlyInADevelopmentBuild) {
    Press(*menu->Parts().close);
    EXPECT_FALSE(menu->IsShown());
    menu->SetDevelopmentBuild(false);
    PressKey(engine::platform::KeyCode::E);
    EXPECT_FALSE(menu->IsShown());
    menu->SetDevelopmentBuild(true);
    PressKey(engine::platform::KeyCode::E);
    EXPECT_TRUE(menu->IsShown());
}

}  // namespace
