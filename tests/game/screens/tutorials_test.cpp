// The tutorials in the game scene: the swipe gesture on the first level until the hero moves (again after a
// restart, never on another level, and never watching a hero that has gone), and the death screen at the
// first death ever, remembered so that no later death shows it.
#include <gtest/gtest.h>

#include "game/screens/tutorials/tutorial_looks.h"
#include "tests/game/play/game_flow_fixture.h"

namespace {

using game::screens::TutorialScreens;

constexpr int kSpikesLevel = 14;  // a slide down from the start ends on spikes
const engine::Vector2 kDown{0, -1};
const engine::Vector2 kRight{1, 0};

class Tutorials : public flowtest::GameFlowTest {
protected:
    static TutorialScreens* Screens() { return engine::FindObjectOfType<TutorialScreens>(); }
    static bool SwipeShown() { return Screens()->SwipeScreen() && Screens()->SwipeScreen()->IsVisible(); }
};

TEST_F(Tutorials, TheSwipeGestureShowsASecondIntoTheFirstLevelUntilTheHeroMoves) {
    StartGame(1);
    ASSERT_TRUE(WaitForLevel(1));
    Seconds(0.9f);
    EXPECT_FALSE(SwipeShown());
    Seconds(0.2f);
    ASSERT_TRUE(SwipeShown());
    EXPECT_TRUE(Screens()->SwipeScreen()->IsAnimating());
    EXPECT_TRUE(Screens()->IsWatchingMoves());
    Slide(kRight);
    EXPECT_FALSE(SwipeShown());
    EXPECT_FALSE(Screens()->IsWatchingMoves());

    // A restart shows it again, on the same screen.
    game::screens::SwipingTutorialScreen* first = Screens()->SwipeScreen();
    Controller()->RestartLevel();
    ASSERT_TRUE(WaitForLevel(1));
    Seconds(1.1f);
    EXPECT_TRUE(SwipeShown());
    EXPECT_EQ(Screens()->SwipeScreen(), first);
    EXPECT_EQ(engine::FindObjectsOfType<game::screens::SwipingTutorialScreen>(true).size(), 1u);
}

TEST_F(Tutorials, AHeroThatMovesBeforeTheGestureShowsNeverSeesIt) {
    StartGame(1);
    ASSERT_TRUE(WaitForLevel(1));
    Seconds(0.3f);
    Slide(kRight);  // level 1 is won by this slide; the next loads a second later
    Seconds(0.9f);
    ASSERT_EQ(LevelNumber(), 1);
    EXPECT_FALSE(SwipeShown());
    EXPECT_FALSE(Screens()->IsWatchingMoves());
}

TEST_F(Tutorials, AnotherLevelEndsTheWatchAndShowsNoGesture) {
    StartGame(1);
    ASSERT_TRUE(WaitForLevel(1));
    Seconds(1.1f);
    ASSERT_TRUE(Screens()->IsWatchingMoves());
    // The next level replaces the first (and its hero) while the gesture waits for a move.
    Controller()->PlayNextLevel();
    ASSERT_TRUE(WaitForLevel(2));
    EXPECT_FALSE(Screens()->IsWatchingMoves());
    Seconds(1.5f);
    EXPECT_FALSE(SwipeShown());
    EXPECT_FALSE(Screens()->IsWatchingMoves());
}

TEST_F(Tutorials, TheDeathScreenShowsAtTheFirstDeathEverAndNeverAgain) {
    SaveUser(R"("_levelsPlayed":1,"_currentLevel":13,"_resources":{"_keys":["Gold"],"_values":[0]})");
    StartGame(kSpikesLevel);
    ASSERT_TRUE(WaitForLevel(kSpikesLevel));
    int shown = 0;
    Slide(kDown);
    ASSERT_EQ(Controller()->DeathsCount(), 1);
    Frames(3);
    game::screens::DeathTutorialScreen* screen = Screens()->DeathScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsVisible());
    screen->Shown.Add([&] { ++shown; });
    EXPECT_TRUE(game::data::Db::Instance().Tutorial()->DeathStepCompleted());
    Frames(2);  // the save lands
    std::ifstream saved(dataDir.File("TutorialData.json"));
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_NE(text.str().find(R"("_deathStepCompleted":true)"), std::string::npos);
    // It hides itself after five seconds of game time (the death's slow motion stretches them).
    RunUntil([&] { return !screen->IsVisible(); }, 1200);
    EXPECT_FALSE(screen->IsVisible());

    // A later death, here or in a later run, shows nothing.
    RunUntil([] { return State() == flowtest::LevelState::Playing; }, 900);
    Controller()->RestartLevel();
    ASSERT_TRUE(WaitForLevel(kSpikesLevel));
    Slide(kDown);
    Frames(5);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(screen->IsVisible());
}

TEST_F(Tutorials, TheDeathScreensScoreCountsAlongItsCurveRoundingHalvesToEven) {
    StartGame(1);
    ASSERT_TRUE(WaitForLevel(1));
    auto* screen = game::screens::TutorialLooks::BuildDeath(Screens()->GetDef().uiRoot->GetTransform());
    for (auto [value, text] : {std::pair{2.5f, "2"}, std::pair{3.5f, "4"}, std::pair{4.4f, "4"}}) {
        screen->scoreCurve = engine::anim::AnimationCurve::Linear(0, value, 1, value);
        screen->AnimateScore();
        Frames(2);
        EXPECT_EQ(screen->GetParts().scoreLabel->GetText(), text);
    }
    // From the curve's start to its end over the count's time.
    screen->scoreCurve = engine::anim::AnimationCurve::Linear(0, 10, 1, 0);
    screen->Show();
    Frames(2);
    EXPECT_EQ(screen->GetParts().scoreLabel->GetText(), "10");
    Seconds(5.1f);
    EXPECT_EQ(screen->GetParts().scoreLabel->GetText(), "0");
    EXPECT_FALSE(screen->IsVisible());  // and it hid itself
}

}  // namespace
