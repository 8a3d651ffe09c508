// Step-sequence helpers: an action after a sequence, a one-action sequence, and the completion decorator.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/tasks/step_runner.h"
#include "engine/tasks/step_sequence.h"
#include "game/foundation/do_on_complete_enumerator_decorator.h"
#include "game/foundation/enumerator.h"
#include "game/foundation/enumerator_extensions.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace game::foundation;
using engine::tasks::RunSteps;
using engine::tasks::StepRoutine;
using engine::tasks::StepSequencePtr;

namespace {

// Checks on which frame, and in what order, the step-sequence helpers call their actions. Mark
// makes actions that log a name with the frame number, and RunSteps puts a sequence on the frame
// loop, which Frames then advances. The last test also steps the decorator by hand, over a
// counting sequence, to see calls that the loop would not make.
class StepSequenceOperationsTest : public testsupport::EngineTest {
public:
    std::vector<std::string> log;
    // The name is copied into the action, but the log is reached through the fixture, so "done"
    // called on frame 2 adds "done@2".
    std::function<void()> Mark(std::string what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(Time::FrameCount())); };
    }
};

// The action runs in the step that ends the routine. With frames at 0 that is the very first step.
StepRoutine Waits(std::function<void()> onEnd, int frames) {
    for (int i = 0; i < frames; ++i) co_yield nullptr;
    onEnd();
}

TEST_F(StepSequenceOperationsTest, DoOnCompleteCallsItsActionOnceRightAfterTheSequenceEnds) {
    auto run = RunSteps(EnumeratorExtensions::DoOnComplete(Waits(Mark("inner end"), 2), Mark("done")));
    Frames(1);
    EXPECT_TRUE(log.empty());
    Frames(1);
    // Both entries carry frame 2: the added action costs no extra frame and comes second.
    EXPECT_EQ(log, (std::vector<std::string>{"inner end@2", "done@2"}));
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    Frames(2);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(StepSequenceOperationsTest, CreateWaitsOneFrameThenCallsItsAction) {
    auto run = RunSteps(Enumerator::Create(Mark("action")));
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"action@1"}));
    EXPECT_TRUE(run.IsCompletedSuccessfully());
}

TEST_F(StepSequenceOperationsTest, TheHelpersNestAndEachLevelWaitsForTheOneInside) {
    // done(after(create(a)), b): a one frame in, then b, then the outer action, all on that frame.
    StepSequencePtr inner = EnumeratorExtensions::DoOnComplete(Enumerator::Create(Mark("a")), Mark("b"));
    // The waits do not add up: Create waits one frame, and the two outer levels finish in that
    // same step.
    auto run = RunSteps(EnumeratorExtensions::DoOnComplete(inner, Mark("outer")));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "b@1", "outer@1"}));
    EXPECT_TRUE(run.IsCompletedSuccessfully());
}

// Yields a nested sequence on its first step; counts its steps and resets.
class Counting final : public tasks::IStepSequence {
public:
    int steps = 0, length = 2, resets = 0;
    StepSequencePtr nested;
    // With length 2 the first two calls return true and the third false. It keeps counting, so
    // later calls stay false until Reset.
    bool MoveNext() override { return ++steps <= length; }
    StepSequencePtr Current() const override { return steps == 1 ? nested : nullptr; }
    void Reset() override {
        steps = 0;
        ++resets;
    }
};

TEST_F(StepSequenceOperationsTest, TheDecoratorCallsItsActionOnEveryAdvanceThatFindsTheSequenceEnded) {
    auto wrapped = std::make_shared<Counting>();
    int nestedRan = 0;
    // With no frames to wait, it would count on its first step, so nestedRan at 0 proves it was
    // not run.
    wrapped->nested = Waits([&] { ++nestedRan; }, 0);
    int ended = 0;
    DoOnCompleteEnumeratorDecorator decorator(wrapped, [&] { ++ended; });
    EXPECT_TRUE(decorator.MoveNext());
    EXPECT_EQ(decorator.Current(), nullptr) << "what the wrapped sequence yields is never passed on";
    EXPECT_TRUE(decorator.MoveNext());
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(decorator.MoveNext());
    // Stepping past the end calls the action again, so it is the caller who must stop at the first
    // false.
    EXPECT_FALSE(decorator.MoveNext());
    EXPECT_EQ(ended, 2);
    decorator.Reset();
    EXPECT_EQ(wrapped->resets, 1);

    // On the frame loop each step is a one-frame wait and the nested sequence is not run.
    wrapped->Reset();
    ended = 0;
    // The first step is taken at once, the second on frame 1, and the third finds the end on frame
    // 2, hence "ended@2".
    auto run = RunSteps(std::make_shared<DoOnCompleteEnumeratorDecorator>(wrapped, Mark("ended")));
    Frames(1);
    EXPECT_FALSE(run.IsCompleted());
    Frames(1);
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(log, (std::vector<std::string>{"ended@2"}));
    EXPECT_EQ(nestedRan, 0);
}

}  // namespace
