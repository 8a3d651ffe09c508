// The main menu as a returning player meets it: the level map built from the saved levels, its taps,
// limits and spring, the marker after a first win with the coins flying in, the wheel opening by itself
// and its spin (free, or paid for by an ad), the wheel button's text, the offers' countdown and texts, and
// the shop's pack layouts.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "game/data/date_time_ticks.h"
#include "game/meta/meta_configs.h"
#include "game/meta/shop/shop.h"
#include "game/play/main_menu_controller.h"
#include "game/screens/loading/loading_screen.h"
#include "game/screens/menu/menu_look.h"
#include "game/screens/shop/shop_look.h"
#include "game/services/ads.h"
#include "game/services/remote_config_service.h"
#include "tests/game/play/game_flow_fixture.h"
#include "tests/game/support/ads_test_support.h"

namespace {

using game::play::LevelState;
using game::screens::InGameLoadingScreen;
using game::screens::LevelsListView;
using game::screens::MainMenuBuilder;
using game::screens::MainMenuUI;
using game::screens::WheelOfLuckScreen;

// Shared ground for the menu tests. A test first calls OpenMenu with the saved fields it needs,
// then reads the menu through the helpers, which all go through the builder that OpenMenu finds.
// The helpers do not check for null, so none of those that touch the menu may run before it.
class Menu : public flowtest::GameFlowTest {
protected:
    // A returning player with these saved fields, in the menu once it has started.
    void OpenMenu(const std::string& userFields) {
        // The save has to be on disk before the game starts, because the menu is built from what
        // is loaded then.
        SaveUser(userFields);
        StartGame();
        // The ASSERT macros return from the function they stand in, which is why this helper
        // returns void and not the builder.
        ASSERT_TRUE(RunUntil([&] { return SceneName() == "MainMenu"; }, 30));
        Frames(2);
        builder = engine::FindObjectOfType<MainMenuBuilder>();
        ASSERT_NE(builder, nullptr);
        ASSERT_NE(builder->Map(), nullptr);
    }
    // Builds the saved level list as a JSON field with no comma at either end, so the caller joins
    // it to the others. Ranks run 3, 2, 1 and start again: Completed(2) gives ranks 3 and 2, and a
    // fourth level would have 3 again.
    static std::string Completed(int count) {
        std::string levels;
        for (int i = 0; i < count; ++i)
            levels += fmt::format("{}{{\"_isCompleted\":true,\"_rank\":{}}}", i ? "," : "", 3 - i % 3);
        return "\"_levels\":[" + levels + "]";
    }
    // The current local time in ticks, as text for the JSON. Saved as the last spin time it means
    // the countdown has only just begun, so no free spin is ready; a saved 0 has the opposite
    // effect.
    static std::string Now() { return std::to_string(game::data::DateTimeTicks::LocalNow()); }
    LevelsListView* Map() const { return builder->Map(); }
    WheelOfLuckScreen* Wheel() const { return builder->Menu()->GetDef().wheelOfLuckScreen.Get(); }
    std::string WheelText() const { return builder->Menu()->GetDef().wheelTimerText->GetText(); }
    game::meta::WheelOfLuckController* WheelController() const {
        return builder->Menu()->GetDef().wheelOfLuckController.Get();
    }
    // Starts from 0 so that a save without any gold reads as none.
    int Gold() const {
        int gold = 0;
        User()->Resources().TryGetValue("Gold", gold);
        return gold;
    }

    // The pack of the sector the wheel stopped in was granted.
    void ExpectTheSectorsPrize(int goldBefore) {
        // The tests do not fix which sector wins. The angle the wheel came to rest at is turned
        // back into one of 8 sectors of 45 degrees, and that index picks the pack that must have
        // been granted. Call it only once the wheel has stopped.
        const float angle = Wheel()->GetParts().itemsRoot->GetTransform().LocalEulerAngles().z;
        const auto& pack =
            Wheel()->Data().Packs[static_cast<size_t>(WheelOfLuckScreen::SectorAt(angle, 45, 8))];
        int count = 0;
        User()->Resources().TryGetValue(pack.Resource().ID(), count);
        // Gold is compared exactly, so the caller must read goldBefore before the spin. For other
        // resources no earlier amount was taken, so the test can only ask for at least the pack's
        // count.
        if (pack.Resource().ID() == "Gold")
            EXPECT_EQ(Gold(), goldBefore + pack.Count());
        else
            EXPECT_GE(count, pack.Count());
    }

    // Null until OpenMenu has run. It belongs to the loaded scene, so a test that loads the menu
    // again has to look it up again.
    MainMenuBuilder* builder = nullptr;
};

TEST_F(Menu, TheMapShowsEveryCatalogueLevelWithItsStateAndStarsFromTheSavedData) {
    // Two levels are won, so index 2 is the first one still to be played.
    OpenMenu(R"("_levelsPlayed":3,"_currentLevel":2,"_lastSpinTime":)" + Now() + "," + Completed(2));
    const int count = static_cast<int>(game::data::Db::Instance().Content().Levels().size());
    ASSERT_EQ(Map()->ViewsCount(), count);
    struct Case {
        int index;
        LevelState state;
        int stars;
        std::string number;
    };
    // Stars come from the saved ranks, 3 for index 0 and 2 for index 1. The number shown is the
    // index plus one, and a locked level shows none.
    for (const Case& c : {Case{0, LevelState::Completed, 3, "1"}, Case{1, LevelState::Completed, 2, "2"},
                          Case{2, LevelState::Available, 0, "3"}, Case{3, LevelState::Locked, 0, ""}}) {
        SCOPED_TRACE(c.index);
        game::screens::LevelView* view = Map()->GetLevelView(c.index);
        ASSERT_TRUE(view->Data());
        EXPECT_EQ(view->Data()->State, c.state);
        const auto& parts = view->GetParts();
        EXPECT_EQ(parts.number->Text(), c.number);
        // The whole block of stars is hidden unless the level is won, so the single stars are
        // compared for won levels only.
        EXPECT_EQ(parts.starsBlock->ActiveSelf(), c.state == LevelState::Completed);
        int shown = 0;
        // ActiveSelf is a bool, so adding it up counts the stars that are switched on.
        for (const auto& star : parts.stars) shown += star->ActiveSelf();
        if (c.state == LevelState::Completed) {
            EXPECT_EQ(shown, c.stars);
        }
        EXPECT_EQ(parts.availableStateEffect->ActiveSelf(), c.state == LevelState::Available);
    }
    // The marker stands on the current level; the same level again draws nothing.
    EXPECT_EQ(Map()->SelectedIndex(), 2);
    EXPECT_EQ(Map()->GetDef().selector->Target(), &Map()->GetLevelView(2)->GetGameObject());
    // Hands the view the level data it already holds. The redraw count stays at the 1 from
    // building the map.
    Map()->GetLevelView(2)->Assign(Map()->Levels()[2]);
    EXPECT_EQ(Map()->GetLevelView(2)->Redraws(), 1);
    // The count is one past the last valid index, and the lookup answers null for it.
    EXPECT_EQ(Map()->GetLevelView(count), nullptr);
}

// The background is one strip repeated upwards: its top row must go on from its bottom row, or every
// joint shows islands and road dots cut straight across.
TEST_F(Menu, TheMapsBackgroundStripsJoinWithoutASeam) {
    OpenMenu(R"("_levelsPlayed":3,"_currentLevel":2,"_lastSpinTime":)" + Now());
    engine::GameObject* tile = engine::GameObject::Find("Tile1");
    ASSERT_NE(tile, nullptr);
    auto* renderer = tile->GetComponent<engine::render::SpriteRenderer>();
    // The pointer is tested first, so a tile without a renderer fails here and is not
    // dereferenced.
    ASSERT_TRUE(renderer && renderer->GetSprite());
    const engine::render::Texture& t = *renderer->GetSprite()->texture;
    int cut = 0;  // columns where the two rows that meet at a joint differ sharply
    for (int x = 0; x < t.Width(); ++x) {
        const engine::Color top = t.GetPixel(x, 0), bottom = t.GetPixel(x, t.Height() - 1);
        // The differences of the three colour channels are added before the comparison: 0.02 in
        // each makes 0.06 and counts as a cut, while 0.04 in one channel alone does not. Alpha is
        // left out.
        if (std::fabs(top.r - bottom.r) + std::fabs(top.g - bottom.g) + std::fabs(top.b - bottom.b) > 0.05f)
            ++cut;
    }
    // Only where a shape's edge passes between the two rows (a cut shape leaves over a hundred).
    EXPECT_LE(cut, 12) << "of " << t.Width() << " columns";
}

TEST_F(Menu, TapsOnTheMapChooseUnlockedLevelsOnlyAndTheMarkerGlidesThere) {
    OpenMenu(R"("_levelsPlayed":3,"_currentLevel":2,"_lastSpinTime":)" + Now() + "," + Completed(2));
    // Projects the level's world position through the map's own camera and hands the point to
    // OnClick directly. The map still has to work out which level was hit, but no input system is
    // involved.
    auto tap = [&](int index) {
        const engine::Vector3 at =
            Map()->GetDef().camera->WorldToScreenPoint(Map()->GetLevelView(index)->GetTransform().Position());
        Map()->OnClick({at.x, at.y});
    };
    // With two levels won, indices 0 to 2 are open and 5 is still locked, so the selection must
    // not change.
    tap(5);  // locked
    EXPECT_EQ(Map()->SelectedIndex(), 2);
    tap(2);  // already chosen
    EXPECT_FALSE(Map()->GetDef().selector->IsMoving());
    tap(0);
    // Checked before any frame has run: the choice is saved at the tap itself, while the marker is
    // still on its way.
    EXPECT_EQ(User()->CurrentLevel(), 0);
    EXPECT_TRUE(Map()->GetDef().selector->IsMoving());
    // Long enough for the glide to end, after which the marker's target is the tapped level's
    // view.
    Seconds(0.4f);
    EXPECT_FALSE(Map()->GetDef().selector->IsMoving());
    EXPECT_EQ(Map()->GetDef().selector->Target(), &Map()->GetLevelView(0)->GetGameObject());
    EXPECT_EQ(game::play::MainMenuController::GetCurrentLevel()->Index(), 0);
}

TEST_F(Menu, WithEveryLevelWonTheMapStandsOnTheLastNodeAndKeepsTheSavedLevel) {
    const int count = 14;  // at least the catalogue's
    // The saved level 40 lies beyond the map. Only the selection is brought down to the last node;
    // the saved value must survive, as checked below.
    OpenMenu(R"("_levelsPlayed":30,"_currentLevel":40,"_lastSpinTime":)" + Now() + "," + Completed(count));
    const int last = Map()->ViewsCount() - 1;
    EXPECT_EQ(Map()->SelectedIndex(), last);
    EXPECT_EQ(Map()->LastSelected(), Map()->GetLevelView(last));
    EXPECT_EQ(User()->CurrentLevel(), 40);
    EXPECT_EQ(Map()->GetDef().selector->Target(), &Map()->GetLevelView(last)->GetGameObject());
}

TEST_F(Menu, TheScrollRangeLiesAroundTheCurrentLevelAndTheMapSpringsBackFromBeyondIt) {
    OpenMenu(R"("_levelsPlayed":3,"_currentLevel":2,"_lastSpinTime":)" + Now() + "," + Completed(2));
    const int n = Map()->ViewsCount();
    const float half = 6.4f;
    Map()->CalculatePositionLimit(30, 15);
    // The lower limit lies 19 places under the current level: 30 - 19 = 11.
    EXPECT_FLOAT_EQ(Map()->PositionLimit().Min, Map()->GetIndexPosition(11));
    // The upper limit lies 17 places above the current level, 30 + 17 = 47, but no more than two
    // places past the map's end, and is then lowered by half. The position of an index must
    // therefore be defined beyond the last view too.
    EXPECT_FLOAT_EQ(Map()->PositionLimit().Max, Map()->GetIndexPosition(std::min(47, n + 2)) - half);
    // For index 2 the lower end would be 2 - 19, below the map, so it stops at 0. This call also
    // sets the range that the scrolling steps below run against.
    Map()->CalculatePositionLimit(2, 15);
    EXPECT_EQ(Map()->PositionLimit().Min, 0);
    // Level 3 stands low enough for the map to show its very start.
    EXPECT_EQ(Map()->CurrentPosition(), 0);

    // A step up the map moves it by the step.
    Map()->OnScrolling(-1);
    // The sign is reversed: a scroll of -1 raises the position by 1. The opposite scroll that
    // follows brings it back to 0, where the pull past the start begins.
    EXPECT_FLOAT_EQ(Map()->CurrentPosition(), 1);
    Map()->OnScrolling(1);
    // Pulled down past the start: each step moves it less, never past the limit offset.
    float last = Map()->CurrentPosition();
    // Larger than any first step should be, so the first comparison in the loop has something to
    // pass against.
    float lastStep = 10;
    for (int i = 0; i < 8; ++i) {
        Map()->OnScrolling(1.5f);
        // The position falls during the pull, so this difference is positive while the map still
        // gives way.
        const float step = last - Map()->CurrentPosition();
        // Only the first three steps must shrink strictly. Closer to the limit offset there is
        // little left to move, and a strict comparison could fail on equal steps.
        if (i < 3) {
            EXPECT_LT(step, lastStep);
        }
        EXPECT_GE(Map()->CurrentPosition(), -LevelsListView::kMaxLimitOffset);
        last = Map()->CurrentPosition();
        lastStep = step;
    }
    // Makes sure the pull really went well past the start, otherwise the spring check below would
    // prove nothing.
    EXPECT_LT(last, -1);
    // Let go, it springs back towards the start.
    Seconds(1);
    // After a second without scrolling it has come back by more than half a unit, and it must not
    // overshoot the start at 0.
    EXPECT_GT(Map()->CurrentPosition(), last + 0.5f);
    EXPECT_LE(Map()->CurrentPosition(), 0);
}

TEST_F(Menu, AfterAFirstWinTheMarkerGlidesOnAndTheLevelsCoinsFlyIntoTheCounter) {
    // The 100 gold saved here already includes the 25 coins of the level reported below.
    SaveUser(R"("_levelsPlayed":3,"_currentLevel":2,"_lastSpinTime":)" + Now() + "," + Completed(2) +
             R"(,"_resources":{"_keys":["Gold"],"_values":[100]})");
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return SceneName() == "MainMenu"; }, 30));
    // Left by the level's end before the menu came.
    game::play::MainMenuController::SetLastPlayedLevel(game::play::LastPlayedLevelData{true, 1, 25});
    // The first menu was built before the played level was set, so the scene is loaded again to
    // make a new menu pick it up. The old builder went with its scene, hence the new lookup.
    engine->Scenes().LoadScene("MainMenu");
    Frames(3);
    builder = engine::FindObjectOfType<MainMenuBuilder>();
    ASSERT_NE(builder, nullptr);
    // The counter starts without the new coins, 100 - 25 = 75, although the user already owns all
    // of them.
    EXPECT_EQ(builder->Coins()->ShownCount(), 75);
    // The marker starts on index 1, the level just played, and not on the saved current level 2.
    EXPECT_EQ(Map()->GetDef().selector->Target(), &Map()->GetLevelView(1)->GetGameObject());
    Seconds(0.8f);
    EXPECT_EQ(Map()->SelectedIndex(), 2);
    // By now the marker has moved on but the counter has not: the coins arrive after the glide.
    EXPECT_EQ(builder->Coins()->GetComponentInChildren<engine::ui::Text>()->GetText(), "75");
    Seconds(5);
    EXPECT_EQ(builder->Coins()->GetComponentInChildren<engine::ui::Text>()->GetText(), "100");
}

TEST_F(Menu, PlayLowersTheCurtainBeforeTheGameSceneAndTheGameScreenLiftsItOnceTheLevelHasLoaded) {
    // Has to be set before OpenMenu, which starts the game.
    options.screens = true;
    OpenMenu(R"("_levelsPlayed":3,"_currentLevel":2,"_lastSpinTime":)" + Now() + "," + Completed(2));
    // The reference is held across the scene change, so the end of the test can compare it with
    // the instance alive then.
    engine::Ref<InGameLoadingScreen> curtain(InGameLoadingScreen::Instance());
    ASSERT_TRUE(curtain);
    EXPECT_FALSE(curtain->IsVisible());
    builder->Menu()->GetDef().playButton->Press();
    // Down in the menu, once the menu has faded, and held there for its duration before the load.
    ASSERT_TRUE(RunUntil([&] { return curtain->IsVisible(); }, 60));
    EXPECT_EQ(SceneName(), "MainMenu");
    EXPECT_FLOAT_EQ(builder->Menu()->GetDef().canvasGroup->Alpha(), 0);
    // A quarter of a second after the curtain came down the game scene must still not have
    // replaced the menu.
    Seconds(0.25f);
    EXPECT_EQ(SceneName(), "MainMenu");
    ASSERT_TRUE(RunUntil([&] { return SceneName() == "Game"; }, 60));
    EXPECT_TRUE(curtain->IsVisible());
    // Levels are counted from one here, so the saved index 2 is level 3.
    ASSERT_TRUE(WaitForLevel(3));
    ASSERT_TRUE(RunUntil([&] { return !curtain->IsVisible(); }, 60));
    EXPECT_EQ(InGameLoadingScreen::Instance(), curtain.Get());  // the one curtain came along
}

// The menu at a current level with a ready spin or a running countdown: does the wheel open by itself?
class AutomaticWheel : public Menu {
protected:
    // Runs one case: the last spin time is 0 for a ready spin and the present moment for a running
    // countdown. It starts the game itself, so a test calls it once.
    void Expect(int level, bool ready, bool opens) {
        OpenMenu(fmt::format(R"("_levelsPlayed":5,"_currentLevel":{},"_lastSpinTime":{})", level,
                             ready ? "0" : Now()));
        EXPECT_EQ(Wheel()->IsVisible(), opens);
        if (opens) {
            EXPECT_EQ(Wheel()->Data().SpinsCount, 1);
        }
        // Compares two truths: the button reads free exactly when a spin is ready, whether or not
        // the wheel opened. At the third level the wheel stays closed and the button still says
        // free.
        EXPECT_EQ(WheelText() == MainMenuUI::kFree, ready);
    }
};

TEST_F(AutomaticWheel, StaysClosedAtTheThirdLevel) {
    // Indices start at 0, so 2 is the third level. With the next test it pins both sides of the
    // threshold.
    Expect(2, true, false);
}
TEST_F(AutomaticWheel, OpensWithItsFreeSpinFromTheFourth) {
    Expect(3, true, true);
}
TEST_F(AutomaticWheel, StaysClosedWhileTheCountdownRuns) {
    Expect(3, false, false);
}

TEST_F(Menu, FromLevelElevenAOneTimeFreeSpinEndsTheCountdownAndIsRemembered) {
    // Index 10 is the eleventh level. The last spin was just now, so without the gift the
    // countdown would be running and the wheel closed.
    OpenMenu(R"("_levelsPlayed":12,"_currentLevel":10,"_lastSpinTime":)" + Now());
    EXPECT_TRUE(User()->GotFreeSpin());
    EXPECT_TRUE(Wheel()->IsVisible());
    EXPECT_EQ(Wheel()->Data().SpinsCount, 1);
    EXPECT_FALSE(WheelController()->Timer().IsRuning());
    EXPECT_EQ(WheelText(), MainMenuUI::kFree);
}

TEST_F(Menu, AFreeSpinRestartsTheCountdownTurnsTheWheelIntoASectorAndGrantsItsPrize) {
    // The fourth level with a ready spin, so the wheel has opened by itself.
    OpenMenu(R"("_levelsPlayed":5,"_currentLevel":3,"_lastSpinTime":0)");
    ASSERT_TRUE(Wheel()->IsVisible());
    const int goldBefore = Gold();
    // The handle is kept so that the end of the whole spin can be checked later. The lines below
    // run before any further frame, so they see what the call does at once.
    auto spin = builder->Menu()->OnWheelOfLuckSpinClicked();
    EXPECT_TRUE(WheelController()->Timer().IsRuning());  // before the wheel turns
    EXPECT_NE(WheelText(), MainMenuUI::kFree);
    EXPECT_TRUE(Wheel()->IsSpinning());
    // The countdown's end does not close a turning wheel.
    WheelController()->AddSpin(1);
    EXPECT_EQ(WheelText(), MainMenuUI::kFree);
    Seconds(1);
    EXPECT_TRUE(Wheel()->IsVisible());
    // 9.9 seconds, on top of the one above, take the spin past its turn, its pauses and the
    // closing of the wheel.
    Seconds(7 + 0.2f + 0.7f + 1.5f + 0.5f);
    EXPECT_TRUE(spin.IsCompleted());
    EXPECT_FALSE(Wheel()->IsVisible());
    ExpectTheSectorsPrize(goldBefore);
    // A new countdown shows on the button, through one binding.
    WheelController()->ResetTimer();
    Frames(2);
    EXPECT_NE(WheelText(), MainMenuUI::kFree);
}

TEST_F(Menu, WithoutAFreeSpinAnAdPaysForOneAndWithoutAnAdTheUnavailableScreenShows) {
    // Ads may show at once in this run.
    std::ofstream(dataDir.File("remote_config.json"))
        << R"({"skip_after_start_level": 0, "skip_after_any_rewarded": 0})";
    // The configuration file must be written before this starts the game. The second level is too
    // low for the wheel to open by itself, and the countdown is running, so there is no free spin.
    OpenMenu(R"("_levelsPlayed":5,"_currentLevel":1,"_lastSpinTime":)" + Now());
    ASSERT_TRUE(
        RunUntil([] { return game::services::RemoteConfigService::Instance()->IsRemoteConfigReady(); }));
    auto ads = std::make_shared<testsupport::ScriptedAdsProvider>();
    // Replaces the ads provider with a scripted one that records each show and ends an ad only
    // when the test answers.
    game::services::Ads::SetCurrent(ads);
    MainMenuUI& menu = *builder->Menu();
    auto* unavailable = menu.GetDef().unavailableAdsScreen.Get();
    ASSERT_NE(unavailable, nullptr);

    menu.OpenWheelOfLuck();
    Frames(2);
    ASSERT_EQ(Wheel()->Data().SpinsCount, 0);
    // Nothing waits for this spin's result, so its handle is dropped on purpose.
    menu.OnWheelOfLuckSpinClicked().Forget();
    Frames(2);
    EXPECT_TRUE(unavailable->IsVisible()) << "no ad loaded";
    EXPECT_TRUE(ads->shows.empty());
    EXPECT_FALSE(Wheel()->IsSpinning());
    // The screen has to be gone before the second half, which checks that it does not come back.
    unavailable->Hide();
    Seconds(1);

    ads->rewardedReady = true;
    menu.OpenWheelOfLuck();  // the offer is judged again as the wheel opens
    Frames(2);
    const int goldBefore = Gold();
    struct Case {
        game::services::AdsResult answer;
        bool spins;
    };
    // Success comes last because it sets the wheel turning and leads to its closing; after the
    // other two answers the wheel is still idle and can be tried again.
    const Case cases[] = {{game::services::AdsResult::Skip, false},
                          {game::services::AdsResult::Error, false},
                          {game::services::AdsResult::Success, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(game::services::ToString(c.answer));
        // Taken before the press, so each case proves that exactly one more ad was asked for.
        const size_t shows = ads->shows.size();
        auto spin = menu.OnWheelOfLuckSpinClicked();
        Frames(1);
        ASSERT_EQ(ads->shows.size(), shows + 1);
        EXPECT_EQ(ads->shows.back().type, game::services::AdsType::Rewarded);
        EXPECT_EQ(ads->shows.back().placement, "wheel_of_luck_spin");
        EXPECT_FALSE(Wheel()->IsSpinning()) << "not before the ad ends";
        ads->Answer(c.answer);
        Frames(2);
        EXPECT_EQ(Wheel()->IsSpinning(), c.spins);
        EXPECT_FALSE(unavailable->IsVisible());
        // A skipped or failed ad ends the call at once. After a success it goes on for as long as
        // the wheel turns, so completion is not expected yet.
        if (!c.spins) {
            EXPECT_TRUE(spin.IsCompleted());
        }
    }
    Seconds(1 + 7 + 0.2f + 0.7f + 1.5f + 0.5f);
    EXPECT_FALSE(Wheel()->IsVisible());
    EXPECT_TRUE(WheelController()->Timer().IsRuning()) << "a paid spin leaves the countdown alone";
    ExpectTheSectorsPrize(goldBefore);
}

TEST_F(Menu, AnIdleWheelClosesWhenTheCountdownEnds) {
    OpenMenu(R"("_levelsPlayed":5,"_currentLevel":1,"_lastSpinTime":)" + Now());
    // Opened by hand, since at the second level it does not open by itself.
    builder->Menu()->OpenWheelOfLuck();
    Frames(10);
    ASSERT_TRUE(Wheel()->IsVisible());
    EXPECT_EQ(Wheel()->Data().SpinsCount, 0);
    EXPECT_NE(WheelText(), MainMenuUI::kFree);
    // The button changes at once, while the wheel needs a moment to close. Unlike in the free spin
    // test nothing is turning, so the new spin may close it.
    WheelController()->AddSpin(1);
    EXPECT_EQ(WheelText(), MainMenuUI::kFree);
    Seconds(1);
    EXPECT_FALSE(Wheel()->IsVisible());
}

TEST_F(Menu, AnOffersPeriodThatHasPassedRestartsWithTheFullDurationAndIsSaved) {
    // An end time of one tick is long past, so the menu has to start a new period.
    OpenMenu(R"("_levelsPlayed":5,"_currentLevel":1,"_offerEndTime":1,"_lastSpinTime":)" + Now());
    game::screens::OffersScreen* offers = builder->Offers();
    const int64_t now = game::data::DateTimeTicks::LocalNow();
    const int64_t halfHour = 1800LL * game::data::DateTimeTicks::TicksPerSecond;
    // The tolerance takes up the time between the menu setting the end and this test reading the
    // clock.
    EXPECT_NEAR(static_cast<double>(User()->OfferEndTime() - now), static_cast<double>(halfHour), 5e7);
    EXPECT_TRUE(offers->Countdown().IsRuning());
    EXPECT_FALSE(offers->IsVisible());  // the first run: no show by itself
    // The big offer's crossed-out price: 1.8 times its price.
    const float price = offers->MainBigOffer()->Price().Amount();
    // The text is compared exactly, so the price has to be multiplied as a float and formatted the
    // same way on both sides.
    EXPECT_EQ(offers->GetParts().mainOfferOldPrice->GetText(), fmt::format("{}", price * 1.8f));
    // Shown, the header is set at once.
    offers->Show();
    EXPECT_EQ(offers->GetParts().timerOnHeader->GetText(), "0h 30m");
}

TEST_F(Menu, TheOffersOpenByThemselvesInTheSecondRunOnly) {
    // The saved session number is 1 and this start makes it 2.
    OpenMenu(R"("_levelsPlayed":5,"_sessionNumber":1,"_currentLevel":1,"_lastSpinTime":)" + Now());
    EXPECT_EQ(game::data::Db::Instance().Session().Number(), 2);
    EXPECT_TRUE(builder->Offers()->IsVisible());
}

TEST(OffersHeader, ReadsDaysFromAWholeDayOnAndHoursAndMinutesBelow) {
    using namespace std::chrono;
    using game::screens::OffersScreen;
    EXPECT_EQ(OffersScreen::HeaderText(hours(30)), "1d 6h");
    // Exactly 24 hours already counts as a day, and one minute less still reads in hours. From a
    // day on the minutes are dropped: 30 hours are 24 + 6, so 1d 6h.
    EXPECT_EQ(OffersScreen::HeaderText(hours(24)), "1d 0h");
    EXPECT_EQ(OffersScreen::HeaderText(hours(5) + minutes(20)), "5h 20m");
    EXPECT_EQ(OffersScreen::HeaderText(hours(23) + minutes(59)), "23h 59m");
}

TEST(WheelAngles, EverySpinEndsInsideItsSectorAwayFromTheEdges) {
    // The middle of sector 0 is 22.5 degrees. Four full turns backwards make 22.5 - 1440 =
    // -1417.5, which still comes to rest at the same place.
    EXPECT_FLOAT_EQ(
        WheelOfLuckScreen::GetTotalTargetAngle(WheelOfLuckScreen::GetTargetAngle(0, 0, 45), 8, 180),
        -1417.5f);
    for (int index = 0; index < 8; ++index)
        for (float share : {-0.4f, -0.2f, 0.0f, 0.13f, 0.4f}) {
            SCOPED_TRACE(fmt::format("sector {} offset {}", index, share));
            const float target = WheelOfLuckScreen::GetTargetAngle(index, share * 45, 45);
            const float total = WheelOfLuckScreen::GetTotalTargetAngle(target, 8, 180);
            EXPECT_EQ(WheelOfLuckScreen::SectorAt(total, 45, 8), index);
            // fmod keeps the sign of a negative angle, so a turn is added and the remainder taken
            // again: -1417.5 gives -337.5, then 22.5. Taking off the sector's start leaves the
            // place within the sector.
            const float inSector =
                std::fmod(std::fmod(total, 360.0f) + 360.0f, 360.0f) - 45.0f * static_cast<float>(index);
            EXPECT_GE(inSector, 0.1f * 45 - 1e-3f);
            EXPECT_LE(inSector, 0.9f * 45 + 1e-3f);
            EXPECT_LE(std::abs(total), 180 * 8);  // within what the speed covers in the time
        }
}

// The shop's packs by the number of their extra rewards, in a catalogue of the test's own.
class ShopLayout : public Menu {};

TEST_F(ShopLayout, PacksPickTheirSlotSetByTheirExtraRewards) {
    OpenMenu(R"("_levelsPlayed":5,"_currentLevel":1,"_lastSpinTime":)" + Now());
    // Writes one shop item as JSON. The reward begins with ten gold, which is the main reward, and
    // extras counts only the packs after it: pack("two", 2) holds three packs.
    auto pack = [](const std::string& id, int extras) {
        std::string packs = R"({"_count":10,"_resource":{"_id":"Gold"}})";
        for (int i = 0; i < extras; ++i) packs += R"(,{"_count":1,"_resource":{"_id":"Keys"}})";
        return R"({"$type":"ShopItemAsset","_id":")" + id + R"(","_viewData":{"_info":")" + id +
               R"("},"_reward":{"$type":"ResourcesListReward","_packs":[)" + packs +
               R"(]},"_price":{"_resourceID":"Gold","_amount":5}})";
    };
    const std::string json = R"({"$type":"ShopCatalogue","_items":[)" + pack("two", 2) + "," +
                             pack("four", 4) + "," + pack("five", 5) + "," + pack("six", 6) +
                             R"(],"_offers":[]})";
    std::shared_ptr<game::meta::ShopCatalogue> catalogue;
    engine::serial::FromJson(json, catalogue, "test catalogue");
    ASSERT_TRUE(catalogue);
    auto* screen = game::screens::ShopLook::BuildShop(
        builder->Menu()->GetTransform(), game::meta::MetaConfigs::Load<game::meta::ResourcesViewDataConfig>(
                                             Catalogue(), game::meta::ResourcesViewDataConfig::PATH));
    auto* shop = engine::GameObject::Create("TestShop")->AddComponent<game::meta::Shop>();
    // The shop gets its catalogue before the screen is assigned, since the screen's entries are
    // made from it.
    shop->SetCatalogue(catalogue);
    screen->Assign(engine::Ref<game::meta::Shop>(shop));
    Frames(2);
    ASSERT_EQ(screen->Entries().size(), 4u);
    // The number of slots in the set shown for 2, 4, 5 and 6 extras. Two take the next larger set,
    // 3; six fit none of the sets, which gives 0.
    const int expected[] = {3, 4, 5, 0};
    for (size_t i = 0; i < 4; ++i) {
        auto* view = dynamic_cast<game::screens::ShopItemPackView*>(screen->Entries()[i].Get());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ShownVariant(), expected[i]);
    }
    // Two extras in the three-slot set: its third slot is hidden.
    auto* two = dynamic_cast<game::screens::ShopItemPackView*>(screen->Entries()[0].Get());
    // Hidden views are collected as well, because the third slot is expected to be hidden and
    // would otherwise be missing. The parent's name keeps only the slots of the three-slot set.
    std::vector<game::screens::ShowerView*> slots;
    for (auto* v : two->GetGameObject().GetComponentsInChildren<game::screens::ShowerView>(true))
        if (v->GetTransform().Parent()->GetGameObject().Name() == "Three") slots.push_back(v);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_TRUE(slots[0]->IsVisible());
    EXPECT_TRUE(slots[1]->IsVisible());
    EXPECT_FALSE(slots[2]->IsVisible());
    EXPECT_EQ(slots[0]->InfoText()->GetText(), "x1");
    // The pack's background is the first of a pair, so the price plate shows the second; a sprite in no
    // pair gives none.
    const auto& parts = two->GetParts();
    ASSERT_NE(parts.background->GetSprite(), nullptr);
    // The pairing works both ways: the background leads to the plate's sprite, and the plate's
    // sprite leads back to the background.
    EXPECT_EQ(parts.priceBackground->GetSprite(), screen->GetOtherSprite(parts.background->GetSprite()));
    EXPECT_NE(parts.priceBackground->GetSprite(), parts.background->GetSprite());
    EXPECT_EQ(screen->GetOtherSprite(parts.priceBackground->GetSprite()), parts.background->GetSprite());
    EXPECT_EQ(screen->GetOtherSprite(nullptr), nullptr);
}

}  // namespace
