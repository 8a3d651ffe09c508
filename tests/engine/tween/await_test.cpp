// Awaiting tweens and asset handles from coroutines.
#include <gtest/gtest.h>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/tasks/task.h"
#include "engine/tween/tweens.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Checks that a coroutine waiting on a tween or an asset handle goes on as soon as the awaited
// thing has ended, however it ended. A stage counter written by the coroutine shows on which side
// of the wait it stands.
class TweenAwaitTest : public testsupport::EngineTest {};

// The stage is a reference into the caller, so that variable must outlive the coroutine.
tasks::Task<int> AwaitTween(tween::Tween t, int& stage) {
    stage = 1;
    co_await t.AwaitCompletion();
    stage = 2;
    co_return 7;
}

TEST_F(TweenAwaitTest, AwaitResumesOnCompletionAndOnKill) {
    float value = 0;
    auto completing = tween::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f);
    int stageA = 0;
    auto a = AwaitTween(completing, stageA);
    EXPECT_EQ(stageA, 1);
    Frames(10, 0.02f);
    EXPECT_EQ(stageA, 2);
    ASSERT_TRUE(a.IsCompleted());
    EXPECT_EQ(a.GetResult(), 7);

    float other = 0;
    // Five seconds cannot pass in two frames of 0.02 s, so nothing but the kill can release this
    // wait.
    auto killed = tween::Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 5.0f);
    int stageB = 0;
    auto b = AwaitTween(killed, stageB);
    Frames(2, 0.02f);
    EXPECT_EQ(stageB, 1);
    killed.Kill();
    // No frame runs between the kill and this check: the coroutine resumes inside Kill itself.
    EXPECT_EQ(stageB, 2);

    int stageC = 0;
    auto c = AwaitTween(killed, stageC);  // already ended: no wait at all
    EXPECT_EQ(stageC, 2);
}

}  // namespace

namespace {

tasks::Task<std::string> AwaitMissingAsset(assets::AssetCatalogue& catalogue) {
    // A failed load does not throw here; the handle comes back and carries the error text.
    auto handle = co_await catalogue.LoadData("Nowhere/Missing.asset").Task();
    co_return handle.Succeeded() ? std::string("loaded") : handle.Error();
}

TEST_F(TweenAwaitTest, AssetHandleAwaitResumesWithTheFinishedHandle) {
    auto& catalogue = engine->Service<assets::AssetCatalogue>();
    auto task = AwaitMissingAsset(catalogue);
    ASSERT_TRUE(task.IsCompleted());  // the catalogue answers at the request
    EXPECT_NE(task.GetResult().find("Nowhere/Missing.asset"), std::string::npos);
}

}  // namespace
