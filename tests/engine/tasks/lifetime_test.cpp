// Lifetimes: tasks owned by a destroyed object, dropped handles, and engine shutdown mid-wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/destroy_token.h"
#include "engine/tasks/task_runner.h"
#include "engine/tasks/waits.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::tasks;

namespace {

// Takes away what a coroutine depends on, be it its owning object, its last handle or the whole
// engine, and checks what the coroutine does next. The tests start tasks, step the loop with
// Frames, remove the owner, handle or engine, then read logs, flags and SuspendedFrames to see
// whether a frame was resumed, unwound or destroyed. Cancellation unwinds a coroutine through its
// catch blocks, while shutdown destroys it where it stands. Coroutines here write to locals of the
// test through references or pointers, so those locals must outlive them.
class LifetimeTest : public testsupport::EngineTest {};

struct Patrol : Component {
    std::vector<std::string>* log = nullptr;
    int steps = 0;
    Task<void> loop;

    void Start() override { loop = Run(GetCancellationTokenOnDestroy(*this)); }
    void OnDestroy() override { log->push_back("OnDestroy"); }

    Task<void> Run(CancellationToken token) {
        try {
            while (true) {
                // Cancellation throws out of this await, so the increment and log line below are
                // skipped.
                co_await Delay(0.1f, token);
                ++steps;
                log->push_back("step " + std::to_string(steps));
            }
        } catch (const OperationCanceled&) {
            // Still alive here: the owner unwinds its tasks before it is freed.
            log->push_back("canceled after " + std::to_string(steps) + " steps");
            // Rethrowing ends the task as canceled; swallowing the exception here would make it
            // end successfully.
            throw;
        }
    }
};

TEST_F(LifetimeTest, ATaskCancelledByItsOwnersDestructionNeverResumesItsWork) {
    std::vector<std::string> log;
    auto* go = GameObject::Create("enemy");
    auto* patrol = go->AddComponent<Patrol>();
    patrol->log = &log;
    Frames(6, 0.02f);  // Start on frame 1; first step due at 0.12 s
    ASSERT_EQ(patrol->steps, 1);
    // Copied before the destruction, because the component and its own handle are gone when the
    // result is read.
    Task<void> loop = patrol->loop;

    Object::Destroy(go);
    // Twenty frames are 0.4 s, time for several more 0.1 s steps if the loop were still running.
    Frames(20, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"step 1", "OnDestroy", "canceled after 1 steps"}));
    EXPECT_TRUE(loop.IsCanceled());
    EXPECT_EQ(Log().Count(LogType::Exception), 0);
    EXPECT_EQ(engine->Service<TaskRunner>().SuspendedFrames(), 0u);
}

TEST_F(LifetimeTest, TheDestroyTokenIsSharedAndAlreadyCancelledForAGoneObject) {
    auto* go = GameObject::Create("holder");
    auto token = GetCancellationTokenOnDestroy(*go);
    auto again = GetCancellationTokenOnDestroy(*go);
    int calls = 0;
    token.Register([&] { ++calls; });
    again.Register([&] { ++calls; });
    Object::Destroy(go);
    Frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(again.IsCancellationRequested());
}

Task<int> CountFrames(int frames, int& progress) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
        ++progress;
    }
    co_return progress;
}

TEST_F(LifetimeTest, DroppingTheLastHandleLeavesTheCoroutineRunning) {
    int progress = 0;
    { (void)CountFrames(3, progress); }
    // Three frames finish the count; the other two show that it stops there.
    Frames(5);
    EXPECT_EQ(progress, 3);
    EXPECT_EQ(engine->Service<TaskRunner>().SuspendedFrames(), 0u);
}

// Counts how many of its kind are alive: a local of a suspended coroutine must be destroyed with it.
struct Tracked {
    static int alive;
    Tracked() { ++alive; }
    // Copies count too, or the destructor would take the total below the number alive.
    Tracked(const Tracked&) { ++alive; }
    ~Tracked() { --alive; }
};
int Tracked::alive = 0;

Task<void> Suspended(Task<void> wait, bool& resumed) {
    Tracked local;
    // Only a successful wait gets past this line; a failed or destroyed one leaves resumed false.
    co_await wait;
    resumed = true;
}

TEST_F(LifetimeTest, ShutdownDestroysSuspendedCoroutinesWithoutResumingThem) {
    bool resumed = false;
    CompletionSource<void> never;
    CompletionSource<void> afterShutdown;
    {
        Suspended(Delay(10.0f), resumed).Forget();
        Suspended(never.Task(), resumed).Forget();
        Suspended(WaitUntil([] { return false; }), resumed).Forget();
        Suspended(NextFixedStep(), resumed).Forget();
        auto inner = Suspended(afterShutdown.Task(), resumed);
        Suspended(inner, resumed).Forget();  // a coroutine awaiting another one
        // At 0.01 s this frame is too short for a fixed step, so NextFixedStep stays pending with
        // the other five.
        Frames(1, 0.01f);
        EXPECT_EQ(Tracked::alive, 6);
        EXPECT_EQ(engine->Service<TaskRunner>().SuspendedFrames(), 6u);
    }
    engine.reset();
    EXPECT_FALSE(resumed);
    EXPECT_EQ(Tracked::alive, 0);
    afterShutdown.SetResult();  // the frames are gone: nothing to resume
    EXPECT_FALSE(resumed);
}

TEST_F(LifetimeTest, ATokenThatOutlivesTheEngineReachesNoWait) {
    CancellationTokenSource source;
    bool resumed = false;
    auto delay = Delay(1.0f, source.Token());
    auto condition = WaitWhile([] { return true; }, source.Token());
    Suspended(Delay(1.0f, source.Token()), resumed).Forget();
    Frames(2);
    engine.reset();
    source.Cancel();  // the waits went with the runner: nothing is called
    EXPECT_FALSE(resumed);
    // The handles remain readable after the runner is gone, and their tasks stay pending instead
    // of turning canceled.
    EXPECT_FALSE(delay.IsCompleted());
    EXPECT_FALSE(condition.IsCompleted());
}

}  // namespace
