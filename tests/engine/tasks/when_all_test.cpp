// WhenAll and WhenAny over finished and pending tasks.
#include "engine/tasks/when_all.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/waits.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::tasks;

namespace {

// Checks how a list of tasks is gathered into one task that ends with the whole list or with its
// first member to end. Timed tasks advance with the fixture's frames, while completion sources let
// a test end a task by hand at a chosen moment. The gathered task is made before or after those
// endings, and its state and result are compared with the expected outcome.
class WhenAllTest : public testsupport::EngineTest {};

// Holds the value back by a timed wait, so a test can make tasks end in another order than their
// places in the list.
Task<int> ValueAfter(float seconds, int value) {
    co_await Delay(seconds);
    co_return value;
}

TEST_F(WhenAllTest, WaitsForThePendingTasksAndKeepsArgumentOrder) {
    auto all = WhenAll(std::vector<Task<int>>{ValueAfter(0.1f, 1), FromResult(2), ValueAfter(0.04f, 3)});
    // Four frames make 0.08 s: the 0.04 s task is done but the 0.1 s one is not. The fifth frame
    // brings the last one to its end.
    Frames(4, 0.02f);
    EXPECT_FALSE(all.IsCompleted());
    Frames(1, 0.02f);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.GetResult(), (std::vector<int>{1, 2, 3}));

    // An empty list has nothing to wait for and counts as success at once.
    EXPECT_TRUE(WhenAll(std::vector<Task<void>>{}).IsCompletedSuccessfully());
    EXPECT_TRUE(WhenAll(std::vector<Task<void>>{CompletedTask(), CompletedTask()}).IsCompletedSuccessfully());
}

TEST_F(WhenAllTest, FaultsWithTheFirstFaultInArgumentOrderOnceAllHaveEnded) {
    CompletionSource<void> first, second, pending;
    auto all = WhenAll(std::vector<Task<void>>{first.Task(), second.Task(), pending.Task()});
    // The second task fails before the first, so time order and argument order disagree and the
    // message caught below tells which one decides.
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

// Tasks that ended before WhenAll was asked are read at once; the outcome must be the one gathered from
// tasks that end after it.
TEST_F(WhenAllTest, TasksEndedBeforehandGiveTheOutcomeOfTasksEndingAfter) {
    enum End { Ok, Fault, Cancel };
    struct Case {
        std::vector<End> ends;
        std::string outcome;
    };
    // A fault outranks a cancellation even from a later place, and among faults the lowest index
    // wins: Ok, Cancel, Fault, Fault gives "fault 2".
    const Case cases[] = {
        {{Ok, Ok, Ok}, "0 1 2 "},
        {{Ok, Cancel, Fault, Fault}, "fault 2"},
        {{Cancel, Ok}, "canceled"},
        {{}, ""},
    };
    auto outcomeOf = [](Task<std::vector<int>>& all) -> std::string {
        // Pending needs a word of its own, because an empty list rightly gives an empty string.
        if (!all.IsCompleted()) return "pending";
        if (all.IsCanceled()) return "canceled";
        try {
            std::string values;
            for (int v : all.GetResult()) values += std::to_string(v) + " ";
            return values;
        } catch (const std::runtime_error& e) {
            return e.what();
        }
    };
    for (const Case& c : cases)
        for (bool endedBefore : {true, false}) {
            std::vector<CompletionSource<int>> sources(c.ends.size());
            std::vector<Task<int>> tasks;
            for (auto& source : sources) tasks.push_back(source.Task());
            auto end = [&] {
                for (size_t i = 0; i < sources.size(); ++i) {
                    // The result is the task's own index, so three successes read "0 1 2 " and a
                    // swapped order would show.
                    if (c.ends[i] == Ok) sources[i].SetResult(static_cast<int>(i));
                    if (c.ends[i] == Fault)
                        sources[i].SetException(
                            std::make_exception_ptr(std::runtime_error("fault " + std::to_string(i))));
                    if (c.ends[i] == Cancel) sources[i].SetCanceled();
                }
            };
            if (endedBefore) end();
            auto all = WhenAll(tasks);
            if (!endedBefore) end();
            EXPECT_EQ(outcomeOf(all), c.outcome) << (endedBefore ? "ended before" : "ended after");
        }
}

TEST_F(WhenAllTest, WhenAnyGivesTheIndexOfTheFirstToEnd) {
    auto any = WhenAny(std::vector<Task<int>>{ValueAfter(0.1f, 1), ValueAfter(0.04f, 2)});
    Frames(2, 0.02f);
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_EQ(any.GetResult(), 1);

    CompletionSource<void> pending;
    // Two tasks have already ended here; the lower index, 1, is the answer.
    auto finished = WhenAny(std::vector<Task<void>>{pending.Task(), CompletedTask(), CompletedTask()});
    EXPECT_EQ(finished.GetResult(), 1);

    CompletionSource<void> failing;
    // A failure also counts as ending first, and its exception passes to the combined task
    // although the other one is still pending.
    auto faulted = WhenAny(std::vector<Task<void>>{failing.Task(), pending.Task()});
    failing.SetException(std::make_exception_ptr(std::runtime_error("lost")));
    EXPECT_TRUE(faulted.IsFaulted());
    EXPECT_THROW(faulted.GetResult(), std::runtime_error);
}

}  // namespace
