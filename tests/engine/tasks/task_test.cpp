// Tasks: synchronous continuation, results and errors reaching the awaiter, completion sources, Forget.
#include "engine/tasks/task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tasks/completion_source.h"
#include "engine/tasks/waits.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::tasks;

namespace {

// Checks how a task passes its result, fault or cancellation to whoever awaits or reads it. The
// small coroutines take an inner task by value and await it, so settling the inner one, by a frame
// passing or through a completion source, carries on into the outer one in the same call. A fault
// is handed over by an await or by GetResult; one that nobody reads is logged when the task is
// forgotten or its last handle goes, while a cancellation is not logged.
class TaskTest : public testsupport::EngineTest {};

Task<int> Immediate(int v) {
    co_return v;
}

Task<int> AddOne(Task<int> inner) {
    // A finished inner task does not suspend here, so Immediate(4) gives 5 before AddOne returns.
    int v = co_await inner;
    co_return v + 1;
}

TEST_F(TaskTest, AwaitingAFinishedTaskCompletesInTheSameCall) {
    auto t = AddOne(Immediate(4));
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(t.GetResult(), 5);
    EXPECT_TRUE(Task<void>().IsCompletedSuccessfully());
    EXPECT_EQ(FromResult(7).GetResult(), 7);
}

// The message is taken by value since it is read after the suspension, when the caller's temporary
// is gone.
Task<void> FailAfterAFrame(std::string message) {
    co_await NextFrame();
    throw std::runtime_error(message);
}

Task<std::string> Catch(Task<void> inner) {
    try {
        co_await inner;
    } catch (const std::exception& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "nothing";
}

TEST_F(TaskTest, AnExceptionTravelsToTheAwaiterAndIsNotReported) {
    auto outer = Catch(FailAfterAFrame("boom"));
    EXPECT_FALSE(outer.IsCompleted());
    Frames(1);
    ASSERT_TRUE(outer.IsCompleted());
    EXPECT_EQ(outer.GetResult(), "caught boom");

    auto direct = FailAfterAFrame("direct");
    Frames(1);
    EXPECT_TRUE(direct.IsFaulted());
    EXPECT_THROW(direct.GetResult(), std::runtime_error);
    EXPECT_EQ(Log().Count(LogType::Exception), 0);
}

TEST_F(TaskTest, GetResultOfAnUnfinishedTaskIsALogicError) {
    auto t = FailAfterAFrame("later");
    EXPECT_THROW(t.GetResult(), std::logic_error);
    Frames(1);
    // Reading the fault here also keeps it from being logged as unread when t is destroyed.
    EXPECT_THROW(t.GetResult(), std::runtime_error);
}

Task<void> CancelAfterAFrame() {
    co_await NextFrame();
    // Thrown from a task body, this type ends the task as canceled and not as faulted.
    throw OperationCanceled();
}

TEST_F(TaskTest, AForgottenFaultIsLoggedOnceAndACancellationNever) {
    ExpectLoggedException("Unhandled task exception: lost");
    FailAfterAFrame("lost").Forget();
    CancelAfterAFrame().Forget();
    Frames(2);
    EXPECT_EQ(Log().Count(LogType::Exception), 1);
    EXPECT_TRUE(Log().Contains(LogType::Exception, "Unhandled task exception: lost"));
}

TEST_F(TaskTest, AFaultNobodyReadIsLoggedWhenItsLastHandleGoes) {
    ExpectLoggedException("Unhandled task exception: unread");
    {
        auto dropped = FailAfterAFrame("unread");
        // The fault is stored while the handle still lives; leaving the scope is what triggers the
        // log entry.
        Frames(1);
    }
    EXPECT_TRUE(Log().Contains(LogType::Exception, "Unhandled task exception: unread"));
}

Task<int> Await(Task<int> inner, std::vector<std::string>& log) {
    log.push_back("before");
    int v = co_await inner;
    log.push_back("after " + std::to_string(v));
    co_return v;
}

TEST_F(TaskTest, ACompletionSourceResumesItsAwaiterInsideSetResult) {
    CompletionSource<int> source;
    std::vector<std::string> log;
    auto t = Await(source.Task(), log);
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
    // No frame is run between the two checks, so the coroutine must resume inside this call.
    source.SetResult(3);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after 3"}));
    EXPECT_EQ(t.GetResult(), 3);
    // A settled source keeps its first outcome: the Try form returns false, the others throw.
    EXPECT_FALSE(source.TrySetResult(4));
    EXPECT_THROW(source.SetResult(4), std::logic_error);
    EXPECT_THROW(source.SetCanceled(), std::logic_error);
}

Task<void> Resumed(Task<void> inner, std::vector<std::string>& log, std::string name) {
    co_await inner;
    log.push_back(name);
}

// Awaiting coroutines and plain callbacks run in the order they were added, whichever came first.
TEST_F(TaskTest, ContinuationsRunInTheOrderTheyWereAdded) {
    // Both starts are tried so that neither kind gets ahead for being first: co1, fn1, co2, fn2 in
    // one pass, fn1, co2, fn2 in the other.
    for (const bool coroutineFirst : {true, false}) {
        SCOPED_TRACE(coroutineFirst ? "coroutine first" : "callback first");
        CompletionSource<void> source;
        std::vector<std::string> log;
        std::vector<Task<void>> coroutines;
        if (coroutineFirst) coroutines.push_back(Resumed(source.Task(), log, "co1"));
        source.Task().State()->OnCompleted([&] { log.push_back("fn1"); });
        coroutines.push_back(Resumed(source.Task(), log, "co2"));
        source.Task().State()->OnCompleted([&] { log.push_back("fn2"); });
        source.SetResult();
        std::vector<std::string> expected{"fn1", "co2", "fn2"};
        if (coroutineFirst) expected.insert(expected.begin(), "co1");
        EXPECT_EQ(log, expected);
        for (const auto& t : coroutines) EXPECT_TRUE(t.IsCompletedSuccessfully());
    }
}

TEST_F(TaskTest, ACompletionSourceFaultsOrCancelsItsTask) {
    CompletionSource<void> failing;
    auto caught = Catch(failing.Task());
    failing.SetException(std::make_exception_ptr(std::runtime_error("bad")));
    EXPECT_EQ(caught.GetResult(), "caught bad");

    CompletionSource<void> canceled;
    auto t = canceled.Task();
    canceled.SetCanceled();
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_THROW(t.GetResult(), OperationCanceled);

    CompletionSource<void> canceledByError;
    // An OperationCanceled handed over as an error still counts as a cancellation, not a fault.
    canceledByError.SetException(std::make_exception_ptr(OperationCanceled()));
    EXPECT_TRUE(canceledByError.Task().IsCanceled());
}

}  // namespace
