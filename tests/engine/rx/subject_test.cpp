// Subjects and the operators: order, snapshot raising, completion, errors and each operator's rule.
#include "engine/rx/subject.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine::rx;

namespace {

// Drives subjects by hand with OnNext, OnCompleted and OnError, and compares what the subscribers
// recorded. The first tests cover the subject itself: order, changes to the subscriber list during
// a raise, and the ways it can end. A table of cases then runs the operators through one shared
// test body, and the last tests cover endings the table cannot express. Delivery is synchronous,
// so the results are checked right after the raise.
TEST(SubjectTest, RaisesInSubscriptionOrderOverASnapshot) {
    Subject<int> subject;
    std::vector<std::string> log;
    // Declared before the first subscription because that callback captures it by reference. It is
    // assigned before the first OnNext, so the callback does not dereference an empty pointer.
    DisposablePtr second;
    subject.Subscribe([&](int v) {
        log.push_back("a" + std::to_string(v));
        if (v == 1) {
            second->Dispose();  // removed during the raise: skipped by it
            // Subscribed while 1 is being raised, so it misses 1 and hears 2 first.
            subject.Subscribe([&](int w) { log.push_back("late" + std::to_string(w)); });
        }
    });
    second = subject.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "late2"}));
}

// Completion is final: the 2 raised afterwards is dropped, and a subscriber who comes later gets
// only its completion callback.
TEST(SubjectTest, CompletionEndsTheSubjectForEveryoneIncludingLateSubscribers) {
    Subject<int> subject;
    std::vector<std::string> log;
    auto handle =
        subject.Subscribe([&](int v) { log.push_back(std::to_string(v)); }, [&] { log.push_back("done"); });
    subject.OnNext(1);
    subject.OnCompleted();
    subject.OnNext(2);
    EXPECT_TRUE(handle->IsDisposed());
    subject.Subscribe([&](int) { log.push_back("never"); }, [&] { log.push_back("late done"); });
    EXPECT_EQ(log, (std::vector<std::string>{"1", "done", "late done"}));
}

TEST(SubjectTest, ErrorsReachOnErrorOrGoUpToTheRaiser) {
    Subject<int> handled;
    std::string message;
    handled.Subscribe([](int) {},
                      [&](std::exception_ptr e) {
                          try {
                              // An exception_ptr cannot be inspected directly; rethrowing it is
                              // the way to reach the message.
                              std::rethrow_exception(e);
                          } catch (const std::exception& ex) {
                              message = ex.what();
                          }
                      });
    handled.OnError(std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_EQ(message, "boom");

    Subject<int> unhandled;
    unhandled.Subscribe([](int) {});
    // The subscriber gave no error callback, so the exception leaves OnError with its original
    // type and lands on whoever raised it.
    EXPECT_THROW(unhandled.OnError(std::make_exception_ptr(std::runtime_error("up"))), std::runtime_error);
}

TEST(SubjectTest, EachCallbackFormIsCalled) {
    Subject<int> subject;
    int next = 0, completed = 0, errors = 0;
    subject.Subscribe([&](int) { ++next; });
    subject.Subscribe([&](int) { ++next; }, [&] { ++completed; });
    subject.Subscribe([&](int) { ++next; }, [&](std::exception_ptr) { ++errors; });
    subject.Subscribe([&](int) { ++next; }, [&](std::exception_ptr) { ++errors; }, [&] { ++completed; });
    subject.OnNext(7);
    subject.OnCompleted();
    // All four forms take a value callback, so one OnNext counts four times. Only two of them take
    // a completion callback.
    EXPECT_EQ(next, 4);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(errors, 0);
}

// Dispose differs from OnCompleted in that the completion callback stays silent too. Both
// callbacks raise the same counter, so zero rules out either.
TEST(SubjectTest, DisposeDropsObserversSilently) {
    Subject<int> subject;
    int calls = 0;
    subject.Subscribe([&](int) { ++calls; }, [&] { ++calls; });
    subject.Dispose();
    subject.OnNext(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(subject.HasObservers());
}

// One row of the operator table. The field completes says whether the operator ends the stream by
// itself, since the test does not complete the subject.
struct OperatorCase {
    const char* name;
    std::function<Observable<int>(const Subject<int>&)> apply;
    std::vector<int> input;
    std::vector<int> expected;
    bool completes;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const OperatorCase& c, std::ostream* os) {
    *os << c.name;
}

class OperatorTest : public ::testing::TestWithParam<OperatorCase> {};

TEST_P(OperatorTest, GivesTheExpectedValuesAndEnd) {
    const auto& c = GetParam();
    Subject<int> subject;
    std::vector<int> got;
    bool completed = false;
    auto handle = c.apply(subject).Subscribe([&](int v) { got.push_back(v); }, [&] { completed = true; });
    // Keeps pushing after the operator may have finished: Take(2) is also given 3, which must not
    // come through.
    for (int v : c.input) subject.OnNext(v);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(completed, c.completes);
    if (c.completes) {
        EXPECT_TRUE(handle->IsDisposed());
        EXPECT_FALSE(subject.HasObservers());  // the upstream subscription ended with the stream
    }
}

// Some inputs run past the interesting point. TakeWhile gets a final 1 that would pass its test
// again, yet the stream ended at 3. DistinctUntilChanged compares neighbours only, so the last 1
// in 1, 1, 2, 2, 1 counts as a change. In Chain, Skip drops 9, Where drops -1, and Take ends after
// 4 and 5. Names become part of the test names, so they must be unique and use letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Operators, OperatorTest,
    ::testing::Values(OperatorCase{"Where",
                                   [](auto& s) { return s.Where([](int v) { return v % 2 == 0; }); },
                                   {1, 2, 3, 4},
                                   {2, 4},
                                   false},
                      OperatorCase{"Select",
                                   [](auto& s) { return s.Select([](int v) { return v * 10; }); },
                                   {1, 2},
                                   {10, 20},
                                   false},
                      OperatorCase{"Take", [](auto& s) { return s.Take(2); }, {1, 2, 3}, {1, 2}, true},
                      OperatorCase{"TakeZero", [](auto& s) { return s.Take(0); }, {1}, {}, true},
                      OperatorCase{"First", [](auto& s) { return s.First(); }, {5, 6}, {5}, true},
                      OperatorCase{"Skip", [](auto& s) { return s.Skip(2); }, {1, 2, 3, 4}, {3, 4}, false},
                      OperatorCase{"TakeWhile",
                                   [](auto& s) { return s.TakeWhile([](int v) { return v < 3; }); },
                                   {1, 2, 3, 1},
                                   {1, 2},
                                   true},
                      OperatorCase{"DistinctUntilChanged",
                                   [](auto& s) { return s.DistinctUntilChanged(); },
                                   {1, 1, 2, 2, 1},
                                   {1, 2, 1},
                                   false},
                      OperatorCase{
                          "Chain",
                          [](auto& s) { return s.Skip(1).Where([](int v) { return v > 0; }).Take(2); },
                          {9, -1, 4, 5, 6},
                          {4, 5},
                          true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OperatorEndTest, FirstFailsOnAnEmptyStreamAndDoOnCompletedRunsBeforeTheObserver) {
    Subject<int> subject;
    bool failed = false;
    // First has no value to give when the subject completes empty, so it reports an error instead
    // of completing.
    subject.First().Subscribe([](int) {}, [&](std::exception_ptr) { failed = true; });
    std::vector<std::string> log;
    subject.DoOnCompleted([&] { log.push_back("do"); })
        .Subscribe([](int) {}, [&] { log.push_back("observer"); });
    subject.AsUnitObservable().Subscribe([](Unit) {}, [&] { log.push_back("unit"); });
    subject.OnCompleted();
    EXPECT_TRUE(failed);
    EXPECT_EQ(log, (std::vector<std::string>{"do", "observer", "unit"}));
}

// The stream is built in an inner scope and subscribed to after the subject is destroyed, so it
// must not depend on the subject object still being there.
TEST(OperatorEndTest, AStreamOutlivesItsSubjectAndStaysSilent) {
    Observable<int> stream;
    {
        Subject<int> subject;
        stream = subject.Where([](int) { return true; });
    }
    int calls = 0;
    auto handle = stream.Subscribe([&](int) { ++calls; });
    handle->Dispose();
    EXPECT_EQ(calls, 0);
}

}  // namespace
