// Handles and their owners: composites, serial slots, and ties to an object's lifetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/rx/add_to.h"
#include "engine/rx/composite_disposable.h"
#include "engine/rx/serial_disposable.h"
#include "engine/rx/subject.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::rx;

namespace {

// Hands out handles that count their own disposal. Each one holds the counter's address, so the
// counter must outlive the handles; the tests declare it before their containers, which are then
// destroyed first.
struct Counter {
    int disposed = 0;
    DisposablePtr Make() {
        return Disposable::Create([this] { ++disposed; });
    }
};

TEST(CompositeDisposableTest, DisposesEachHandleOnceAndThenEveryLateAddition) {
    Counter c;
    CompositeDisposable composite;
    composite.Add(c.Make());
    composite.Add(c.Make());
    // A null handle is ignored and not counted.
    composite.Add(nullptr);
    EXPECT_EQ(composite.Count(), 2u);

    composite.Dispose();
    // A second Dispose does nothing, so the count stays at 2.
    composite.Dispose();
    EXPECT_EQ(c.disposed, 2);
    EXPECT_TRUE(composite.IsDisposed());

    composite.Add(c.Make());  // too late: disposed at once, not stored
    EXPECT_EQ(c.disposed, 3);
    EXPECT_EQ(composite.Count(), 0u);
}

TEST(CompositeDisposableTest, ClearAndRemoveDisposeButKeepTheCompositeUsable) {
    Counter c;
    CompositeDisposable composite;
    auto kept = c.Make();
    composite.Add(kept);
    composite.Add(c.Make());
    // Remove disposes the handle as well as taking it out, and tells whether it was there. The
    // second call finds nothing and disposes nothing more.
    EXPECT_TRUE(composite.Remove(kept));
    EXPECT_FALSE(composite.Remove(kept));
    EXPECT_EQ(c.disposed, 1);

    // Clear disposes what is left, here one handle, but unlike Dispose leaves the composite open.
    // The next handle is therefore stored alive, not disposed on arrival.
    composite.Clear();
    EXPECT_EQ(c.disposed, 2);
    EXPECT_FALSE(composite.IsDisposed());
    composite.Add(c.Make());
    EXPECT_EQ(c.disposed, 2);
    EXPECT_EQ(composite.Count(), 1u);
}

TEST(CompositeDisposableTest, DropsFinishedHandlesAsItGrows) {
    CompositeDisposable composite;
    for (int i = 0; i < 1000; ++i) {
        auto d = Disposable::Create([] {});
        composite.Add(d);
        d->Dispose();  // a delay that already fired
    }
    // The composite is not told when a handle finishes and drops dead ones during later additions.
    // A few may linger between sweeps, so the test sets a bound instead of expecting zero.
    EXPECT_LT(composite.Count(), 32u);
}

// The slot holds one handle at a time. Filling it again disposes the first, Dispose ends the
// second, and a handle set after that is disposed at once, giving 1, 2 and 3.
TEST(SerialDisposableTest, ANewHandleDisposesThePreviousOne) {
    Counter c;
    SerialDisposable serial;
    serial.SetDisposable(c.Make());
    serial.SetDisposable(c.Make());
    EXPECT_EQ(c.disposed, 1);
    serial.Dispose();
    EXPECT_EQ(c.disposed, 2);
    serial.SetDisposable(c.Make());
    EXPECT_EQ(c.disposed, 3);
}

class AddToTest : public testsupport::EngineTest {};

// Writes its destruction into a journal shared with the handles, which makes their relative order
// visible. The journal pointer has to be set before OnDestroy can run.
struct Probe : Component {
    std::vector<std::string>* journal = nullptr;
    void OnDestroy() override { journal->push_back(Name() + " OnDestroy"); }
};

TEST_F(AddToTest, ComponentHandlesGoRightAfterItsOnDestroyAndLateOnesAtOnce) {
    std::vector<std::string> journal;
    auto* go = GameObject::Create("owner");
    auto* probe = go->AddComponent<Probe>();
    probe->SetName("probe");
    probe->journal = &journal;
    Subject<int> subject;
    int received = 0;
    AddTo(subject.Subscribe([&](int) { ++received; }), *probe);
    AddTo(Disposable::Create([&] { journal.push_back("handle disposed"); }), *probe);

    subject.OnNext(1);
    Object::Destroy(probe);
    subject.OnNext(2);  // marked only: still subscribed until the end of the frame
    Frames(1);
    subject.OnNext(3);
    // The values 1 and 2 arrive and 3 does not, because the subscription ended with the component
    // during the frame.
    EXPECT_EQ(received, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"probe OnDestroy", "handle disposed"}));
    EXPECT_FALSE(subject.HasObservers());
}

TEST_F(AddToTest, GameObjectHandlesGoAfterItsComponentsAndCountInactiveObjects) {
    std::vector<std::string> journal;
    auto* go = GameObject::Create("owner");
    auto* probe = go->AddComponent<Probe>();
    probe->SetName("probe");
    probe->journal = &journal;
    AddTo(Disposable::Create([&] { journal.push_back("object handle"); }), *go);

    auto* inactive = GameObject::Create("inactive");
    inactive->SetActive(false);
    auto* sleeper = inactive->AddComponent<Probe>();  // never awoken: no OnDestroy
    // Set even though OnDestroy should not run: a wrong call would then show up as an extra
    // journal entry.
    sleeper->journal = &journal;
    AddTo(Disposable::Create([&] { journal.push_back("sleeper handle"); }), *sleeper);

    Object::Destroy(go);
    Object::Destroy(inactive);
    Frames(1);
    // The sleeper's handle is disposed although its component never had an OnDestroy, so handles
    // do not depend on that callback.
    EXPECT_EQ(journal, (std::vector<std::string>{"probe OnDestroy", "object handle", "sleeper handle"}));
}

TEST_F(AddToTest, EngineShutdownDisposesTheHandlesOfLiveObjects) {
    int disposed = 0;
    auto* go = GameObject::Create("owner");
    AddTo(Disposable::Create([&] { ++disposed; }), *go);
    // No frame runs after this, so shutdown itself has to dispose the handle.
    engine.reset();
    EXPECT_EQ(disposed, 1);
}

}  // namespace
