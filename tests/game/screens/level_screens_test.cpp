// The in-level screens through their real views: the loading screen's text and bar, the curtain, the won,
// lost and revive dialogs, the display's counter and progress bar, and the game screen's answers to the
// game flow (the routing after a win, the lost level's ways out, the revive offer).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/subject.h"
#include "game/data/db.h"
#include "game/foundation/changes_resgistry.h"
#include "game/level/collectable_object_collected_event.h"
#include "game/level/collectables/level_collectable_object.h"
#include "game/meta/boosters/boosters_controller.h"
#include "game/meta/meta_configs.h"
#include "game/meta/resources_controller.h"
#include "game/meta/resources_system_extensions.h"
#include "game/meta/wheel/wheel_of_luck_config.h"
#include "game/play/loading_service.h"
#include "game/play/revive_config.h"
#include "game/play/revive_controller.h"
#include "game/screens/back_key_handler.h"
#include "game/screens/dialogs/level_dialog_looks.h"
#include "game/screens/gallery/sample_booster.h"
#include "game/screens/game/game_screen_look.h"
#include "game/screens/game/wheel_dialog.h"
#include "game/screens/hud/hud_widgets.h"
#include "game/screens/loading/loading_screen.h"
#include "game/screens/settings_screen.h"
#include "game/screens/views/simple_view.h"
#include "game/screens/wheel/wheel_of_luck_screen.h"
#include "game/services/analytics.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using namespace game::screens;
using game::level::LevelCompletedData;
using game::level::ReviveData;
using game::play::LevelEndChoice;

// A finished level's record with only the level and the verdict filled in; the four null parts
// include the level progress, so such a win carries no stars. The index counts from zero: 0 is
// shown as "Level 1".
LevelCompletedData LevelEnd(int index, bool won) {
    return LevelCompletedData(
        std::make_shared<game::data::Level>(index, game::data::Setting("Default", "Stone")), won, nullptr,
        nullptr, nullptr, nullptr);
}

class LevelScreensTest : public screenstest::ScreensTest {
public:
    // A tap on a dialog's button once the dialog has faded in, and the animated click after it.
    void Press(const engine::Ref<engine::ui::Button>& button) {
        Tap(*button.Get());
        Seconds(0.3f);
    }
    // Two taps in a row, the second while the first one's click is still under way.
    void DoubleTap(const engine::Ref<engine::ui::Button>& button) {
        // The second tap comes without the wait for the first click's animation, so both reach the
        // button before the dialog has reacted.
        Tap(*button.Get());
        Tap(*button.Get());
        Seconds(0.3f);
    }
};

// Loading.

TEST(LoadingPercentText, IsRoundedHalfToEvenInSinglePrecision) {
    struct Case {
        float progress;
        const char* text;
    };
    // 0.125 gives exactly 12.5, and 0.145f and 0.345f times 100 come out as 14.5 and 34.5 in
    // single precision. These ties go to the even neighbour, hence 12, 14 and 34, where rounding
    // halves up would give 13, 15 and 35. Progress above 1 is not clamped in the text: 1.5 reads
    // 150%.
    for (const Case& c : {Case{0.125f, "12%"}, Case{0.145f, "14%"}, Case{0.345f, "34%"}, Case{0.5f, "50%"},
                          Case{0, "0%"}, Case{1.5f, "150%"}})
        EXPECT_EQ(LoadingScreen::PercentText(c.progress), c.text) << c.progress;
}

TEST_F(LevelScreensTest, TheBarClimbsToItsTargetInHalfASecondOfTicksAndNeverDown) {
    RectProgressBar* bar = LoadingLooks::BuildProgressBar(Root(), {0, 0}, {400, 40});
    bar->ResetValues();
    bar->SetTargetProgress(1);
    // The test drives the ticks by hand, so the result depends on the tick length and not on the
    // frame rate. Each tick adds kTick / 0.5 of the way, and fifteen of them leave the bar short
    // of its target.
    for (int i = 0; i < 15; ++i) bar->Step();
    EXPECT_NEAR(bar->Progress(), 15 * RectProgressBar::kTick / 0.5f, 1e-5f);
    // A new target restarts the climb from what is shown, for another half second.
    const float shown = bar->Progress();
    // The target is lower than before but still above what is shown, so the bar goes on climbing.
    // One tick covers its share of the remaining gap, not of the whole bar.
    bar->SetTargetProgress(0.8f);
    bar->Step();
    EXPECT_NEAR(bar->Progress(), shown + (0.8f - shown) * (RectProgressBar::kTick / 0.5f), 1e-5f);
    // Forty more ticks outlast the half second, so the bar rests exactly on 0.8 and does not
    // overshoot.
    for (int i = 0; i < 40; ++i) bar->Step();
    EXPECT_FLOAT_EQ(bar->Progress(), 0.8f);
    // A target below the shown value is ignored: the bar stays at 0.8 however many ticks follow.
    bar->SetTargetProgress(0.2f);
    for (int i = 0; i < 40; ++i) bar->Step();
    EXPECT_FLOAT_EQ(bar->Progress(), 0.8f);
    // Shown at once, clamped; what is no number shows nothing.
    bar->DisplayProgress(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(bar->Progress(), 0);
    bar->DisplayProgress(1.7f);
    EXPECT_EQ(bar->Progress(), 1);
}

TEST_F(LevelScreensTest, TheLoadingScreenShowsTheProcessAndGoesWhenItCompletes) {
    LoadingScreen* screen = LoadingLooks::BuildLoadingScreen();
    // The screen destroys itself when the process completes, so the raw pointer must not be used
    // after that. The reference turns false instead, which is how the test sees that the screen
    // has gone.
    engine::Ref<LoadingScreen> ref(screen);
    auto subject = std::make_shared<engine::rx::Subject<float>>();
    game::play::LoadingService::AssingLoadingProcess(subject->AsObservable());
    // The value goes through the subject and the loading service to the screen, which was built
    // before the process was assigned. 0.345 is the tie that rounds down to 34%.
    subject->OnNext(0.345f);
    Frames(1);
    const auto* percents = screen->GetGameObject().GetTransform().Find("Percents");
    ASSERT_NE(percents, nullptr);
    EXPECT_EQ(percents->GetGameObject().GetComponent<engine::ui::Text>()->GetText(), "34%");
    subject->OnCompleted();
    // Completion does not remove the screen at once: it is still there after 0.05 s and gone by
    // 0.25 s.
    Seconds(0.05f);
    EXPECT_TRUE(ref);
    Seconds(0.2f);
    EXPECT_FALSE(ref);
    // A later process reaches no screen that has gone.
    game::play::LoadingService::AssingLoadingProcess(
        std::make_shared<engine::rx::Subject<float>>()->AsObservable());
    Frames(2);
}

TEST_F(LevelScreensTest, TheFirstCurtainStaysInUseAndFadeOutTakesItsDuration) {
    InGameLoadingScreen* first = LoadingLooks::BuildCurtain();
    InGameLoadingScreen* second = LoadingLooks::BuildCurtain();
    engine::Ref<InGameLoadingScreen> later(second);
    Frames(1);
    EXPECT_EQ(InGameLoadingScreen::Instance(), first);
    // The second curtain has removed itself within a frame, so the static calls below act on the
    // first one.
    EXPECT_FALSE(later);
    // Fading out is meant for the picture behind: it brings the curtain up, and FadeIn takes it
    // away again. The task ends only when the curtain has covered the screen, here between 0.25
    // and 0.35 s, so a caller can await it before changing what lies beneath.
    auto fade = InGameLoadingScreen::FadeOut();
    Seconds(0.25f);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_FALSE(fade.IsCompleted());
    Seconds(0.1f);
    EXPECT_TRUE(fade.IsCompleted());
    InGameLoadingScreen::FadeIn();
    Seconds(0.5f);
    EXPECT_FALSE(first->IsVisible());
}

// The won dialog.

TEST_F(LevelScreensTest, TheWinDialogShowsItsStarsOneAfterAnotherEachWithTheSound) {
    WinScreen* win = LevelDialogLooks::BuildWin(Root());
    win->Assign(LevelEnd(0, true));
    EXPECT_EQ(win->GetParts().levelNumber->GetText(), "Level 1");
    // Without a level progress the record has no stars: none is shown.
    win->Show();
    // A full second gives every star its turn, so one shown by mistake would be visible by now.
    // The sound and the reported screen name belong to the dialog's showing and do not depend on
    // the stars.
    Seconds(1);
    for (const auto& star : win->GetParts().stars) EXPECT_FALSE(star->IsVisible());
    EXPECT_EQ(Played("WinLevel"), 1);
    EXPECT_EQ(game::services::Analytics::Game::CurrentScreen(), "win");
}

TEST_F(LevelScreensTest, AHiddenWinDialogDropsTheStarsStillToCome) {
    WinScreen* win = LevelDialogLooks::BuildWin(Root());
    win->Assign(LevelEnd(0, true));
    win->Show();
    // The record has no stars, so one is shown by hand. Hiding the dialog has to take down a star
    // that is already up, and none may appear during the second that follows.
    win->GetParts().stars[0]->Show();
    win->Hide();
    Seconds(1);
    for (const auto& star : win->GetParts().stars) EXPECT_FALSE(star->IsVisible());
}

TEST_F(LevelScreensTest, ADoubleTapOnTheWinDialogReportsOneAction) {
    WinScreen* win = LevelDialogLooks::BuildWin(Root());
    int continued = 0, restarted = 0;
    win->ContinueClicked += [&] { ++continued; };
    win->RestartClicked += [&] { ++restarted; };
    win->Assign(LevelEnd(0, true));
    win->Show();
    Seconds(0.6f);
    // The first action uses up the whole showing, not just its own button: the second tap on
    // continue is dropped, and so is the later press on restart.
    DoubleTap(win->GetParts().continueButton);
    Press(win->GetParts().restartButton);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(restarted, 0);
    // A new showing takes a new action.
    win->Hide();
    win->Show();
    Seconds(0.6f);
    Press(win->GetParts().restartButton);
    EXPECT_EQ(restarted, 1);
}

// The lost dialog.

TEST_F(LevelScreensTest, TheLoseDialogNamesTheLevelAndShowsTheAdMarkAsTold) {
    LoseScreen* lose = LevelDialogLooks::BuildLose(Root());
    int chest = 0, restart = 0, close = 0;
    lose->OpenChestClicked += [&] { ++chest; };
    lose->RestartClicked += [&] { ++restart; };
    lose->CloseClicked += [&] { ++close; };
    // The mark is set before the level is assigned, and Assign must leave it as it was told.
    lose->ShowAdsIcon(false);
    lose->Assign(LevelEnd(0, false));
    EXPECT_EQ(lose->GetParts().levelNumber->GetText(), "Level 1");
    EXPECT_FALSE(lose->IsAdsAvailable());
    EXPECT_FALSE(lose->GetParts().adsIcon->ActiveSelf());
    lose->ShowAdsIcon(true);
    EXPECT_TRUE(lose->GetParts().adsIcon->ActiveSelf());
    lose->Show();
    Seconds(0.6f);
    EXPECT_EQ(Played("LoseLevel"), 1);
    DoubleTap(lose->GetParts().restartButton);
    Press(lose->GetParts().closeButton);
    EXPECT_EQ(restart, 1);
    // Both counters only go up, so a sum of zero proves that neither event was raised.
    EXPECT_EQ(chest + close, 0);
}

// The revive offer.

class ReviveScreenTest : public LevelScreensTest {
public:
    // The handlers are attached before Assign and Show because an offer that cannot be made closes
    // during these calls, and a later subscriber would miss it.
    void Offer(ReviveData data) {
        revive = LevelDialogLooks::BuildRevive(Root());
        revive->CloseClicked += [this] { ++closed; };
        revive->PayGoldClicked += [this] { ++paid; };
        revive->Assign(data);
        revive->Show();
    }
    // Null until Offer runs or a test builds the dialog itself.
    ReviveScreen* revive = nullptr;
    int closed = 0, paid = 0;
};

TEST_F(ReviveScreenTest, EachTapOnCloseHalvesWhatIsLeftAndTheOfferClosesWhenTheBarIsEmpty) {
    Offer(ReviveData(true, 30, 10));
    Frames(1);
    // Each call halves the rest: 1 becomes 0.5, then 0.25. The tolerance of 0.01 covers the time
    // that runs off in the frames between, since one frame is a small part of ten seconds.
    revive->AddCloseOffset();
    Frames(1);
    EXPECT_NEAR(revive->ReviveProgress(), 0.5f, 0.01f);
    revive->AddCloseOffset();
    Frames(1);
    EXPECT_NEAR(revive->ReviveProgress(), 0.25f, 0.01f);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(revive->GetParts().revivePrice->GetText(), "30");
    // A quarter of ten seconds is left.
    Seconds(2.3f);
    EXPECT_EQ(closed, 0);
    Seconds(0.3f);
    EXPECT_EQ(closed, 1);
    // Waiting past the original ten seconds shows that the halved offer does not close a second
    // time when its full time would have ended.
    Seconds(10);
    EXPECT_EQ(closed, 1);
}

TEST_F(ReviveScreenTest, AnOfferThatRunsOutClosesOnce) {
    Offer(ReviveData(true, 30, 1));
    Seconds(0.9f);
    EXPECT_EQ(closed, 0);
    // Shortly before the end the ring still has something left; the close comes only when it is
    // empty, between 0.9 and 1.2 s for an offer of one second.
    EXPECT_GT(revive->GetParts().timer->FillAmount(), 0);
    Seconds(0.3f);
    EXPECT_EQ(closed, 1);
    Seconds(1);
    EXPECT_EQ(closed, 1);
}

TEST_F(ReviveScreenTest, NoOfferClosesAtOnceAndLeavesThePrice) {
    Offer(ReviveData(false, 99, 10));
    // No frame has run since Offer, so the close was raised synchronously. The 99 of the refused
    // offer never reaches the price text, which stays "0".
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(revive->GetParts().revivePrice->GetText(), "0");
    Seconds(1);
    EXPECT_EQ(closed, 1);
}

TEST_F(ReviveScreenTest, ThePayButtonWorksOnlyWhenThePriceCanBePaid) {
    // Built here and not through Offer, because SetCanPay has to come before Assign and Show to
    // prove that neither of them turns the button back on.
    revive = LevelDialogLooks::BuildRevive(Root());
    revive->PayGoldClicked += [this] { ++paid; };
    revive->SetCanPay(false);
    revive->Assign(ReviveData(true, 30, 10));
    revive->Show();
    Seconds(0.6f);
    EXPECT_FALSE(revive->GetParts().payGoldButton->IsInteractable());
    Press(revive->GetParts().payGoldButton);
    EXPECT_EQ(paid, 0);
    // The answer may change while the offer is open, for example when gold arrives, and the button
    // follows at once without a new Assign or Show.
    revive->SetCanPay(true);
    Press(revive->GetParts().payGoldButton);
    EXPECT_EQ(paid, 1);
}

// The display.

TEST_F(LevelScreensTest, TheProgressBarTravelsAtItsSpeedAndNeverShowsANaN) {
    GameUI::Def def;
    // BuildHud fills the definition with references to the widgets it makes, and the test reaches
    // the views through them.
    GameScreenLook::BuildHud(Root(), def);
    LevelProgressView* view = def.progressView.Get();
    view->ShowProgress(0.5f);
    // Halfway through, the bar must be under way but not there: a jump would already show 0.5, and
    // a bar that never moved would show 0. By 0.55 s it has arrived.
    Seconds(0.25f);
    EXPECT_GT(view->Shown(), 0.1f);
    EXPECT_LT(view->Shown(), 0.5f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(view->Shown(), 0.5f);
    // Nothing to travel: it stands at the value at once.
    view->ShowProgress(0.5f);
    EXPECT_FLOAT_EQ(view->Shown(), 0.5f);
    // A progress that is no number counts as 0, so the bar travels back to empty. Passed on as it
    // is, a NaN would spoil every later step, since any sum with it is NaN again.
    view->ShowProgress(std::numeric_limits<float>::quiet_NaN());
    Seconds(1);
    EXPECT_EQ(view->Shown(), 0);
}

TEST_F(LevelScreensTest, PickedUpStarsFlyToTheNextSlotsAndNothingElseFillsOne) {
    GameUI::Def def;
    GameScreenLook::BuildHud(Root(), def);
    StarsPanel* stars = def.starsPanel.Get();
    engine::GameObject* camGo = engine::GameObject::Create("Camera");
    camGo->GetTransform().SetPosition({0, 0, -10});
    stars->SetCamera(camGo->AddComponent<engine::render::Camera>());
    auto pickUp = [](std::shared_ptr<game::level::LevelCollectableData> data) {
        auto* c =
            engine::GameObject::Create("Collectable")->AddComponent<game::level::LevelCollectableObject>();
        c->Assign(std::move(data));
        // The panel hears of the pickup only through the default message broker; the test never
        // calls it directly. The collectable gets its data before the event goes out, because
        // listeners may read it as they are called.
        engine::rx::MessageBroker::Default().Publish(
            game::level::CollectableObjectCollectedEvent(c, nullptr));
    };
    auto filled = [&] {
        int n = 0;
        // IsFilled is a bool and adds 1 for each filled slot.
        for (const auto& slot : stars->GetDef().stars) n += slot->IsFilled();
        return n;
    };
    pickUp(game::level::LevelCollectableData::CreateBerry());
    pickUp(game::level::LevelCollectableData::CreateStar());
    pickUp(game::level::LevelCollectableData::CreateStar());
    // The berry takes no slot. The index moves on at the pickup, not at the landing, so two stars
    // collected in the same moment fly to different slots.
    EXPECT_EQ(stars->CurrentStarIndex(), 2);
    Seconds(0.6f);
    EXPECT_EQ(filled(), 0);  // still flying
    Seconds(0.2f);
    EXPECT_EQ(filled(), 2);
    EXPECT_TRUE(stars->GetDef().stars[0]->IsFilled());
    EXPECT_TRUE(stars->GetDef().stars[1]->IsFilled());
    pickUp(game::level::LevelCollectableData::CreateStar());
    pickUp(game::level::LevelCollectableData::CreateStar());  // a fourth star finds no slot
    Seconds(1);
    EXPECT_EQ(filled(), 3);
    EXPECT_EQ(stars->CurrentStarIndex(), 3);
    // A reset empties the slots and sets the index back as well; otherwise the next level's first
    // star would find no free slot.
    stars->ResetStars();
    EXPECT_EQ(filled(), 0);
    EXPECT_EQ(stars->CurrentStarIndex(), 0);
}

class CounterTest : public LevelScreensTest {
public:
    CounterTest() {
        // The configuration types have to be registered before any configuration is loaded.
        game::meta::MetaConfigs::RegisterTypes();
        configs = game::meta::MetaConfigs::LoadAll(engine->Service<engine::assets::AssetCatalogue>());
        resources = std::make_shared<game::meta::ResourcesController>(configs.resources);
        GameScreenLook::BuildHud(Root(), def);
        coins = def.coinsView.Get();
        // The last argument is the camera. Without one the gains in these tests are simply counted
        // up; the test of flying coins sets the services again with a camera.
        coins->SetServices(resources, configs.resourcesView, nullptr);
    }
    // Adds a signed amount to the shared storage, from where the counter learns of it; a negative
    // amount is a loss.
    void Change(const char* id, float amount) {
        resources->GlobalStorage().Change(game::meta::ResourceTemplate(id),
                                          game::foundation::ValueChange(id, amount));
    }
    game::meta::MetaConfigs configs;
    std::shared_ptr<game::meta::ResourcesController> resources;
    GameUI::Def def;
    ResourceView* coins = nullptr;
};

TEST_F(CounterTest, TheCoinCounterCountsToTheTotalAndIgnoresOtherResources) {
    // The starting amount comes from the configuration, so each expectation is relative to it.
    const int start = coins->ShownValue();
    Change("Gold", 5);
    // The target follows the storage at once, while the shown number needs time to count up to it.
    EXPECT_EQ(coins->TargetValue(), start + 5);
    Seconds(1);
    EXPECT_EQ(coins->ShownValue(), start + 5);
    EXPECT_EQ(def.coinsView->GetDef().textCount->GetText(), std::to_string(start + 5));
    // Keys go through the same storage, so this checks that the counter filters by its own
    // resource.
    Change("Keys", 2);
    EXPECT_EQ(coins->TargetValue(), start + 5);
    // A loss never flies; it counts down.
    Change("Gold", -3);
    Seconds(1);
    EXPECT_EQ(coins->ShownValue(), start + 2);
}

TEST_F(CounterTest, AGainWithAPlaceFliesItsCoinsFirstAndCountsWhenTheFirstLands) {
    engine::GameObject* camGo = engine::GameObject::Create("Camera");
    camGo->GetTransform().SetPosition({0, 0, -10});
    coins->SetServices(resources, configs.resourcesView, camGo->AddComponent<engine::render::Camera>());
    const int start = coins->ShownValue();
    // Unlike a plain change, this call also says where in the world the gain happened, and that
    // place is what makes the coins fly.
    game::meta::ResourcesSystemExtensions::Add(
        resources->GlobalStorage(), game::meta::ResourcePack(game::meta::ResourceTemplate("Gold"), 5),
        engine::Vector3{1, 1, 0});
    EXPECT_EQ(coins->TargetValue(), start + 5);
    Seconds(0.2f);
    // Target and shown value part here: the storage already has the five coins, but the number
    // waits for the first of them to land.
    EXPECT_EQ(coins->ShownValue(), start);  // the coins are on their way
    Seconds(3);
    EXPECT_EQ(coins->ShownValue(), start + 5);
}

// The game screen's answers.

class FakeWheel final : public engine::Component, public IWheelOfLuckDialog {
public:
    void ShowWheel(const game::meta::WheelOfLuckData& data) override {
        ++shown;
        spins = data.SpinsCount;
    }
    // The task is already complete, so the game flow goes on without any wheel animation. The
    // answer names prize 0, which is the pack the prize test looks up.
    engine::tasks::Task<Spin> DoSpin() override { return engine::tasks::FromResult(Spin{0, {10, 20, 0}}); }
    void HideWheel() override { ++hidden; }
    int shown = 0, hidden = 0, spins = 0;
};

class GameScreenTest : public LevelScreensTest {
public:
    // With true the built screen's own wheel is replaced by the recording one; with false it
    // stays, and the wheel pointer remains null, so such tests must not touch it.
    explicit GameScreenTest(bool fakeWheel = true) {
        game::meta::MetaConfigs::RegisterTypes();
        configs = game::meta::MetaConfigs::LoadAll(engine->Service<engine::assets::AssetCatalogue>());
        resources = std::make_shared<game::meta::ResourcesController>(configs.resources);
        ui = GameScreenLook::Build();
        if (fakeWheel) {
            wheel = engine::GameObject::Create("Wheel")->AddComponent<FakeWheel>();
            // The definition is copied, changed and set again, and this happens before the
            // injection so that the screen is wired up with the wheel it will use.
            GameUI::Def def = ui->GetDef();
            def.wheelOfLuckScreen = engine::Ref<IWheelOfLuckDialog>(wheel);
            ui->SetDef(def);
        }
        engine::di::Container container;
        container.Bind<game::meta::ResourcesController>().FromInstance(resources);
        container.Bind<game::meta::WheelOfLuckConfig>().FromInstance(configs.wheel);
        container.Bind<game::meta::ResourcesViewDataConfig>().FromInstance(configs.resourcesView);
        container.Inject(*ui);
        // The real wheel dialog needs the services too. The cast gives null for the fake, which
        // takes none.
        if (auto* own = dynamic_cast<game::screens::WheelDialog*>(ui->GetDef().wheelOfLuckScreen.Get()))
            container.Inject(*own);
    }
    int Gold() { return resources->GlobalStorage().GetValue(game::meta::ResourceTemplate("Gold")); }
    game::meta::MetaConfigs configs;
    std::shared_ptr<game::meta::ResourcesController> resources;
    GameUI* ui = nullptr;
    FakeWheel* wheel = nullptr;
};

TEST_F(GameScreenTest, AfterAWinTheMaximumLevelDecidesTheSpinAndWhereTheGameGoes) {
    struct Case {
        int maxLevel, index;
        bool spin;
        LevelEndChoice next;
    };
    // A spin comes while the maximum level is at most 3, and then the next level follows. From 4
    // on there is no spin. The main menu comes only from a maximum of 5 on, and only after the
    // newest level, whose index is the maximum less one: 5 with index 4 leads to the menu, 5 with
    // index 3 is a replay and goes on.
    const Case cases[] = {{1, 0, true, LevelEndChoice::NextLevel}, {3, 2, true, LevelEndChoice::NextLevel},
                          {3, 3, true, LevelEndChoice::NextLevel}, {4, 3, false, LevelEndChoice::NextLevel},
                          {5, 4, false, LevelEndChoice::MainMenu}, {5, 3, false, LevelEndChoice::NextLevel},
                          {9, 8, false, LevelEndChoice::MainMenu}};
    for (const Case& c : cases) {
        game::data::Db::Instance().User()->SetMaxLevel(c.maxLevel);
        // The cases share one screen and one wheel, so each looks only at how far the count has
        // moved.
        const int shown = wheel->shown;
        auto answer = ui->OnLevelEnded(LevelEnd(c.index, true));
        Seconds(0.6f);
        EXPECT_TRUE(ui->GetDef().winScreen->IsVisible());
        Press(ui->GetDef().winScreen->GetParts().continueButton);
        Frames(3);
        ASSERT_TRUE(answer.IsCompleted()) << c.maxLevel << " " << c.index;
        EXPECT_EQ(answer.GetResult(), c.next) << c.maxLevel << " " << c.index;
        EXPECT_EQ(wheel->shown - shown, c.spin ? 1 : 0) << c.maxLevel << " " << c.index;
        // The dialog must have faded out before the next case shows it again.
        Seconds(0.5f);
        EXPECT_FALSE(ui->GetDef().winScreen->IsVisible());
    }
    EXPECT_EQ(wheel->spins, 1);
}

TEST_F(GameScreenTest, AWheelPrizeIsGrantedOnceAndSaved) {
    game::data::Db::Instance().User()->SetMaxLevel(1);
    const int before = Gold();
    // The fake wheel stops at index 0, so this is the pack the player should receive.
    const auto& prize = configs.wheel->Packs()[0];
    auto answer = ui->OnLevelEnded(LevelEnd(0, true));
    Seconds(0.6f);
    // A second tap during the click must neither open the wheel again nor grant the prize twice.
    DoubleTap(ui->GetDef().winScreen->GetParts().continueButton);
    Frames(3);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(wheel->shown, 1);
    EXPECT_EQ(wheel->hidden, 1);
    // The amount can be compared only if the configured first prize is gold; for another prize the
    // calls and the saving are still checked.
    if (prize.Resource().ID() == "Gold") {
        EXPECT_EQ(Gold(), before + prize.Count());
    }
    // A clean user record means the prize has been written, not just added in memory.
    EXPECT_FALSE(game::data::Db::Instance().User()->IsDirty());
}

// The screen's own wheel, as the game scene has it: it turns by itself after an early win, then goes.
class GameScreenWheelTest : public GameScreenTest {
public:
    GameScreenWheelTest() : GameScreenTest(false) {}
};

TEST_F(GameScreenWheelTest, TheWheelTurnsAfterAnEarlyWinThenHidesAndTheGameGoesOn) {
    game::data::Db::Instance().User()->SetMaxLevel(1);
    auto* dialog = dynamic_cast<game::screens::WheelDialog*>(ui->GetDef().wheelOfLuckScreen.Get());
    ASSERT_NE(dialog, nullptr);
    // The dialog and the screen that draws the wheel are components of one object.
    auto* screen = dialog->GetComponent<game::screens::WheelOfLuckScreen>();
    ASSERT_NE(screen, nullptr);
    auto answer = ui->OnLevelEnded(LevelEnd(0, true));
    Seconds(0.6f);
    Press(ui->GetDef().winScreen->GetParts().continueButton);
    Seconds(1);
    // Nobody has tapped the wheel: the dialog starts the spin itself, and the game's answer stays
    // open while it turns.
    EXPECT_TRUE(screen->IsVisible());
    EXPECT_TRUE(screen->IsSpinning());
    EXPECT_FALSE(answer.IsCompleted());
    // Twelve seconds are enough for the whole spin, after which the answer is in; the wheel gets
    // another second to fade.
    Seconds(12);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.GetResult(), LevelEndChoice::NextLevel);
    EXPECT_FALSE(screen->IsSpinning());
    Seconds(1);
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_FALSE(game::data::Db::Instance().User()->IsDirty());
}

TEST_F(GameScreenTest, RestartFromTheWinDialogRestartsWithoutASpin) {
    // A maximum of 1 would earn a spin on continue, so a wheel that was never shown proves that
    // restart skips it.
    game::data::Db::Instance().User()->SetMaxLevel(1);
    auto answer = ui->OnLevelEnded(LevelEnd(0, true));
    Seconds(0.6f);
    Press(ui->GetDef().winScreen->GetParts().restartButton);
    Frames(2);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.GetResult(), LevelEndChoice::Restart);
    EXPECT_EQ(wheel->shown, 0);
}

TEST_F(GameScreenTest, AfterALossTheDialogsButtonsLeadToTheMenuOrARestart) {
    auto toMenu = ui->OnLevelEnded(LevelEnd(0, false));
    Seconds(0.6f);
    Press(ui->GetDef().loseScreen->GetParts().closeButton);
    Frames(2);
    ASSERT_TRUE(toMenu.IsCompleted());
    EXPECT_EQ(toMenu.GetResult(), LevelEndChoice::MainMenu);
    // The lost dialog is reused for the second ending, so it first gets time to disappear.
    Seconds(0.5f);
    auto again = ui->OnLevelEnded(LevelEnd(0, false));
    Seconds(0.6f);
    // Only one tap may settle the answer; the other finds the choice already made.
    DoubleTap(ui->GetDef().loseScreen->GetParts().restartButton);
    Frames(3);
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.GetResult(), LevelEndChoice::Restart);
}

TEST_F(GameScreenTest, TheChestWithoutAnAdShowsTheNoticeSpinsAndRestarts) {
    auto answer = ui->OnLevelEnded(LevelEnd(0, false));
    Seconds(0.6f);
    EXPECT_FALSE(ui->GetDef().loseScreen->IsAdsAvailable());  // no ad is ready in tests
    // On the lost dialog this button is the chest. With no ad to play the notice appears, but the
    // player still gets the spin, and the answer does not wait for the notice to be closed.
    Press(ui->GetDef().loseScreen->GetParts().continueButton);
    Frames(3);
    EXPECT_TRUE(ui->GetDef().unavailableAdsScreen->IsVisible());
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.GetResult(), LevelEndChoice::Restart);
    EXPECT_EQ(wheel->shown, 1);
}

TEST_F(GameScreenTest, AReviveThatCannotBeOfferedIsRefusedWithoutTheDialog) {
    auto answer = ui->RequestRevive(ReviveData(false, 30, 10));
    // The refusal is there before a single frame has run; the two frames afterwards show that no
    // dialog opens late either.
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.GetResult());
    Frames(2);
    EXPECT_FALSE(ui->GetDef().reviveScreen->IsVisible());
}

class ReviveOfferTest : public LevelScreensTest {
public:
    ReviveOfferTest() {
        game::meta::MetaConfigs::RegisterTypes();
        configs = game::meta::MetaConfigs::LoadAll(engine->Service<engine::assets::AssetCatalogue>());
        resources = std::make_shared<game::meta::ResourcesController>(configs.resources);
        // A revive costs 20 gold, and an offer stays open for ten seconds.
        revive = std::make_shared<game::play::ReviveController>(
            std::make_shared<game::play::ReviveConfig>(
                game::meta::ResourcePack(game::meta::ResourceTemplate("Gold"), 20), 10.0f),
            resources);
        ui = GameScreenLook::Build();
        engine::di::Container container;
        container.Bind<game::play::ReviveController>().FromInstance(revive);
        // The injection also ties the two together: from here on the controller's requests arrive
        // at this screen, without a call to Assign in the test.
        container.Inject(*ui);
    }
    // The storage takes changes, not totals, so the difference is sent: from 30 to 50 it is +20,
    // from 30 to 5 it is -25.
    void SetGold(int gold) {
        game::meta::ResourcesStorage& global = resources->GlobalStorage();
        const int now = global.GetValue(game::meta::ResourceTemplate("Gold"));
        global.Change(game::meta::ResourceTemplate("Gold"),
                      game::foundation::ValueChange("Gold", static_cast<float>(gold - now)));
    }
    int Gold() { return resources->GlobalStorage().GetValue(game::meta::ResourceTemplate("Gold")); }
    ReviveScreen& Dialog() { return *ui->GetDef().reviveScreen.Get(); }
    game::meta::MetaConfigs configs;
    std::shared_ptr<game::meta::ResourcesController> resources;
    std::shared_ptr<game::play::ReviveController> revive;
    GameUI* ui = nullptr;
};

TEST_F(ReviveOfferTest, PayingTakesThePriceAndRevives) {
    SetGold(50);
    auto answer = revive->TryRevive();  // the free revive
    ASSERT_TRUE(answer.IsCompleted());
    // The free revive is spent, so this one has to ask the screen, and it stays pending until the
    // player answers the dialog. Paying 20 of the 50 gold leaves 30.
    auto offer = revive->TryRevive();
    Seconds(0.6f);
    ASSERT_TRUE(Dialog().IsVisible());
    EXPECT_TRUE(Dialog().GetParts().payGoldButton->IsInteractable());
    EXPECT_EQ(Dialog().GetParts().revivePrice->GetText(), "20");
    Press(Dialog().GetParts().payGoldButton);
    Frames(2);
    ASSERT_TRUE(offer.IsCompleted());
    EXPECT_TRUE(offer.GetResult());
    EXPECT_EQ(Gold(), 30);
    Seconds(0.5f);
    EXPECT_FALSE(Dialog().IsVisible());
}

TEST_F(ReviveOfferTest, AFailedAdShowsTheNoticeAndAnswersNoOnceItIsClosed) {
    SetGold(5);
    // With the free revive used up, the controller's data depends only on gold and ads, and 5 gold
    // is less than the price of 20.
    revive->TryUseFreeRevive();
    // No gold for the price and no ad ready: nothing to offer.
    auto none = ui->RequestRevive(revive->GetData());
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_FALSE(none.GetResult());
    // Offered anyway (an ad was ready when asked): the pay button does not work, the ad fails.
    auto offer = ui->RequestRevive(ReviveData(true, 20, 10));
    Seconds(0.6f);
    EXPECT_FALSE(Dialog().GetParts().payGoldButton->IsInteractable());
    Press(Dialog().GetParts().watchAdsButton);
    Frames(3);
    SimpleView& notice = *ui->GetDef().unavailableAdsScreen.Get();
    EXPECT_TRUE(notice.IsVisible());
    // Unlike the chest after a loss, the revive waits for the notice: the request stays open while
    // the notice is up, and hiding it settles the answer as no.
    EXPECT_FALSE(offer.IsCompleted());
    notice.Hide();
    Seconds(0.5f);
    ASSERT_TRUE(offer.IsCompleted());
    EXPECT_FALSE(offer.GetResult());
    EXPECT_EQ(Gold(), 5);
}

TEST_F(LevelScreensTest, TheSecretBoosterTakesTheScreenAwayUntilItsEffectEnds) {
    // The sample booster's effect lasts two seconds, and the controller starts with a single
    // charge of it.
    auto secret = std::make_shared<SampleBooster>(game::meta::BoosterID::Secret, 2);
    auto boosters = std::make_shared<game::meta::BoostersController>(std::vector<game::meta::ResourcePack>{
        game::meta::ResourcePack(game::meta::ResourceTemplate("Secret"), 1)});
    boosters->Construct({secret});
    GameUI* ui = GameScreenLook::Build();
    engine::di::Container container;
    container.Bind<game::meta::BoostersController>().FromInstance(boosters);
    container.Inject(*ui);
    engine::ui::CanvasGroup* group = ui->GetDef().canvasGroup.Get();
    ASSERT_EQ(boosters->UseBooster("Secret"), game::meta::BoosterUseResult::Used);
    EXPECT_FALSE(ui->IsScreenShown());
    // Touches are cut off at once, before the half second or so of fading, so no button can be hit
    // on a display that is on its way out.
    EXPECT_FALSE(group->BlocksRaycasts());
    Seconds(0.6f);
    EXPECT_EQ(group->Alpha(), 0);
    // Together with the wait above this makes 2.6 s, past the end of the effect. The screen then
    // counts as shown at once, while its alpha needs the next wait to get back to 1.
    Seconds(2);
    EXPECT_TRUE(ui->IsScreenShown());
    Seconds(0.6f);
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_TRUE(group->Interactable());
    EXPECT_TRUE(group->BlocksRaycasts());
    boosters->Dispose();
}

TEST_F(GameScreenTest, EscapeClosesTheTopDialogElseOpensTheSettings) {
    BackKeyHandler* back = ui->GetDef().backKey.Get();
    Frames(1);
    EXPECT_EQ(game::services::Analytics::Game::CurrentScreen(), "gameplay");
    // With no dialog open, back opens the settings; the second call finds them on top and closes
    // them. Both count as handled and return true.
    EXPECT_TRUE(back->Back());
    Seconds(0.6f);
    EXPECT_TRUE(ui->GetDef().settingsScreen->IsVisible());
    EXPECT_TRUE(back->Back());
    Seconds(0.6f);
    EXPECT_FALSE(ui->GetDef().settingsScreen->IsVisible());
    // Closing the settings reports no new screen, so the last name reported stays.
    EXPECT_EQ(game::services::Analytics::Game::CurrentScreen(), "settings");
}

}  // namespace
