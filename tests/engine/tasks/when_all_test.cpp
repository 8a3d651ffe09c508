// WhenAll and WhenAny over finished and pending tasks.
#include "engine/tasks/when_all.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/time.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/waits.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::tasks;

namespace {

class WhenAllTest : public testsupport::EngineTest {};

Task<int> ValueAfter(float seconds, int value) {
    co_await Delay(seconds);
    co_return value;
}

TEST_F(WhenAllTest, WaitsForThePendingTasksAndKeepsArgumentOrder) {
    auto all = WhenAll(std::vector<Task<int>>{ValueAfter(0.1f, 1), FromResult(2), ValueAfter(0.04f, 3)});
    Frames(4, 0.02f);
    EXPECT_FALSE(all.IsCompleted());
    Frames(1, 0.02f);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.GetResult(), (std::vector<int>{1, 2, 3}));

    EXPECT_TRUE(WhenAll(std::vector<Task<void>>{}).IsCompletedSuccessfully());
    EXPECT_TRUE(WhenAll(std::vector<Task<void>>{CompletedTask(), CompletedTask()}).IsCompletedSuccessfully());
}

TEST_F(WhenAllTest, FaultsWithTheFirstFaultInArgumentOrderOnceAllHaveEnded) {
    CompletionSource<void> first, second, pending;
    auto all = WhenAll(std::vector<Task<void>>{first.Task(), second.Task(), pending.Task()});
    second.SetException(std::make_exception_ptr(std::runtime_error("second")));
    first.SetException(std::make_exception_ptr(std::runtime_error("first")));
    EXPECT_FALSE(all.IsCompleted());
    pending.SetResult();
    ASSERT_TRUE(all.IsFaulted());
    try {
        all.GetResult();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }

    CompletionSource<void> canceled;
    auto withCancel = WhenAll(std::vector<Task<void>>{CompletedTask(), canceled.Task()});
    canceled.SetCanceled();
    EXPECT_TRUE(withCancel.IsCanceled());
}

TEST_F(WhenAllTest, WhenAnyGivesTheIndexOfTheFirstToEnd) {
    auto any = WhenAny(std::vector<Task<int>>{ValueAfter(0.1f, 1), ValueAfter(0.04f, 2)});
    Frames(2, 0.02f);
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_EQ(any.GetResult(), 1);

    CompletionSource<void> pending;
    auto finished = WhenAny(std::vector<Task<void>>{pending.Task(), CompletedTask(), CompletedTask()});
    EXPECT_EQ(finished.GetResult(), 1);

    CompletionSource<void> failing;
    auto faulted = WhenAny(std::vector<Task<void>>{failing.Task(), pending.Task()});
    failing.SetException(std::make_exception_ptr(std::runtime_error("lost")));
    EXPECT_TRUE(faulted.IsFaulted());
    EXPECT_THROW(faulted.GetResult(), std::runtime_error);
}

}  // namespace
