// Subscription owners: release on dispose and on destruction, order against OnDispose, repeated disposal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/rx/disposable.h"
#include "game/foundation/disposable_base.h"
#include "game/foundation/disposable_extensions.h"
#include "game/foundation/executable.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace game::foundation;

namespace {

class DisposablesTest : public testsupport::EngineTest {};

// Counts its OnDispose calls and, when a log is set, notes them beside the released handles, so
// their order can be compared.
class Owner final : public DisposableBehaviour {
public:
    std::vector<std::string>* log = nullptr;
    int onDisposeCalls = 0;

protected:
    void OnDispose() override {
        ++onDisposeCalls;
        if (log) log->push_back("OnDispose");
    }
};

// Makes a handle that writes its name when disposed. The log is captured by reference and must
// outlive the handle, while the name is copied.
rx::DisposablePtr Logged(std::vector<std::string>& log, std::string name) {
    return rx::Disposable::Create([&log, name] { log.push_back(name); });
}

TEST_F(DisposablesTest, DestroyingTheObjectReleasesHandlesBeforeOnDisposeRunsOnce) {
    std::vector<std::string> log;
    auto* go = GameObject::Create("owner");
    auto* owner = go->AddComponent<Owner>();
    owner->log = &log;
    owner->AddTo(Logged(log, "a"));
    // The free function and the member put handles on the same owner, and they are released in the
    // order they were added.
    AddTo(Logged(log, "b"), *owner);
    int ticks = 0;
    // A running per-frame action is tied to the owner too, so it has to stop when the owner goes.
    AddTo(Executable::DoTick([&] { ++ticks; }), *owner);
    Frames(2);
    Object::Destroy(go);
    // Destroy only marks the object. The release happens during this frame.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "OnDispose"}));
    // Sampled after the destruction is done, so any later tick would show up as a difference.
    const int ticksAtDestroy = ticks;
    Frames(3);
    EXPECT_EQ(ticks, ticksAtDestroy);
}

TEST_F(DisposablesTest, RepeatedDisposeIsHarmlessAndLateHandlesAreDisposedAtOnce) {
    std::vector<std::string> log;
    auto* go = GameObject::Create("owner");
    auto* owner = go->AddComponent<Owner>();
    owner->log = &log;
    owner->AddTo(Logged(log, "a"));
    owner->Dispose();
    // The second call must neither release the handles again nor run OnDispose again.
    owner->Dispose();
    EXPECT_EQ(owner->onDisposeCalls, 1);
    auto late = Logged(log, "late");
    // The owner is already disposed and has no later moment to release this handle, so it is
    // disposed on the spot instead of being kept.
    AddTo(late, *owner);
    EXPECT_TRUE(late->IsDisposed());
    Object::Destroy(go);  // destruction after an explicit Dispose adds nothing
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "OnDispose", "late"}));
}

TEST_F(DisposablesTest, HandlesAddedAfterDestructionAreDisposedImmediately) {
    auto* go = GameObject::Create("owner");
    auto* owner = go->AddComponent<Owner>();
    bool lateRan = false;
    // A component's OnDestroy may still start work; it must not outlive the object.
    struct Starter final : Component {
        Owner* owner = nullptr;
        bool* ran = nullptr;
        void OnDestroy() override {
            // The lambda copies the pointer and not this, so it would not read the destroyed
            // component if it did run.
            owner->AddTo(Executable::Delay(0.1f, [r = ran] { *r = true; }));
        }
    };
    auto* starter = go->AddComponent<Starter>();
    starter->owner = owner;
    starter->ran = &lateRan;
    Object::Destroy(go);
    // At the default step of a sixtieth of a second this is half a second, well past the 0.1 s
    // delay.
    Frames(30);
    EXPECT_FALSE(lateRan);
}

TEST_F(DisposablesTest, DisposableBaseReleasesEverythingOnceAndRefusesLaterHandles) {
    std::vector<std::string> log;
    // The same ownership rules without a component: no game object and no frames are involved.
    DisposableBase base;
    base.AttachToSelf(Logged(log, "a"));
    base.AttachToSelf(Logged(log, "b"));
    base.Dispose();
    base.Dispose();
    auto late = Logged(log, "late");
    // Attaching after disposal disposes the handle at once, so late is logged without a further
    // Dispose.
    base.AttachToSelf(late);
    EXPECT_TRUE(base.IsDisposed());
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "late"}));
}

}  // namespace
